#pragma once
// A hot spot that opens another view when touched. The view navigation asks
// the hot spots of the current view where they lead, so that the pictures of
// those views decode before the touch that opens one.

namespace kagi {

class BaseView;

class IViewLink {
public:
    virtual ~IViewLink() = default;

    /// The view a touch on this hot spot opens; null when it opens none.
    virtual BaseView* LinkedView() const = 0;
    /// Whether a touch would open it in the current state (what it requires
    /// done, its hot spot shown whenever its view is the current one).
    virtual bool IsOpen() const { return true; }
};

}  // namespace kagi
