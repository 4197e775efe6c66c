#include "platform/SdlAudio.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <string>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "engine/log/Log.h"

namespace kagi {
namespace {

// Mixer group of the one-shot pool channels.
constexpr int kPoolGroup = 1;

int MixVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

// The mixer converts a clip to the device's format inside one buffer sized
// for the conversion's widest step (samples as floats, before and after
// resampling) and keeps that buffer: for a 22 kHz mono clip, sixteen times
// the file's samples, four times what the converted clip holds. Shrinks it
// to the converted samples; a chunk the mixer does not own stays as it is.
void FitToSamples(Mix_Chunk& chunk) {
    if (chunk.allocated == 0 || chunk.abuf == nullptr || chunk.alen == 0) return;
    if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

#if !defined(__EMSCRIPTEN__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib writes its own lines to standard error ("ALSA lib ... cannot find
// card '0'", eight of them on a machine without a sound card) while SDL
// looks for a device, before the game says "No audio device" in its own
// words. Its error handler is set to one that writes nothing, in the same
// libasound that SDL loads; without libasound there is nothing to quiet.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&IgnoreAlsaError);
    // Kept loaded: SDL opens the same library, whose handler must stay set.
}
#else
// A page has no libasound, and no dynamic loading to look for it with.
void QuietAlsa() {}
#endif

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    // SDL works out the processor's features the first time it is asked and
    // picks its sample converters from them; a thread that asks while another
    // is still working them out reads a half-filled answer. Picture decoding
    // threads ask too, so ask here, before any of them runs: otherwise the
    // converters may stay unset and no clip that needs converting loads.
    (void)SDL_HasSSE2();
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, CHANNELS, BUFFER_FRAMES) != 0) {
        Log::Warning(std::string("No audio device (") + Mix_GetError() + "); sound is off");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->LayOutChannels();
    return audio;
}

SdlAudio::~SdlAudio() {
    // Chunks may not be freed while a channel plays them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Streams(const std::filesystem::path& file, std::uintmax_t bytes) {
    if (bytes >= STREAM_FILE_BYTES) return true;
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".ogg" && bytes >= STREAM_OGG_BYTES;
}

ClipId SdlAudio::LoadClip(const std::filesystem::path& file, std::string_view name) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    Clip clip;
    if (!ec && Streams(file, bytes)) {
        clip.music.reset(Mix_LoadMUS(file.string().c_str()));
    } else {
        clip.chunk.reset(Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1));
        if (clip.chunk) FitToSamples(*clip.chunk);
    }
    if (clip.chunk == nullptr && clip.music == nullptr) {
        Log::Warning("Audio clip cannot be loaded: " + file.string() + " (" + std::string(name) +
                     "): " + Mix_GetError());
        return 0;
    }
    clips_.push_back(std::move(clip));
    return static_cast<ClipId>(clips_.size());
}

void SdlAudio::StopMusic(int source) {
    if (musicSource_ != source) return;
    Mix_HaltMusic();
    musicSource_ = -1;
}

int SdlAudio::CreateSource() {
    const int id = static_cast<int>(sources_.size());
    sources_.push_back({id, 1.0f, 1.0f});
    LayOutChannels();
    return id;
}

void SdlAudio::Play(int source, ClipId clip, float volume, bool loop) {
    if (!ValidSource(source)) return;
    Source& voice = sources_[static_cast<std::size_t>(source)];
    const Clip* found = Find(clip);
    Mix_HaltChannel(voice.channel);
    StopMusic(source);
    if (found == nullptr) return;
    voice.clipVolume = volume;
    if (found->music != nullptr) {
        Mix_HaltMusic();  // another source's music gives way
        musicSource_ = source;
        Mix_VolumeMusic(MixVolume(volume * voice.volume));
        Mix_PlayMusic(found->music.get(), loop ? -1 : 0);
        return;
    }
    Mix_Volume(voice.channel, MixVolume(volume * voice.volume));
    Mix_PlayChannel(voice.channel, found->chunk.get(), loop ? -1 : 0);
}

void SdlAudio::PlayOneShot(int source, ClipId clip, float volume) {
    if (!ValidSource(source)) return;
    const Clip* found = Find(clip);
    Mix_Chunk* chunk = found != nullptr ? found->chunk.get() : nullptr;
    if (chunk == nullptr) return;
    // Pick the channel first so its volume is set before the clip starts.
    const int channel = Mix_GroupAvailable(kPoolGroup);
    if (channel < 0) return;
    shots_[static_cast<std::size_t>(channel)] = {source, volume};
    Mix_Volume(channel, MixVolume(volume * sources_[static_cast<std::size_t>(source)].volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::Stop(int source) {
    if (!ValidSource(source)) return;
    Mix_HaltChannel(sources_[static_cast<std::size_t>(source)].channel);
    StopMusic(source);
}

void SdlAudio::SetVolume(int source, float volume) {
    if (!ValidSource(source)) return;
    Source& voice = sources_[static_cast<std::size_t>(source)];
    voice.volume = Clamp01(volume);
    Mix_Volume(voice.channel, MixVolume(voice.clipVolume * voice.volume));
    if (musicSource_ == source) Mix_VolumeMusic(MixVolume(voice.clipVolume * voice.volume));
    for (std::size_t channel = sources_.size(); channel < shots_.size(); ++channel) {
        const Shot& shot = shots_[channel];
        if (shot.source != source || Mix_Playing(static_cast<int>(channel)) == 0) continue;
        Mix_Volume(static_cast<int>(channel), MixVolume(shot.volume * voice.volume));
    }
}

bool SdlAudio::IsPlaying(int source) const {
    if (!ValidSource(source)) return false;
    if (musicSource_ == source && Mix_PlayingMusic() != 0) return true;
    return Mix_Playing(sources_[static_cast<std::size_t>(source)].channel) != 0;
}

bool SdlAudio::ValidSource(int source) const {
    const bool valid = source >= 0 && static_cast<std::size_t>(source) < sources_.size();
    assert(valid && "unknown audio source");
    return valid;
}

const SdlAudio::Clip* SdlAudio::Find(ClipId clip) const {
    if (clip == 0 || clip > clips_.size()) return nullptr;
    return &clips_[clip - 1];
}

void SdlAudio::LayOutChannels() {
    const int sources = static_cast<int>(sources_.size());
    const int total = sources + ONE_SHOT_CHANNELS;
    Mix_AllocateChannels(total);
    shots_.resize(static_cast<std::size_t>(total));
    if (sources > 0) {
        // The newest source takes over the first pool channel.
        Mix_HaltChannel(sources - 1);
        Mix_GroupChannel(sources - 1, -1);
        shots_[static_cast<std::size_t>(sources - 1)] = {};
    }
    Mix_GroupChannels(sources, total - 1, kPoolGroup);
}

}  // namespace kagi
