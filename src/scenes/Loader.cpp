/*
 * Creates the persistent managers that are still missing, one template each, when the scene's
 * objects awake.
 */
#include "scenes/Loader.h"

#include "app/GameManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "screen/AlertManager.h"

namespace kagi {
namespace {

// The instance is checked before the template, so a scene may leave a template out while that
// manager already exists. Otherwise the empty field is logged by name and the remaining managers
// are still tried.
template <class Manager>
void CloneIfMissing(World& world, const Asset<Prefab>& templateObject, const char* field) {
    if (Manager::Instance() != nullptr) return;
    if (!templateObject) {
        Log::Error(std::string("Loader: no template in \"") + field + "\"");
        return;
    }
    templateObject->Instantiate(world);
}

}  // namespace

void Loader::Describe(TypeBuilder<Loader>& t) {
    t.Field("gameManager", &Loader::gameManager)
        .Field("screenManager", &Loader::screenManager)
        .Field("soundManager", &Loader::soundManager)
        .Field("activeUtility", &Loader::activeUtility)
        .Field("alertManager", &Loader::alertManager);
}

// The order of these calls decides the order of creation, not that of the fields in Describe.
void Loader::Awake() {
    World& w = world();
    CloneIfMissing<GameManager>(w, gameManager, "gameManager");
    CloneIfMissing<SoundManager>(w, soundManager, "soundManager");
    CloneIfMissing<ActiveUtility>(w, activeUtility, "activeUtility");
    CloneIfMissing<ScreenManager>(w, screenManager, "screenManager");
    CloneIfMissing<AlertManager>(w, alertManager, "alertManager");
}

}  // namespace kagi
