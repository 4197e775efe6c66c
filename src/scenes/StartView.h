#pragma once
// Opens a close-up over the first view in the first frame, for an author's
// start in a close-up (`kagi --start Classroom1/TeacherDeskCloseUp`): the
// main scene opens at the close-up's wall as ever, and this opens the
// close-up over it, so that its back button leads to that wall. It removes
// itself once it has opened the view.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "screen/BaseView.h"

namespace kagi {

class StartView : public Component {
public:
    Handle<BaseView> View;  ///< the close-up to open (scene data)

    /// First frame: opens View with its effect, as a touch does (a warning when there is
    /// none, or no view controller), then destroys its object.
    void Update() override;

    static void Describe(TypeBuilder<StartView>& t);
};

}  // namespace kagi
