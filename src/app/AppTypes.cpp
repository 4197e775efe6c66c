/*
 * Enters the managers, the loader and the scene components of the application in the shared
 * registry.
 */
#include "app/AppTypes.h"

#include "app/EffectView.h"
#include "app/EndingScene.h"
#include "app/GameManager.h"
#include "app/Loader.h"
#include "app/MainScene.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "app/TitleScene.h"
#include "engine/scene/Registry.h"

namespace kagi {

void RegisterAppTypes() {
    Registry& r = Registry::Get();
    // The string, not the class, is what scene data refers to, so changing one breaks the data
    // that uses it.
    r.Add<GameManager>("GameManager");
    r.Add<Loader>("Loader");
    r.Add<TitleScene>("TitleScene");
    r.Add<TitleSceneNotice>("TitleSceneNotice");
    r.Add<EndingScene>("EndingScene");
    r.Add<MainScene>("MainScene");
    r.Add<SoundManager>("SoundManager");
    r.Add<EffectView>("EffectView");
    r.Add<ScreenManager>("ScreenManager");
}

}  // namespace kagi
