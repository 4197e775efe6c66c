/*
 * Passes the caption to the label and a click to the stored action, doing nothing where either is
 * missing.
 */
#include "screen/PopupButton.h"

#include "engine/scene/Registry.h"

namespace kagi {

// Returns a copy, so a later SetText does not change a caption already read.
std::string PopupButton::Text() const {
    const kagi::Text* label = ButtonText.Get();
    return label ? label->text : std::string();
}

void PopupButton::SetText(const std::string& text) {
    if (kagi::Text* label = ButtonText.Get()) label->text = text;
}

void PopupButton::OnClick() {
    if (onClick) onClick();
}

void PopupButton::Describe(TypeBuilder<PopupButton>& t) {
    t.Field("ButtonText", &PopupButton::ButtonText)
        .Property("Text", [](PopupButton& b) { return b.Text(); })
        .Method("OnClick", &PopupButton::OnClick);
}

}  // namespace kagi
