#pragma once
// One picture's decode handed to the workers (ImageDecoder), shared by the
// worker and the Texture waiting for it. Whoever takes it first decodes it:
// a worker when it reaches it in the queue, or the main thread when the
// picture is drawn before any worker started it (it then decodes the one
// picture itself rather than wait behind the queue). The result is a packed
// copy (PackedPicture.h), or null when the file does not decode.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>

#include "engine/device/PackedPicture.h"

namespace kagi {

class PendingDecode {
public:
    /// A decode of `file` at `scale` (0..1 of its size), not taken yet.
    PendingDecode(std::filesystem::path file, float scale);

    /// The file to decode.
    const std::filesystem::path& File() const { return file_; }
    /// Scale to decode at.
    float Scale() const { return scale_; }
    /// True for the one caller that takes the decode (neither taken before
    /// nor cancelled); it must then decode the picture, or give up on it.
    bool Take();
    /// True while no one has taken or cancelled it (a decode done in steps
    /// takes it only at its end, so a draw meanwhile can still take it). Any thread.
    bool Open() const { return state_.load(std::memory_order_acquire) == Queued; }
    /// No one is to decode it any more (the picture is gone); a decode
    /// already running still ends and delivers. Any thread.
    void Cancel();
    /// Gives the result of a decode taken by a worker. Once.
    void Deliver(std::shared_ptr<const PackedPicture> picture);
    /// True when a worker took the decode and it has delivered.
    bool Delivered() const;
    /// Once Delivered: the bytes of the picture delivered (0 for none); asked every frame.
    std::size_t DeliveredBytes() const { return deliveredBytes_.load(std::memory_order_acquire); }
    /// The result of a decode a worker took: waits until it delivers.
    std::shared_ptr<const PackedPicture> Wait() const;

private:
    enum State : int { Queued, Taken, Cancelled };

    std::filesystem::path file_;
    float scale_ = 1.0f;
    std::atomic<int> state_{Queued};
    std::atomic<bool> delivered_{false};          ///< set once the promise holds the result (asked every frame)
    std::atomic<std::size_t> deliveredBytes_{0};  ///< the result's Bytes(), set before delivered_
    std::promise<std::shared_ptr<const PackedPicture>> promise_;
    std::shared_future<std::shared_ptr<const PackedPicture>> result_;
};

}  // namespace kagi
