#include "engine/ui/Texture.h"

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

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    const auto file = Resources::Find(path, {"", ".png", ".jpg", ".jpeg"});
    if (!file || !file->has_extension()) {
        Log::Warning("Image not found: " + std::string(path) + " (looked for .png, .jpg in " +
                     Resources::Root().string() + ")");
        return nullptr;
    }
    const std::string key = file->string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto texture = std::make_shared<Texture>(std::string(path), *file);
    cache.emplace(key, texture);
    return texture;
}

Texture::Texture(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}

PixelSize Texture::Size() const {
    if (texture_.id != 0) return texture_.size;
    if (!headerSize_) headerSize_ = ImageHeader::ReadSize(file_).value_or(PixelSize{});
    return *headerSize_;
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

TextureId Texture::Acquire(std::uint32_t, const std::shared_ptr<TextureHost>& host, PixelSize& size) {
    size = {};
    if (!host) return 0;
    if (texture_.On(host)) {
        size = texture_.size;
        return texture_.id;
    }
    if (failedOn_.lock() == host) return 0;
    // Ids made on an earlier host are stale (that system is gone): start anew.
    texture_ = HostedTexture{};
    PixelSize decoded;
    TextureId id = 0;
    if (pending_.valid()) {
        // Waits only when the worker is still decoding this very picture.
        const std::shared_ptr<DecodedImage> image = pending_.get();
        const bool sameHost = pendingHost_.lock() == host;
        pending_ = {};
        pendingHost_.reset();
        if (image && sameHost && (id = host->renderer.CreateTexture(*image)) != 0) decoded = image->Size();
    }
    if (id == 0) id = host->renderer.LoadTexture(file_, &decoded);
    if (id == 0) {
        Log::Warning("Image cannot be decoded: " + file_.string());
        failedOn_ = host;
        return 0;
    }
    texture_ = HostedTexture{host, id, decoded};
    size = decoded;
    return id;
}

}  // namespace kagi
