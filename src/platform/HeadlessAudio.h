#pragma once
// Audio without a sound device. Headless runs keep a record of every Play,
// PlayOneShot, Stop and volume change with the frame it happened in (the
// newest MAX_KEPT_RECORDS at most: a long run does not grow without end); the
// windowed backend uses the same device, without records, as its silent
// fallback when no sound card can be opened. Clips are not decoded: a clip
// loads when its file exists and starts like a WAV ("RIFF"...."WAVE") or an
// Ogg ("OggS") file.
//
// A source counts as playing from Play until Stop or a Play with no clip;
// without decoding, a clip that does not loop never ends here.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Device.h"

namespace kagi {

class HeadlessAudio final : public Audio {
public:
    /// Records kept at most; past it the oldest half is let go.
    static constexpr std::size_t MAX_KEPT_RECORDS = 50000;

    /// `keepRecords` false makes a silent device that records nothing.
    explicit HeadlessAudio(bool keepRecords = true) : keepRecords_(keepRecords) {}

    /// Checks the file's header; 0 (and a warning naming the file) when it is no WAV or Ogg file.
    ClipId LoadClip(const std::filesystem::path& file, std::string_view name) override;
    /// Source ids are 0, 1, 2, ... in creation order.
    int CreateSource() override;
    void Play(int source, ClipId clip, float volume, bool loop) override;
    void PlayOneShot(int source, ClipId clip, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    bool IsPlaying(int source) const override;
    void SetFrame(long long frame) override { frame_ = frame; }
    std::vector<AudioRecord> Records() const override { return records_; }
    void ClearRecords() override { std::vector<AudioRecord>().swap(records_); }

    /// True when `file` exists and starts like a WAV or Ogg file.
    static bool LooksLikeAudioFile(const std::filesystem::path& file);

private:
    struct Source {
        bool playing = false;
        float volume = 1.0f;
    };

    bool ValidSource(int source) const;
    const std::string* ClipName(ClipId clip) const;
    void Record(AudioRecord record);

    bool keepRecords_ = true;
    long long frame_ = 0;
    std::vector<std::string> clipNames_;  // index = clip id - 1
    std::vector<Source> sources_;
    std::vector<AudioRecord> records_;
};

}  // namespace kagi
