#include "engine/ui/Texture.h"

#include <chrono>
#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ImageHeader.h"

namespace kagi {
namespace {

std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}

thread_local std::vector<std::shared_ptr<Texture>>* t_collecting = nullptr;

}  // namespace

Texture::Collector::Collector(std::vector<std::shared_ptr<Texture>>& into) : previous_(t_collecting) {
    t_collecting = &into;
}

Texture::Collector::~Collector() { t_collecting = previous_; }

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    const auto file = Resources::Find(path, {"", ".png", ".jpg", ".jpeg"});
    if (!file || !file->has_extension()) {
        Log::Warning("Image not found: " + std::string(path) + " (looked for .png, .jpg in " +
                     Resources::Root().string() + ")");
        return nullptr;
    }
    const std::string key = file->string();
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::make_shared<Texture>(std::string(path), *file)).first;
    if (t_collecting != nullptr) t_collecting->push_back(it->second);
    return it->second;
}

Texture::Texture(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}

PixelSize Texture::Size() const {
    if (!headerSize_) headerSize_ = ImageHeader::ReadSize(file_).value_or(PixelSize{});
    if (headerSize_->w <= 0 && texture_.id != 0 && madeScale_ >= 1.0f) return texture_.size;
    return *headerSize_;
}

std::size_t Texture::HeldBytes(const std::shared_ptr<TextureHost>& host) const {
    std::size_t bytes = 0;
    if (texture_.On(host)) bytes += static_cast<std::size_t>(texture_.size.w) * static_cast<std::size_t>(texture_.size.h) * 4;
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        if (const auto& image = pending_.get()) {
            bytes += static_cast<std::size_t>(image->Size().w) * static_cast<std::size_t>(image->Size().h) * 4;
        }
    }
    return bytes;
}

void Texture::Release() {
    texture_.Release();
    madeScale_ = 1.0f;
    pending_ = {};
    pendingHost_.reset();
}

float Texture::MadeScale(float drawScale) {
    if (!(drawScale < 1.0f)) return 1.0f;
    // Whole 64ths, rounded up: a picture drawn at nearly the same size is not made again.
    return std::clamp(std::ceil(drawScale * 64.0f - 0.01f) / 64.0f, 1.0f / 64.0f, 1.0f);
}

std::vector<std::shared_ptr<Texture>> Texture::Loaded() {
    std::vector<std::shared_ptr<Texture>> all;
    for (const auto& [file, texture] : Cache()) all.push_back(texture);
    return all;
}

void Texture::SetPendingDecode(std::shared_future<std::shared_ptr<DecodedImage>> decode,
                               const std::shared_ptr<TextureHost>& host) {
    pending_ = std::move(decode);
    pendingHost_ = host;
}

bool Texture::Preload(const std::shared_ptr<TextureHost>& host) {
    PixelSize size;
    return Acquire(0, host, size) != 0;
}

TextureId Texture::Acquire(std::uint32_t, const std::shared_ptr<TextureHost>& host, PixelSize& size, float drawScale) {
    size = {};
    if (!host) return 0;
    const float wanted = MadeScale(drawScale);
    if (texture_.On(host) && madeScale_ >= wanted) {
        size = texture_.size;
        return texture_.id;
    }
    if (failedOn_.lock() == host) return 0;
    // Ids made on an earlier host are stale (that system is gone): start anew.
    // A texture made too small for this draw is made again.
    if (texture_.On(host)) {
        texture_.Release();
    } else {
        texture_ = HostedTexture{};
    }
    const PixelSize full = Size();
    PixelSize made;
    TextureId id = 0;
    if (pending_.valid()) {
        // Waits only when the worker is still decoding this very picture.
        const std::shared_ptr<DecodedImage> image = pending_.get();
        const bool sameHost = pendingHost_.lock() == host;
        pending_ = {};
        pendingHost_.reset();
        const bool largeEnough = image && (full.w <= 0 || image->Size().w >= static_cast<int>(std::floor(static_cast<float>(full.w) * wanted)));
        if (image && sameHost && largeEnough && (id = host->renderer.CreateTexture(*image)) != 0) made = image->Size();
    }
    if (id == 0) id = host->renderer.LoadTextureScaled(file_, wanted, &made);
    if (id == 0) {
        Log::Warning("Image cannot be decoded: " + file_.string());
        failedOn_ = host;
        return 0;
    }
    texture_ = HostedTexture{host, id, made};
    madeScale_ = full.w > 0 && made.w < full.w ? static_cast<float>(made.w) / static_cast<float>(full.w) : 1.0f;
    if (madeScale_ < wanted) madeScale_ = wanted;  // rounding of the reduced size
    MarkUse(host->frame);
    size = made;
    return id;
}

}  // namespace kagi
