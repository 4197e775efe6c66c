#include "engine/ui/ImageDecoder.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/runtime/Threads.h"

namespace kagi {

unsigned ImageDecoder::Cores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

ImageDecoder::ImageDecoder(std::shared_ptr<TextureHost> host) : host_(std::move(host)) {}

ImageDecoder::~ImageDecoder() {
    {
        // Pictures left in the queue stay pending: their first draw takes them.
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.clear();
    }
    // Joined after the lock is released: a worker needs the mutex to see the queue empty, so
    // joining while holding it would deadlock.
    for (Worker& worker : workers_) worker.thread.join();
}

void ImageDecoder::JoinFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        // The acquire pairs with the release store at the thread's end. A worker still decoding is
        // left alone, since joining it would block the caller.
        if (!worker.finished->load(std::memory_order_acquire)) return false;
        worker.thread.join();  // at most the last few instructions of the thread are left
        return true;
    });
}

namespace {
// Relaxed access is enough because no other data is published through this value.
std::atomic<int> g_workerNiceness{0};
}  // namespace

void ImageDecoder::SetWorkerNiceness(int niceness) { g_workerNiceness.store(niceness, std::memory_order_relaxed); }

void ImageDecoder::Work(const std::shared_ptr<Queue>& queue, const PictureCodec& codec) {
    int niceness = 0;
    for (;;) {
        // Below the main loop once it draws: a frame to draw goes before a picture to decode ahead.
        if (const int wanted = g_workerNiceness.load(std::memory_order_relaxed); wanted != niceness) {
            SetThreadNiceness(wanted);
            niceness = wanted;
        }
        std::shared_ptr<PendingDecode> job;
        {
            std::lock_guard lock(queue->mutex);
            if (queue->jobs.empty()) {
                --queue->running;
                return;
            }
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        // Taken already (drawn meanwhile, or queued twice) or cancelled: skip.
        if (job->Take()) job->Deliver(codec.DecodePacked(job->File(), job->Scale()));
    }
}

bool ImageDecoder::RunQueued(int rows) {
    if (steps_) {
        StepCurrent(rows);
        return true;
    }
    std::shared_ptr<PendingDecode> job;
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->jobs.empty()) return false;
        job = std::move(queue_->jobs.front());
        queue_->jobs.pop_front();
    }
    if (!job->Open()) return true;  // drawn meanwhile, queued twice, or cancelled
    if constexpr (!HAS_THREADS) {
        steps_ = host_->renderer.Codec().BeginDecodePacked(job->File(), job->Scale());
        if (steps_) {
            stepping_ = std::move(job);
            StepCurrent(rows);
            return true;
        }
    }
    if (job->Take()) job->Deliver(host_->renderer.Codec().DecodePacked(job->File(), job->Scale()));
    return true;
}

void ImageDecoder::StepCurrent(int rows) {
    if (!steps_->Step(rows)) return;
    auto picture = steps_->Result();
    steps_.reset();
    const auto job = std::move(stepping_);
    // Taken only now: a draw that came first decoded the picture itself.
    if (job->Take()) job->Deliver(std::move(picture));
}

void ImageDecoder::Decode(const std::vector<std::shared_ptr<Texture>>& textures, unsigned threads, Urgency urgency) {
    if (!host_) return;
    JoinFinished();
    std::vector<std::shared_ptr<PendingDecode>> jobs;
    for (const auto& texture : textures) {
        if (!texture) continue;
        const float scale = texture->AheadScale(host_->decodeScale);
        if (texture->Prepared(host_, scale)) continue;
        if (const auto& pending = texture->Pending(host_)) {
            if (urgency == Urgency::Next) jobs.push_back(pending);  // again, ahead: the first take decodes
            continue;
        }
        auto job = std::make_shared<PendingDecode>(texture->File(), scale);
        texture->SetPendingDecode(job, host_);
        texture->MarkUse(host_->frame);
        jobs.push_back(std::move(job));
        ++started_;
    }
    if (jobs.empty()) return;
    if constexpr (!HAS_THREADS) {
        // No workers: RunQueued takes the queue on the main loop.
        std::lock_guard lock(queue_->mutex);
        auto& queued = queue_->jobs;
        queued.insert(urgency == Urgency::Next ? queued.begin() : queued.end(), jobs.begin(), jobs.end());
        return;
    }
    // Leave a core to the main loop, which builds and draws meanwhile.
    const unsigned wanted = std::min({std::max(threads, 1u), MAX_THREADS, std::max(Cores(), 2u) - 1});
    unsigned start = 0;
    {
        std::lock_guard lock(queue_->mutex);
        auto& queued = queue_->jobs;
        if (urgency == Urgency::Next) {
            queued.insert(queued.begin(), jobs.begin(), jobs.end());
        } else {
            queued.insert(queued.end(), jobs.begin(), jobs.end());
        }
        const unsigned want = std::min<unsigned>(wanted, static_cast<unsigned>(queued.size()));
        if (queue_->running < want) start = want - queue_->running;
        queue_->running += start;
    }
    const PictureCodec* codec = &host_->renderer.Codec();
    for (; start > 0; --start) {
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([queue = queue_, codec, finished] {
            Work(queue, *codec);
            codec->EndDecodeThread();
            finished->store(true, std::memory_order_release);
        });
        workers_.push_back(Worker{std::move(thread), std::move(finished)});
    }
}

}  // namespace kagi
