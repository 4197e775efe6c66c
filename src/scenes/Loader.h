#pragma once
// The bootstrap every scene carries: when its objects are created it clones,
// from template objects, each persistent manager that does not exist yet, in
// the order game, sound, work queue, screen, popups. Whichever scene the app
// starts in, the managers are there from its first frame, made once per run.

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class Loader : public Component {
public:
    Asset<Prefab> gameManager;
    Asset<Prefab> screenManager;
    Asset<Prefab> soundManager;
    Asset<Prefab> activeUtility;
    Asset<Prefab> alertManager;

    void Awake() override;

    static void Describe(TypeBuilder<Loader>& t);
};

}  // namespace kagi
