/*
 * Adds four app/ component types to the one shared Registry, under the same names that
 * RegisterGameTypes uses for them.
 */
#include "app/AppTypes.h"

#include "app/EffectView.h"
#include "app/GameManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "engine/scene/Registry.h"

namespace kagi {

void RegisterAppTypes() {
    Registry& r = Registry::Get();
    r.Add<GameManager>("GameManager");
    r.Add<SoundManager>("SoundManager");
    r.Add<EffectView>("EffectView");
    r.Add<ScreenManager>("ScreenManager");
}

}  // namespace kagi
