#pragma once
// A close-up view: opens over the current view with its transition effect
// and is closed with the back button. A backdrop (BackPanel) lies behind its
// picture: clear while the opening effect plays, BackPanelColor once open,
// clear again as the closing effect starts. Opening or closing without the
// effect leaves the backdrop as it is.

#include "engine/math/Math.h"
#include "screen/BaseView.h"

namespace kagi {

class SpotView : public BaseView {
public:
    static constexpr Color CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

    Handle<kagi::Image> BackPanel;                 ///< backdrop behind the picture (scene data)
    Color BackPanelColor{0.0f, 0.0f, 0.0f, 1.0f};  ///< backdrop colour once fully open; opaque black

    /// A close-up: ViewType starts as Spot.
    SpotView() { ViewType = kagi::ViewType::Spot; }

    /// Backdrop becomes clear.
    void OnOpenTransitionStart() override;
    /// Backdrop becomes BackPanelColor.
    void OnOpenTransitionFinish() override;
    /// Backdrop becomes clear.
    void OnCloseTransitionStart() override;

    static void Describe(TypeBuilder<SpotView>& t);

private:
    void SetBackPanelColor(Color color);
};

}  // namespace kagi
