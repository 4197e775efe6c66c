/*
 * Adds each component of the game screen to the engine's registry under a name equal to its class
 * name. InterfaceView and BaseView lead the list, and a new type belongs after the type it
 * inherits from.
 */
#include "screen/ScreenTypes.h"

#include "engine/scene/Registry.h"
#include "screen/AlertManager.h"
#include "screen/BaseView.h"
#include "screen/GameController.h"
#include "screen/InterfaceView.h"
#include "screen/MainView.h"
#include "screen/MenuView.h"
#include "screen/OperationView.h"
#include "screen/Popup.h"
#include "screen/PopupButton.h"
#include "screen/SaveGuard.h"
#include "screen/SettingsView.h"
#include "screen/SpotView.h"
#include "screen/TextView.h"
#include "screen/ViewController.h"

namespace kagi {

void RegisterScreenTypes() {
    Registry& r = Registry::Get();
    // Bases first: the derived types inherit their registered fields.
    r.Add<InterfaceView>("InterfaceView");
    r.Add<BaseView>("BaseView");
    r.Add<AlertManager>("AlertManager");
    r.Add<SaveGuard>("SaveGuard");
    r.Add<Popup>("Popup");
    r.Add<PopupButton>("PopupButton");
    r.Add<OperationView>("OperationView");
    r.Add<MainView>("MainView");
    // SpotView's Describe calls Inherits<BaseView>(), so this line has to stay below the one that
    // adds BaseView.
    r.Add<SpotView>("SpotView");
    r.Add<ViewController>("ViewController");
    r.Add<GameController>("GameController");
    r.Add<TextView>("TextView");
    r.Add<SettingsView>("SettingsView");
    r.Add<MenuView>("MenuView");
}

}  // namespace kagi
