/*
 * Sets a presenter on the static AdSdk interface before adding the system whose OnInput passes it
 * the world's time; the system's destructor clears whichever presenter is then set.
 */
#include "sdk/ads/AdSdkSystem.h"

#include "sdk/ads/AdSdk.h"
#include "sdk/ads/UiAdPresenter.h"

namespace kagi::sdk {

void AdSdkSystem::Install(Engine& engine) {
    AdSdk::SetPresenter(std::make_shared<UiAdPresenter>(engine.GetWorld()));
    engine.AddSystem(std::make_shared<AdSdkSystem>());
}

AdSdkSystem::~AdSdkSystem() { AdSdk::SetPresenter(nullptr); }

void AdSdkSystem::OnInput(Engine& engine, const std::vector<InputEvent>& events) {
    (void)events;
    AdSdk::Tick(engine.GetWorld().Time());
}

}  // namespace kagi::sdk
