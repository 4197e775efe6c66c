#pragma once
// Decodes pictures on worker threads ahead of their first draw, into packed
// copies (PackedPicture.h): a worker reads a file a few rows at a time and
// packs the rows as they come, so it never holds a whole picture, and the
// main thread only unpacks (a few milliseconds) when the picture is drawn.
//
// Pictures wait in one queue, taken by a few workers. What the player may
// reach next is asked for Urgency::Next and goes ahead of what is queued;
// the rest of a scene is asked for Urgency::Later and goes behind it. A
// picture drawn before any worker has started it is decoded by the drawing
// thread itself (PendingDecode), so drawing never waits behind the queue.
// Workers end when the queue is empty and are joined at the next Decode.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/ui/PendingDecode.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class ImageDecoder {
public:
    /// Worker threads at most.
    static constexpr unsigned MAX_THREADS = 4;
    /// Scheduling niceness of the workers once the first screen is drawn (0
    /// is the main loop's; higher yields to it).
    static constexpr int WORKER_NICENESS = 10;
    /// Sets the niceness workers decode at from their next picture on. 0
    /// until the first screen is drawn: start-up decodes, which the first
    /// frame waits for, run at the main loop's priority. Any thread.
    static void SetWorkerNiceness(int niceness);
    /// Where pictures asked for go in the queue.
    enum class Urgency {
        Next,   ///< ahead of everything queued (in the order given)
        Later,  ///< behind everything queued
    };

    /// Decodes for textures on `host` (its renderer must outlive this object).
    explicit ImageDecoder(std::shared_ptr<TextureHost> host);
    /// Drops what is queued (the pictures then decode when drawn) and waits
    /// for the decodes running.
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    /// Queues each of `textures` that is neither decoded nor packed on the
    /// host (Texture::Prepared), nor pending, to be decoded and packed at the
    /// scale it asks for on the host (Texture::AheadScale); a pending one
    /// asked for Urgency::Next moves ahead.
    /// Starts workers so that up to `threads` run (never more than
    /// MAX_THREADS, and one core is left to the main loop); returns at once.
    /// Main thread.
    void Decode(const std::vector<std::shared_ptr<Texture>>& textures, unsigned threads = MAX_THREADS,
                Urgency urgency = Urgency::Next);
    /// Where there are no worker threads (HAS_THREADS false): a piece of
    /// decoding on the calling thread, `rows` rows of the picture first in
    /// the queue where the codec decodes in steps
    /// (PictureCodec::BeginDecodePacked), else that whole picture; false
    /// when nothing is queued or under way. Elsewhere the workers take the
    /// queue and this takes what they have not yet taken, whole. Main thread.
    bool RunQueued(int rows = ROWS_PER_STEP);
    /// Rows a RunQueued step decodes (about 7 ms of a 1080-pixel-wide PNG in a browser).
    static constexpr int ROWS_PER_STEP = 192;
    /// Rows of a step in a frame that also draws (about 2.5 ms).
    static constexpr int ROWS_PER_DRAWN_STEP = 64;
    /// True when this decoder makes pictures for `host`.
    bool For(const std::shared_ptr<TextureHost>& host) const { return host_ == host; }
    /// Pictures queued so far (tests, benchmarks).
    std::size_t Started() const { return started_; }
    /// Worker threads not yet joined: those still running and those that
    /// ended since the last Decode call (which joins them). Tests.
    std::size_t Workers() const { return workers_.size(); }
    /// Cores this process may run on (at least 1).
    static unsigned Cores();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;  ///< set by the worker as its last step
    };
    /// The queue the workers take from.
    struct Queue {
        std::mutex mutex;
        std::deque<std::shared_ptr<PendingDecode>> jobs;
        unsigned running = 0;  ///< workers that have not yet seen the queue empty
    };
    /// Joins the workers that have ended, so a long session does not pile up threads.
    void JoinFinished();
    static void Work(const std::shared_ptr<Queue>& queue, const PictureCodec& codec);
    /// Takes the next step of the decode under way; delivers it when it ends.
    void StepCurrent(int rows);

    std::shared_ptr<TextureHost> host_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::vector<Worker> workers_;
    std::shared_ptr<PendingDecode> stepping_;  ///< the decode RunQueued does in steps, not yet taken
    std::unique_ptr<PackedDecodeSteps> steps_;
    std::size_t started_ = 0;
};

}  // namespace kagi
