#pragma once
// A main view: a picture wider than the screen that scrolls sideways in
// steps under the left and right buttons, and at its ends can hand over to a
// linked neighbour view. The back button may lead to a linked back view.
//
// Layout (once, before the view's first frame, which follows the call that
// first opens it): canvasWidth is the game canvas's width rounded up;
// n = ImageWidth / canvasWidth truncated; divideNum = n, or n + 1 when n is
// odd; pointX = ImageWidth / divideNum truncated. Positions run from 0 to
// divideNum. The picture is expected to be anchored at its left edge: the
// ends show the picture's edges, an inner position k centres the picture's
// x = k * pointX. A 3000-wide picture on a 1000-wide canvas gives four steps
// of 750 and offsets 0, 250, 1000, 1750, 2000.

#include "screen/BaseView.h"
#include "screen/MainViewImageAlign.h"

namespace kagi {

class MainView : public BaseView {
public:
    MainViewImageAlign imageAlign =
        MainViewImageAlign::Center;    ///< last alignment applied (scene data: start alignment)
    Handle<MainView> LinkedLeftView;   ///< reached by turning left at the left end; may be empty
    Handle<MainView> LinkedRightView;  ///< reached by turning right at the right end; may be empty
    Handle<MainView> LinkedBackView;   ///< reached by the back button; may be empty
    float canvasWidth = 0.0f;          ///< screen width, canvas units, rounded up to a whole number
    int divideNum = 0;                 ///< steps across the picture; always even; 0 until the layout ran
    int currentPosition = 0;           ///< current step, 0 to divideNum
    int pointX = 0;                    ///< width of one step, canvas units

    /// Computes the layout from the game canvas's width and the picture's width,
    /// then applies imageAlign and recomputes the buttons (runs from Start).
    void Layout();
    /// Same as Layout() with a given canvas width (canvas units).
    void Layout(float screenWidth);
    /// imageAlign := align; Left → 0, Right → divideNum, Center → divideNum / 2,
    /// None → unchanged; then UpdateImagePosition().
    void CurrentPosition(MainViewImageAlign align);
    /// Moves the picture to the current position: anchored x = -offset, y = 0.
    void UpdateImagePosition();
    /// Left offset of the picture at the current position, canvas units.
    int ImageOffset() const;
    /// Sets the Left/Right bits of ControlButtons from the position and the
    /// links (other bits kept) and shows them on the operation buttons.
    void UpdateControlButtons();

    /// One step left; at the left end hands over to LinkedLeftView (at its right end).
    void MoveLeft() override;
    /// One step right; at the right end hands over to LinkedRightView (at its left end).
    void MoveRight() override;
    /// Shows the hot spots, then UpdateControlButtons().
    void Forward() override;
    /// LinkedLeftView, LinkedRightView and LinkedBackView, then the views its doors open.
    std::vector<const BaseView*> LinkedViews() const override;

    /// Layout(), before the view's first frame.
    void Start() override;

    static void Describe(TypeBuilder<MainView>& t);
};

}  // namespace kagi
