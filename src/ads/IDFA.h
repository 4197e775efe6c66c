#pragma once
// Tracking authorisation: before its first frame it schedules, through the
// persistent ActiveUtility, a step 2 s of game time later. This build (the
// Android one) asks for no authorisation, so the step and RequestIDFA do
// nothing; a platform that requires a prompt would put it there.

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class IDFA : public Component {
public:
    static constexpr float REQUEST_DELAY = 2.0f;  ///< seconds of game time after the first frame

    /// Does nothing in this build.
    void RequestIDFA() {}

    void Start() override;

    static void Describe(TypeBuilder<IDFA>& t);
};

}  // namespace kagi
