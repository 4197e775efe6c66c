#pragma once
// One button of the popup dialog, on the button template
// ("Prefabs/PopupButton"). The template's Button calls OnClick through a
// binding in its scene data; the dialog sets the caption and the action
// when it builds the button.

#include <string>

#include "core/ActiveUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Text.h"

namespace kagi {

class PopupButton : public Component {
public:
    /// The caption label.
    Handle<kagi::Text> ButtonText;
    /// What a click does; set when the button is built.
    Action onClick = nullptr;

    /// The caption; empty when there is no caption label.
    std::string Text() const;
    /// Writes the caption (nothing without a caption label).
    void SetText(const std::string& text);
    /// Runs `onClick` if set (the button control's binding).
    void OnClick();

    static void Describe(TypeBuilder<PopupButton>& t);
};

}  // namespace kagi
