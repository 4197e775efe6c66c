#pragma once
// A platform backend owns every device the engine talks to (renderer, audio,
// window, services, fonts) and lends them out through one Device. Made by
// CreateBackend from the options: SdlBackend for a real window and sound
// card, HeadlessBackend for runs without either.

#include <memory>

#include "engine/device/Device.h"
#include "platform/BackendOptions.h"

namespace kagi {

class Backend {
public:
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    /// The devices; every pointer is set and stays valid while the backend lives.
    Device& GetDevice() { return device_; }

protected:
    Backend() = default;
    Device device_;
};

/// The backend `options` ask for. Null when the window cannot be opened (an
/// error saying what to do is logged); a missing sound card only silences audio.
std::unique_ptr<Backend> CreateBackend(const BackendOptions& options);

}  // namespace kagi
