#pragma once
// Key commands: what the keys a player uses beside the pointer mean to the
// UI. Back is the desktop's Escape and the phone's back key; Submit is
// Return or Space; Developer is F2 (the author's tools). The UI system offers a command to the handlers of the screen as
// the player sees it, top-most first: canvases by descending sortingOrder,
// and in a canvas the elements in reverse drawing order (what is drawn on
// top first). An element that takes pointer hits over its whole canvas (a
// modal backdrop) hides what lies beneath from keys as it does from
// pointers: after it only its own ancestors are asked. The first handler
// that acts on the command ends the routing; when none does, nothing happens.

#include "engine/device/Device.h"
#include "engine/scene/Enum.h"

namespace kagi {

enum class KeyCommand { None, Back, Submit, Developer };

class IKeyCommandHandler {
public:
    virtual ~IKeyCommandHandler() = default;
    /// Offered `command` (never None); true when it acted on it, which ends the routing.
    virtual bool OnKeyCommand(KeyCommand command) = 0;
};

/// The command `key` stands for: Escape Back, Return and Space Submit, F2 Developer, others None.
inline KeyCommand KeyCommandOf(Key key) {
    switch (key) {
        case Key::Escape: return KeyCommand::Back;
        case Key::Return:
        case Key::Space: return KeyCommand::Submit;
        case Key::F2: return KeyCommand::Developer;
        default: return KeyCommand::None;
    }
}

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::KeyCommand, None, Back, Submit, Developer)
