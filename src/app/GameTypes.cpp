/*
 * Fills the shared Registry with the component types scene data can name, engine types first and
 * then the game's: managers, scenes, views, events, links and ads. Each Add pairs a class with a
 * public string. Among the game types the order matters where one inherits another, because the
 * base has to be known first.
 */
#include "app/GameTypes.h"

#include "ads/AdMobAdaptiveBanner.h"
#include "ads/AdMobInterstitialAd.h"
#include "ads/AdMobNativeAdLoader.h"
#include "ads/AdMobNativeAdObject.h"
#include "ads/AdMobRewardedAd.h"
#include "ads/AdMobRewardedInterstitialAd.h"
#include "ads/IDFA.h"
#include "app/EffectView.h"
#include "app/EndingScene.h"
#include "app/GameManager.h"
#include "app/Loader.h"
#include "app/MainScene.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "app/TitleScene.h"
#include "core/ActiveUtility.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "events/EventDetector.h"
#include "events/EventObject.h"
#include "screen/AlertManager.h"
#include "screen/BaseView.h"
#include "screen/GameController.h"
#include "screen/HotSpotLinks.h"
#include "screen/InterfaceView.h"
#include "screen/MainView.h"
#include "screen/MenuView.h"
#include "screen/OperationView.h"
#include "screen/Popup.h"
#include "screen/PopupButton.h"
#include "screen/SettingsView.h"
#include "screen/SpotView.h"
#include "screen/TextView.h"
#include "screen/ViewController.h"

namespace kagi {

// Has to run before scene data naming these types is read. A new component type needs its header
// above and a line here.
void RegisterGameTypes() {
    RegisterEngineTypes();
    Registry& r = Registry::Get();
    // Base of the lockable views: registered before any of them inherits it.
    r.Add<InterfaceView>("InterfaceView");
    // Screen fades and IDFA's start step schedule their delayed actions through this component.
    r.Add<ActiveUtility>("ActiveUtility");
    // RegisterAppTypes adds this type too, as it does SoundManager, EffectView and ScreenManager.
    // Keep the strings equal in both places, or one class would answer to two names.
    r.Add<GameManager>("GameManager");
    r.Add<Loader>("Loader");
    r.Add<TitleScene>("TitleScene");
    r.Add<TitleSceneNotice>("TitleSceneNotice");
    r.Add<EndingScene>("EndingScene");
    r.Add<MainScene>("MainScene");
    r.Add<SoundManager>("SoundManager");
    r.Add<EffectView>("EffectView");
    r.Add<ScreenManager>("ScreenManager");
    r.Add<AlertManager>("AlertManager");
    r.Add<Popup>("Popup");
    r.Add<PopupButton>("PopupButton");
    r.Add<OperationView>("OperationView");
    r.Add<BaseView>("BaseView");
    r.Add<MainView>("MainView");
    r.Add<SpotView>("SpotView");
    r.Add<ViewController>("ViewController");
    r.Add<GameController>("GameController");
    r.Add<TextView>("TextView");
    r.Add<SettingsView>("SettingsView");
    r.Add<MenuView>("MenuView");
    r.Add<EventObject>("EventObject");
    r.Add<EventDetector>("EventDetector");
    r.Add<ViewLink>("ViewLink");
    r.Add<TextLink>("TextLink");
    r.Add<AdMobRewardedAd>("AdMobRewardedAd");
    r.Add<AdMobInterstitialAd>("AdMobInterstitialAd");
    r.Add<AdMobRewardedInterstitialAd>("AdMobRewardedInterstitialAd");
    r.Add<AdMobAdaptiveBanner>("AdMobAdaptiveBanner");
    r.Add<AdMobNativeAdLoader>("AdMobNativeAdLoader");
    r.Add<AdMobNativeAdObject>("AdMobNativeAdObject");
    // Registered although its request is empty in this build, so scene data that names it can
    // still be built.
    r.Add<IDFA>("IDFA");
}

}  // namespace kagi
