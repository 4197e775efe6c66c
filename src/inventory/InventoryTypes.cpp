/*
 * Hands the inventory's five component classes to the one shared registry, each under a string
 * name of its own, set apart from the C++ class name.
 */
#include "inventory/InventoryTypes.h"

#include "engine/scene/Registry.h"
#include "inventory/ItemController.h"
#include "inventory/ItemFrame.h"
#include "inventory/ItemInfo.h"
#include "inventory/ItemView.h"
#include "inventory/ItemsView.h"

namespace kagi {

void RegisterInventoryTypes() {
    Registry& r = Registry::Get();
    r.Add<ItemFrame>("ItemFrame");
    r.Add<ItemInfo>("ItemInfo");
    r.Add<ItemsView>("ItemsView");
    r.Add<ItemView>("ItemView");
    r.Add<ItemController>("ItemController");
}

}  // namespace kagi
