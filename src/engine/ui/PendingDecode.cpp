/*
 * One atomic state settles by compare-exchange who may decode, and a promise with its shared
 * future carries the packed result to whoever waits.
 */
#include "engine/ui/PendingDecode.h"

namespace kagi {

PendingDecode::PendingDecode(std::filesystem::path file, float scale)
    : file_(std::move(file)), scale_(scale), result_(promise_.get_future().share()) {}

bool PendingDecode::Take() {
    int expected = Queued;
    return state_.compare_exchange_strong(expected, Taken, std::memory_order_acq_rel);
}

void PendingDecode::Cancel() {
    int expected = Queued;
    state_.compare_exchange_strong(expected, Cancelled, std::memory_order_acq_rel);
}

void PendingDecode::Deliver(std::shared_ptr<const PackedPicture> picture) {
    // Bytes and promise are set before the release store below, so a thread that sees Delivered()
    // true reads the final count and Wait() returns at once.
    deliveredBytes_.store(picture ? picture->Bytes() : 0, std::memory_order_relaxed);
    promise_.set_value(std::move(picture));
    delivered_.store(true, std::memory_order_release);
}

bool PendingDecode::Delivered() const { return delivered_.load(std::memory_order_acquire); }

std::shared_ptr<const PackedPicture> PendingDecode::Wait() const { return result_.get(); }

}  // namespace kagi
