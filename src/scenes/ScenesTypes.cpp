/*
 * Adds the scene components to the registry under the names that scene data gives as "type", then
 * installs the maker of the stage's assets.
 */
#include "scenes/ScenesTypes.h"

#include "engine/scene/Registry.h"
#include "scenes/DevOverlay.h"
#include "scenes/EndingScene.h"
#include "scenes/Loader.h"
#include "scenes/MainScene.h"
#include "scenes/StageAssets.h"
#include "scenes/StageChoice.h"
#include "scenes/StartView.h"
#include "scenes/TitleScene.h"

namespace kagi {

void RegisterScenesTypes() {
    Registry& r = Registry::Get();
    r.Add<Loader>("Loader");
    r.Add<TitleScene>("TitleScene");
    r.Add<TitleSceneNotice>("TitleSceneNotice");
    r.Add<EndingScene>("EndingScene");
    r.Add<MainScene>("MainScene");
    r.Add<StageChoice>("StageChoice");
    r.Add<DevOverlay>("DevOverlay");
    r.Add<StartView>("StartView");
    // Install returns early once it has run, so registering again keeps the first maker.
    StageAssets::Install();
}

}  // namespace kagi
