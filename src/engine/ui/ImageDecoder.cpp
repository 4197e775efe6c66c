#include "engine/ui/ImageDecoder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>

namespace kagi {
namespace {

// One Decode call's pictures, shared by its workers: each takes the next
// file not yet taken until none is left.
struct Batch {
    explicit Batch(std::size_t count) : files(count), results(count) {}
    std::vector<std::filesystem::path> files;
    std::vector<std::promise<std::shared_ptr<DecodedImage>>> results;
    std::atomic<std::size_t> next{0};
};

unsigned WorkerCount(std::size_t pictures, unsigned threads) {
    // Leave a core to the main loop, which builds the scene meanwhile.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(
        std::min<std::size_t>({pictures, ImageDecoder::MAX_THREADS, cores - 1, std::max(threads, 1u)}));
}

}  // namespace

ImageDecoder::ImageDecoder(std::shared_ptr<TextureHost> host) : host_(std::move(host)) {}

ImageDecoder::~ImageDecoder() {
    for (Worker& worker : workers_) worker.thread.join();
}

void ImageDecoder::JoinFinished() {
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load(std::memory_order_acquire)) return false;
        worker.thread.join();  // at most the last few instructions of the thread are left
        return true;
    });
}

void ImageDecoder::Decode(const std::vector<std::shared_ptr<Texture>>& textures, unsigned threads) {
    if (!host_) return;
    JoinFinished();
    std::vector<Texture*> todo;
    for (const auto& texture : textures) {
        if (texture && !texture->DecodedOn(host_) && !texture->DecodePending()) todo.push_back(texture.get());
    }
    if (todo.empty()) return;
    auto batch = std::make_shared<Batch>(todo.size());
    for (std::size_t i = 0; i < todo.size(); ++i) {
        batch->files[i] = todo[i]->File();
        todo[i]->SetPendingDecode(batch->results[i].get_future().share(), host_);
        todo[i]->MarkUse(host_->frame);
    }
    const Renderer* renderer = &host_->renderer;
    const float scale = host_->decodeScale;
    for (unsigned n = WorkerCount(todo.size(), threads); n > 0; --n) {
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([batch, renderer, scale, finished] {
            for (std::size_t i; (i = batch->next.fetch_add(1)) < batch->files.size();) {
                batch->results[i].set_value(
                    std::shared_ptr<DecodedImage>(renderer->DecodeImageScaled(batch->files[i], scale)));
            }
            renderer->EndDecodeThread();
            finished->store(true, std::memory_order_release);
        });
        workers_.push_back(Worker{std::move(thread), std::move(finished)});
    }
    started_ += todo.size();
}

}  // namespace kagi
