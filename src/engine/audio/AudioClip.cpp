/*
 * Resolves a resource path to a sound file and pairs it with a device handle. Load goes through
 * the current cache when there is one; otherwise it builds a silent clip with handle 0 and no
 * owner.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace kagi {
namespace {

bool HasSoundExtension(std::string_view path) {
    const std::string ext = std::filesystem::path(std::string(path)).extension().string();
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

// name_ is computed from path_ because path has already been moved from; this needs path_ declared
// before name_.
AudioClip::AudioClip(std::string path, std::filesystem::path file, ClipId id, std::weak_ptr<const AudioClipCache> owner)
    : path_(std::move(path)), name_(NameOf(path_)), file_(std::move(file)), id_(id), owner_(std::move(owner)) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (auto cache = AudioClipCache::Current()) return cache->Get(path);
    auto file = LocateFile(path);
    if (!file) return nullptr;
    return std::make_shared<AudioClip>(std::string(path), *file, 0, std::weak_ptr<const AudioClipCache>{});
}

ClipId AudioClip::IdOn(const AudioClipCache& cache) const {
    // An owner that is gone locks to null, which matches no cache, so a stale handle is never
    // given out.
    auto owner = owner_.lock();
    return owner.get() == &cache ? id_ : 0;
}

std::optional<std::filesystem::path> AudioClip::LocateFile(std::string_view path) {
    auto file = HasSoundExtension(path) ? Resources::Find(path, {""}) : Resources::Find(path, {".wav", ".ogg"});
    if (!file) {
        const std::string wanted = HasSoundExtension(path) ? std::string(path) : std::string(path) + ".wav (or .ogg)";
        Log::Error("AudioClip: missing sound file " + wanted);
    }
    return file;
}

std::string AudioClip::NameOf(std::string_view path) {
    std::string_view name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // Both extensions are four characters long, so "riddle_tap.ogg" becomes "riddle_tap".
    if (HasSoundExtension(name)) name.remove_suffix(4);
    return std::string(name);
}

}  // namespace kagi
