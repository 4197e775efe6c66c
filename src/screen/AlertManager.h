#pragma once
// The persistent holder of the popup dialog, so that every scene reaches the
// same dialog through AlertManager::Instance()->Popup.
//
// Lives on a persistent object cloned from "Prefabs/AlertManager"; the first
// one becomes Instance(), a later one destroys its own object.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "screen/Popup.h"

namespace kagi {

class AlertManager : public Component, public SingleInstance<AlertManager> {
public:
    /// The dialog (scene data).
    Handle<kagi::Popup> Popup;

    /// Does nothing.
    void Init() {}

    void Awake() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<AlertManager>& t);
};

}  // namespace kagi
