#include "ads/IDFA.h"

#include "core/ActiveUtility.h"
#include "engine/scene/Registry.h"

namespace kagi {

void IDFA::Describe(TypeBuilder<IDFA>& t) { t.Method("RequestIDFA", &IDFA::RequestIDFA); }

void IDFA::Start() {
    ActiveUtility* utility = ActiveUtility::Instance();
    if (utility == nullptr) return;
    // The Android build asks for nothing here.
    utility->DelayAction(REQUEST_DELAY, [] {});
}

}  // namespace kagi
