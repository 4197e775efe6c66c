/*
 * Publishes the enable switch, read through the virtual IsEnable() so overrides count.
 */
#include "screen/InterfaceView.h"

#include "engine/scene/Registry.h"

namespace kagi {

void InterfaceView::Describe(TypeBuilder<InterfaceView>& t) {
    t.Property("IsEnable", [](InterfaceView& v) { return v.IsEnable(); });
}

}  // namespace kagi
