/*
 * Resolves picture files to shared objects and makes their renderer textures on demand. Load finds
 * the file and returns the cached object. Acquire produces the texture: Prepare first settles a
 * worker's decode or decodes the file into a packed copy, and that copy is then streamed or
 * unpacked. Texture and packed copy are each kept with a weak host reference and the scale they
 * were made at, and serve a draw only on that same host and at that scale or below. Releasing
 * either one just sends the next Acquire back to an earlier step.
 */
#include "engine/ui/Texture.h"

#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PictureCache.h"

namespace kagi {
namespace {

std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}

thread_local std::vector<std::shared_ptr<Texture>>* t_collecting = nullptr;

}  // namespace

// Collectors nest: the newest one on the thread receives the loads and the outer one gets nothing
// until the inner is destroyed. They must therefore end in reverse order of creation, as scoped
// objects do.
Texture::Collector::Collector(std::vector<std::shared_ptr<Texture>>& into) : previous_(t_collecting) {
    t_collecting = &into;
}

Texture::Collector::~Collector() { t_collecting = previous_; }

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    const auto file = Resources::Find(path, {"", ".png", ".jpg", ".jpeg"});
    // The empty suffix tries the path as given, which can match a file without an extension; that
    // counts as not found.
    if (!file || !file->has_extension()) {
        Log::Warning("Image not found: " + std::string(path) + " (looked for .png, .jpg in " +
                     Resources::Root().string() + ")");
        return nullptr;
    }
    // Keyed by the file found, so a path with and one without its extension share one object when
    // both lead to the same file. Path() then stays the one used first.
    const std::string key = file->string();
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::make_shared<Texture>(std::string(path), *file)).first;
    if (t_collecting != nullptr) t_collecting->push_back(it->second);
    return it->second;
}

Texture::Texture(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}

const ImageInfo& Texture::Header() const {
    // A failed read is stored too, as a 0 x 0 size, so an unreadable header is not read again on
    // each call.
    if (!header_) header_ = ImageHeader::Read(file_).value_or(ImageInfo{{}, 0, false});
    return *header_;
}

PixelSize Texture::Size() const {
    const PixelSize size = Header().size;
    // With no size from the header, a texture made at full scale supplies it; a reduced one would
    // give too small a size.
    if (size.w <= 0 && texture_.id != 0 && madeScale_ >= 1.0f) return texture_.size;
    return size;
}

bool Texture::Opaque(std::uint32_t) const { return Header().opaque; }

std::size_t Texture::HeldBytes(const std::shared_ptr<TextureHost>& host) const {
    if (!texture_.On(host) || streamed_) return 0;
    return static_cast<std::size_t>(texture_.size.w) * static_cast<std::size_t>(texture_.size.h) * 4;
}

std::size_t Texture::PackedBytes(const std::shared_ptr<TextureHost>& host) const {
    std::size_t bytes = 0;
    if (packed_ && host && packedHost_.lock() == host) bytes += packed_->Bytes();
    // A delivered decode counts whichever host it was queued for, since its bytes are held until
    // it is used or cancelled.
    if (pending_ && pending_->Delivered()) bytes += pending_->DeliveredBytes();
    return bytes;
}

void Texture::ReleaseTexture() {
    texture_.Release();
    madeScale_ = 1.0f;
    streamed_ = false;
}

void Texture::ReleasePacked() {
    if (streamed_) ReleaseTexture();  // it holds the packed copy
    packed_.reset();
    packedHost_.reset();
    packedScale_ = 1.0f;
    if (pending_) pending_->Cancel();
    pending_.reset();
    pendingHost_.reset();
}

void Texture::Release() {
    ReleaseTexture();
    ReleasePacked();
}

void Texture::FileChanged() {
    Release();
    // The new contents may decode where the old ones did not, so the host gets another try.
    failedOn_.reset();
    ++version_;
}

bool Texture::Prepared(const std::shared_ptr<TextureHost>& host, float scale) const {
    if (texture_.On(host) && madeScale_ >= scale) return true;
    return packed_ && host && packedHost_.lock() == host && packedScale_ >= scale;
}

const std::shared_ptr<PendingDecode>& Texture::Pending(const std::shared_ptr<TextureHost>& host) const {
    // Returning a reference needs an object that outlives the call, hence the static null pointer.
    static const std::shared_ptr<PendingDecode> none;
    return pending_ && host && pendingHost_.lock() == host ? pending_ : none;
}

float Texture::MadeScale(float drawScale) {
    // Written as a negated comparison so that NaN also gives full scale. Below 1, a scale of 0.51
    // is 32.64 steps and becomes 33/64, while 0.5 stays exactly 32/64 because the 0.01 absorbs
    // float noise. Zero or less ends at 1/64.
    if (!(drawScale < 1.0f)) return 1.0f;
    // Whole 64ths, rounded up: a picture drawn at nearly the same size is not made again.
    return std::clamp(std::ceil(drawScale * 64.0f - 0.01f) / 64.0f, 1.0f / 64.0f, 1.0f);
}

std::vector<std::shared_ptr<Texture>> Texture::Loaded() {
    std::vector<std::shared_ptr<Texture>> all;
    Loaded(all);
    return all;
}

