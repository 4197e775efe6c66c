/*
 * Recolours a close-up's backdrop as its opening and closing effects start or finish.
 */
#include "engine/scene/Registry.h"
#include "screen/SpotView.h"

namespace kagi {

void SpotView::OnOpenTransitionStart() { SetBackPanelColor(CLEAR); }

void SpotView::OnOpenTransitionFinish() { SetBackPanelColor(BackPanelColor); }

void SpotView::OnCloseTransitionStart() { SetBackPanelColor(CLEAR); }

// Every colour change passes through here; without a panel it does nothing.
void SpotView::SetBackPanelColor(Color color) {
    if (kagi::Image* panel = BackPanel.Get()) panel->color = color;
}

void SpotView::Describe(TypeBuilder<SpotView>& t) {
    t.Inherits<BaseView>().Field("BackPanel", &SpotView::BackPanel).Field("BackPanelColor", &SpotView::BackPanelColor);
}

}  // namespace kagi
