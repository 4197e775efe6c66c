#include "screen/AlertManager.h"

#include "engine/scene/Registry.h"

namespace kagi {

void AlertManager::Awake() {
    // Either way the object survives scene loads; a duplicate then destroys itself.
    gameObject().MarkPersistent();
    ClaimInstance(this);
}

void AlertManager::OnDestroy() { ReleaseInstance(this); }

void AlertManager::Describe(TypeBuilder<AlertManager>& t) {
    t.Field("Popup", &AlertManager::Popup).Method("Init", &AlertManager::Init);
}

}  // namespace kagi
