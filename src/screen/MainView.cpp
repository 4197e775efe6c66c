/*
 * Scrolls a wide picture in steps and hands over to a linked neighbour at either end. Layout turns
 * the canvas and picture widths into a step count and a step width; after that currentPosition is
 * the state that moves, and both the picture's offset and the Left/Right button bits are worked
 * out from it. The move methods and Layout therefore refresh both after changing it.
 */
#include "screen/MainView.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "screen/GameController.h"
#include "screen/OperationView.h"
#include "screen/ViewController.h"

namespace kagi {

void MainView::Start() { Layout(); }

void MainView::Layout() {
    const GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        Log::Warning("MainView: " + gameObject().Path() + ": no GameController; laid out on the reference width");
        Layout(Canvas::DEFAULT_RESOLUTION.x);
        return;
    }
    Layout(controller->CanvasSize().x);
}

void MainView::Layout(float screenWidth) {
    canvasWidth = std::ceil(screenWidth);
    const float width = ImageWidth();
    // A 2500-wide picture on a 1000-wide canvas gives n = 2, steps of 1250 and offsets 0, 750 and
    // 1500. A picture narrower than the canvas gives 0, a single position that is both ends at
    // once.
    const int n = canvasWidth > 0.0f ? static_cast<int>(width / canvasWidth) : 0;
    // An even count guarantees a middle step, which Center reaches as divideNum / 2.
    divideNum = n % 2 == 0 ? n : n + 1;
    pointX = divideNum > 0 ? static_cast<int>(width / static_cast<float>(divideNum)) : 0;
    // Needs the new divideNum. An alignment asked for before the first layout, when the count was
    // still 0, was kept in imageAlign and takes effect here.
    CurrentPosition(imageAlign);
    UpdateControlButtons();
}

void MainView::CurrentPosition(MainViewImageAlign align) {
    imageAlign = align;
    switch (align) {
        case MainViewImageAlign::Left: currentPosition = 0; break;
        case MainViewImageAlign::Right: currentPosition = divideNum; break;
        case MainViewImageAlign::Center: currentPosition = divideNum / 2; break;
        case MainViewImageAlign::None: break;
    }
    UpdateImagePosition();
}

int MainView::ImageOffset() const {
    // Tested first, so that with divideNum 0 the offset is 0 and not a negative width difference.
    if (currentPosition == 0) return 0;
    // Taken from the full width because pointX is truncated: at width 2501 two steps of 1250 miss
    // one unit, while this gives 1501, flush with the right edge.
    if (currentPosition == divideNum) return static_cast<int>(ImageWidth() - canvasWidth);
    return static_cast<int>(static_cast<float>(currentPosition * pointX) - canvasWidth / 2.0f);
}

void MainView::UpdateImagePosition() {
    RectTransform* rect = ImageRectTransform();
    if (rect == nullptr) return;
    rect->SetAnchoredPosition({-static_cast<float>(ImageOffset()), 0.0f});
}

void MainView::UpdateControlButtons() {
    // ControlButtons still holds the last result, so both bits are cleared first. From 5 (Left |
    // Back) at position 0 of 4 without a left link, 4 remains and Right makes it 6.
    Flags<ControlButton> buttons = ControlButtons & ~Flags<ControlButton>(ControlButton::Left) &
                                   ~Flags<ControlButton>(ControlButton::Right);
    if (currentPosition != 0 || LinkedLeftView) buttons |= ControlButton::Left;
    if (currentPosition < divideNum || LinkedRightView) buttons |= ControlButton::Right;
    ControlButtons = buttons;
    const GameController* controller = GameController::Instance();
    if (controller == nullptr) return;
    if (kagi::OperationView* operation = controller->OperationView.Get())
        operation->SetButtunsActivity(buttons, BackSign);
}

void MainView::MoveLeft() {
    // Without a link the call falls through, and the clamp below holds the position at 0.
    if (currentPosition == 0 && LinkedLeftView) {
        if (ViewController* views = ViewController::Instance()) {
            views->OpenMainView(LinkedLeftView.Get(), false, MainViewImageAlign::Right);
        }
        return;
    }
    currentPosition = std::max(currentPosition - 1, 0);
    UpdateImagePosition();
    UpdateControlButtons();
}

void MainView::MoveRight() {
    // With divideNum 0 this is true at once, so a linked picture that does not scroll turns on the
    // first press.
    if (currentPosition >= divideNum && LinkedRightView) {
        if (ViewController* views = ViewController::Instance()) {
            views->OpenMainView(LinkedRightView.Get(), false, MainViewImageAlign::Left);
        }
        return;
    }
    currentPosition = std::min(currentPosition + 1, divideNum);
    UpdateImagePosition();
    UpdateControlButtons();
}

void MainView::Forward() {
    BaseView::Forward();
    // The operation buttons are shared between views and may still show another view's set.
    UpdateControlButtons();
}

void MainView::Describe(TypeBuilder<MainView>& t) {
    t.Inherits<BaseView>()
        .Field("imageAlign", &MainView::imageAlign)
        .Field("LinkedLeftView", &MainView::LinkedLeftView)
        .Field("LinkedRightView", &MainView::LinkedRightView)
        .Field("LinkedBackView", &MainView::LinkedBackView)
        .Property("canvasWidth", [](MainView& v) { return v.canvasWidth; })
        .Property("divideNum", [](MainView& v) { return v.divideNum; })
        .Property("currentPosition", [](MainView& v) { return v.currentPosition; })
        .Property("pointX", [](MainView& v) { return v.pointX; });
}

std::vector<const BaseView*> MainView::LinkedViews() const {
    std::vector<const BaseView*> views;
    // Left and right may lead to the same neighbour; it is listed once, at its first place.
    for (const MainView* next : {LinkedLeftView.Get(), LinkedRightView.Get(), LinkedBackView.Get()}) {
        if (next != nullptr && std::find(views.begin(), views.end(), next) == views.end()) views.push_back(next);
    }
    for (const BaseView* door : BaseView::LinkedViews()) {
        if (std::find(views.begin(), views.end(), door) == views.end()) views.push_back(door);
    }
    return views;
}

}  // namespace kagi
