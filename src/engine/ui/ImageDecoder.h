#pragma once
// Decodes pictures on worker threads ahead of their first draw, several at
// once, so that a screen's first frame (or the frame that activates a
// loaded scene) only copies pixels into textures. Each picture's decode is
// handed to its Texture as a future; drawing it waits only if its decode is
// still running. The renderer decodes (Renderer::DecodeImage, thread-safe)
// and makes the textures later on the main thread.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ui/Texture.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class ImageDecoder {
public:
    /// Worker threads of one Decode call at most.
    static constexpr unsigned MAX_THREADS = 4;

    /// Decodes for textures on `host` (its renderer must outlive this object).
    explicit ImageDecoder(std::shared_ptr<TextureHost> host);
    /// Waits for every decode still running.
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    /// Starts decoding, on worker threads, each of `textures` that is neither
    /// decoded on the host nor already pending; returns at once. With a
    /// renderer that does not decode ahead the workers give nothing and the
    /// first draw decodes as before. Main thread.
    /// Pictures are made at the host's decodeScale; at most `threads` workers.
    void Decode(const std::vector<std::shared_ptr<Texture>>& textures, unsigned threads = MAX_THREADS);
    /// True when this decoder makes pictures for `host`.
    bool For(const std::shared_ptr<TextureHost>& host) const { return host_ == host; }
    /// Pictures handed to workers so far (tests, benchmarks).
    std::size_t Started() const { return started_; }
    /// Worker threads not yet joined: those still running and those that
    /// ended since the last Decode call (which joins them). Tests.
    std::size_t Workers() const { return workers_.size(); }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;  ///< set by the worker as its last step
    };
    /// Joins the workers that have ended, so a long session does not pile up threads.
    void JoinFinished();

    std::shared_ptr<TextureHost> host_;
    std::vector<Worker> workers_;
    std::size_t started_ = 0;
};

}  // namespace kagi
