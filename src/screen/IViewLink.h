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
};

}  // namespace kagi
