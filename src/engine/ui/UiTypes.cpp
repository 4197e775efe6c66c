/*
 * Fills the shared Registry with the UI component types, pairing each C++ type with the string it
 * is found by.
 */
#include "engine/ui/UiTypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TransitionEffect.h"

namespace kagi {

void RegisterUiTypes() {
    Registry& r = Registry::Get();
    // Scene data names types by these strings, so changing one breaks the scenes that use it, even
    // when the C++ class keeps its name.
    r.Add<RectTransform>("RectTransform");
    r.Add<Canvas>("Canvas");
    r.Add<CanvasGroup>("CanvasGroup");
    // Bases first: the derived types inherit their registered fields.
    r.Add<Graphic>("Graphic");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    // The order rule above holds down to the end of the list: a new type goes below its base.
    r.Add<Selectable>("Selectable");
    r.Add<Button>("Button");
    r.Add<ToggleGroup>("ToggleGroup");
    r.Add<Toggle>("Toggle");
    r.Add<Slider>("Slider");
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Add<TransitionEffect>("TransitionEffect");
}

}  // namespace kagi