void Texture::Loaded(std::vector<std::shared_ptr<Texture>>& into) {
    into.clear();
    into.reserve(Cache().size());
    for (const auto& [file, texture] : Cache()) into.push_back(texture);
}

void Texture::SetPendingDecode(std::shared_ptr<PendingDecode> decode, const std::shared_ptr<TextureHost>& host) {
    if (pending_) pending_->Cancel();
    pending_ = std::move(decode);
    pendingHost_ = host;
}

bool Texture::Preload(const std::shared_ptr<TextureHost>& host) {
    PixelSize size;
    return Acquire(0, host, size) != 0;
}

void Texture::KeepPacked(const std::shared_ptr<TextureHost>& host, std::shared_ptr<const PackedPicture> picture,
                         float scale) {
    const PixelSize full = Size();
    packed_ = std::move(picture);
    packedHost_ = host;
    const int w = packed_->Size().w;
    // The scale comes from the width actually made. If a 101 pixel wide file asked for at 0.5
    // comes out 50 wide, that is 0.495, which would fail the test against 0.5 and cause a decode
    // at every draw; the next line lifts it to 0.5.
    packedScale_ = full.w > 0 && w < full.w ? static_cast<float>(w) / static_cast<float>(full.w) : 1.0f;
    if (packedScale_ < scale) packedScale_ = scale;  // rounding of the reduced size
}

void Texture::Prepare(const std::shared_ptr<TextureHost>& host, float wanted) {
    if (pending_) {
        // The job is taken out of the members first, so it is used up whatever its outcome. One
        // queued for another host is still taken or waited for, but its picture is dropped.
        const std::shared_ptr<PendingDecode> job = std::move(pending_);
        const bool sameHost = pendingHost_.lock() == host;
        pending_.reset();
        pendingHost_.reset();
        if (job->Take()) {
            // No worker has started it: decode it here rather than wait behind the queue.
            const float scale = std::max(job->Scale(), wanted);
            if (sameHost) {
                if (auto picture = host->renderer.Codec().DecodePacked(file_, scale))
                    KeepPacked(host, std::move(picture), scale);
            }
        } else if (auto picture = job->Wait(); picture && sameHost) {
            // Waits only while a worker is decoding this very picture.
            KeepPacked(host, std::move(picture), job->Scale());
        }
    }
    // Tested after the pending job because that job may have been made at a smaller scale than
    // this draw wants; the file is then decoded again below.
    if (packed_ && packedHost_.lock() == host && packedScale_ >= wanted) return;
    if (packed_ && packedHost_.lock() != host) ReleasePacked();  // made by a renderer that is gone
    if (auto picture = host->renderer.Codec().DecodePacked(file_, wanted)) KeepPacked(host, std::move(picture), wanted);
}

TextureId Texture::Acquire(std::uint32_t, const std::shared_ptr<TextureHost>& host, PixelSize& size, float drawScale) {
    size = {};
    if (!host) return 0;
    const float wanted = MadeScale(drawScale);
    if (texture_.On(host) && madeScale_ >= wanted) {
        MarkUse(host->frame);
        size = texture_.size;
        return texture_.id;
    }
    // Checked only after the reuse test above, so a texture that already serves is still returned.
    // FileChanged clears this mark.
    if (failedOn_.lock() == host) return 0;
    // Ids made on an earlier host are stale (that system is gone): start anew.
    // A texture made too small for this draw is made again.
    if (texture_.On(host)) {
        // A streamed texture draws from the packed copy, so it is released before Prepare may
        // replace that copy.
        texture_.Release();
    } else {
        texture_ = HostedTexture{};
    }
    streamed_ = false;
    MarkUse(host->frame);  // not released to make room for itself
    Prepare(host, wanted);
    PixelSize made;
    TextureId id = 0;
    if (packed_ && packedHost_.lock() == host && packedScale_ >= wanted) {
        // Streaming is tried first for large pictures; if it yields no id, the picture is unpacked
        // into a whole texture like a small one. Room is made only on that path, as a streamed
        // picture holds no texture bytes.
        if (host->Streams(packed_->Size()) && (id = host->renderer.StreamPicture(packed_)) != 0) {
            streamed_ = true;
        } else {
            PictureCache::MakeRoom(host, packed_->Size());
            id = host->renderer.UnpackTexture(*packed_);
        }
        if (id != 0) made = packed_->Size();
    }
    if (id == 0) {
        Log::Warning("Image cannot be decoded: " + file_.string());
        failedOn_ = host;
        return 0;
    }
    // Read before texture_ is set: with an unreadable header Size() still gives 0 here, and the
    // made scale is taken as 1.
    const PixelSize full = Size();
    texture_ = HostedTexture{host, id, made};
    madeScale_ = full.w > 0 && made.w < full.w ? static_cast<float>(made.w) / static_cast<float>(full.w) : 1.0f;
    if (madeScale_ < wanted) madeScale_ = wanted;  // rounding of the reduced size
    MarkUse(host->frame);
    size = made;
    return id;
}

}  // namespace kagi
