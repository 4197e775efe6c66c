#pragma once
// A sound asset: a WAV or Ogg file of the resource folder, loaded on the
// running engine's audio device. Scene data names a clip by its resource path
// without extension ("Audio/SE/riddle_tap"); its name is the last segment of
// that path ("riddle_tap").

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Device.h"

namespace kagi {

class AudioClipCache;

class AudioClip {
public:
    /// The clip at resource path `path`: "<path>.wav", else "<path>.ogg" (a
    /// path that already ends in ".wav" or ".ogg" is taken as it is). Cached
    /// by path for the audio device that loaded it (see AudioClipCache). Null,
    /// with an error naming the file, when the file is missing or the device
    /// cannot decode it; the error is written once per path and device.
    /// Without an engine or audio device, a clip that plays nothing is returned
    /// when the file exists (uncached), null with the error otherwise.
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    /// Last segment of the resource path, without extension.
    const std::string& name() const { return name_; }
    /// The resource path the clip was asked for by.
    const std::string& path() const { return path_; }
    /// The sound file that was loaded.
    const std::filesystem::path& file() const { return file_; }
    /// The device's handle for this clip when `cache` loaded it, else 0 (plays nothing).
    ClipId IdOn(const AudioClipCache& cache) const;

    /// The sound file of resource path `path`; nothing, with an error naming
    /// the file, when there is none.
    static std::optional<std::filesystem::path> LocateFile(std::string_view path);
    /// Last path segment without extension ("Audio/SE/tap" gives "tap").
    static std::string NameOf(std::string_view path);

    AudioClip(std::string path, std::filesystem::path file, ClipId id, std::weak_ptr<const AudioClipCache> owner);

private:
    std::string path_;
    std::string name_;
    std::filesystem::path file_;
    ClipId id_ = 0;
    std::weak_ptr<const AudioClipCache> owner_;  // empty for a clip loaded without a device
};

}  // namespace kagi
