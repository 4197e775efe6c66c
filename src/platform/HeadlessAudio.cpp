/*
 * Stands in for a sound device by tracking state instead of producing sound. LoadClip hands out
 * the clip ids and CreateSource the source ids that the other calls take, and those calls check
 * them before touching anything. Calls that pass the checks update the source's state and go
 * through Record, which stamps nothing itself: the frame is whatever SetFrame last stored.
 */
#include "platform/HeadlessAudio.h"

#include <array>
#include <cassert>
#include <cstring>
#include <fstream>

#include "engine/log/Log.h"

namespace kagi {

bool HeadlessAudio::LooksLikeAudioFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> head{};
    // A missing file fails here as well, with a gcount of 0.
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) {
        // Shorter than a WAV header: only an Ogg page mark can still match.
        if (in.gcount() < 4) return false;
        return std::memcmp(head.data(), "OggS", 4) == 0;
    }
    if (std::memcmp(head.data(), "OggS", 4) == 0) return true;
    // Bytes 4 to 7 hold the RIFF chunk size, which varies by file and is therefore not compared.
    return std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0;
}

ClipId HeadlessAudio::LoadClip(const std::filesystem::path& file, std::string_view name) {
    if (!LooksLikeAudioFile(file)) {
        Log::Warning("Audio clip cannot be loaded: " + file.string() + " (missing, or not a WAV or Ogg file)");
        return 0;
    }
    clipNames_.emplace_back(name);
    // The id is the count after appending, so the first clip gets 1 and 0 stays free to mean
    // failure. Loading the same name twice gives two ids.
    return static_cast<ClipId>(clipNames_.size());
}

int HeadlessAudio::CreateSource() {
    sources_.emplace_back();
    return static_cast<int>(sources_.size() - 1);
}

void HeadlessAudio::Play(int source, ClipId clip, float volume, bool loop) {
    if (!ValidSource(source)) return;
    const std::string* name = ClipName(clip);
    // An unknown clip or id 0 ends whatever the source was playing, and leaves no record.
    sources_[static_cast<std::size_t>(source)].playing = name != nullptr;
    if (name == nullptr) return;
    Record({AudioRecord::Op::Play, frame_, source, *name, volume, loop});
}

// Leaves the playing flag alone, so IsPlaying answers only for what Play started.
void HeadlessAudio::PlayOneShot(int source, ClipId clip, float volume) {
    if (!ValidSource(source)) return;
    const std::string* name = ClipName(clip);
    if (name == nullptr) return;
    Record({AudioRecord::Op::PlayOneShot, frame_, source, *name, volume, false});
}

void HeadlessAudio::Stop(int source) {
    if (!ValidSource(source)) return;
    sources_[static_cast<std::size_t>(source)].playing = false;
    Record({AudioRecord::Op::Stop, frame_, source, {}, sources_[static_cast<std::size_t>(source)].volume, false});
}

void HeadlessAudio::SetVolume(int source, float volume) {
    if (!ValidSource(source)) return;
    sources_[static_cast<std::size_t>(source)].volume = Clamp01(volume);
    Record({AudioRecord::Op::Volume, frame_, source, {}, Clamp01(volume), false});
}

bool HeadlessAudio::IsPlaying(int source) const {
    return ValidSource(source) && sources_[static_cast<std::size_t>(source)].playing;
}

bool HeadlessAudio::ValidSource(int source) const {
    const bool valid = source >= 0 && static_cast<std::size_t>(source) < sources_.size();
    // Stops debug builds on a bad id; with NDEBUG the caller sees false and ignores the call.
    assert(valid && "unknown audio source");
    return valid;
}

const std::string* HeadlessAudio::ClipName(ClipId clip) const {
    if (clip == 0 || clip > clipNames_.size()) return nullptr;
    return &clipNames_[clip - 1];
}

void HeadlessAudio::Record(AudioRecord record) {
    if (!keepRecords_) return;
    if (records_.size() >= MAX_KEPT_RECORDS) {
        // Dropping half at once makes the costly shift rare: at 50000 records the oldest 25000 go,
        // and the next 25000 appends need no erase.
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(MAX_KEPT_RECORDS / 2));
    }
    records_.push_back(std::move(record));
}

}  // namespace kagi
