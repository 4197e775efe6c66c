// Headless audio records, clip checks, and the mixer device on SDL's dummy
// audio driver (which plays into nothing, but runs the real mixer).
#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log/Log.h"
#include "platform/HeadlessAudio.h"
#include "platform/SdlAudio.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given on platforms that translate newlines. The stream closes on
// return, so the file is complete before a test loads it.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Appends the low byte first, as WAV fields need whatever the host's byte order: 22050 is 0x5622,
// so four bytes come out as 22 56 00 00. `bytes` must not exceed 4, since a shift by 32 is
// undefined for this type.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A valid 16-bit mono PCM WAV of `samples` frames at 22050 Hz.
std::string PcmWav(std::uint32_t samples) {
    // Each mono frame takes two bytes, so the 2205 frames of tap.wav make 4410 bytes, a tenth of a
    // second.
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first eight bytes: 4 for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header give 36, so tap.wav stores 4446 here and is 4454 bytes long.
    PutLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16. Adding a field means
    // changing this and the 36 above.
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);          // PCM
    PutLe(wav, 1, 2);          // mono
    PutLe(wav, 22050, 4);      // sample rate
    PutLe(wav, 22050 * 2, 4);  // byte rate
    PutLe(wav, 2, 2);          // block align
    PutLe(wav, 16, 2);         // bits per sample
    wav += "data";
    PutLe(wav, dataBytes, 4);
    // A square wave with a period of 64 frames, about 345 Hz. 0xFFFF - 8000 is 57535, which reads
    // as -8001 in signed 16-bit samples.
    for (std::uint32_t i = 0; i < samples; ++i) PutLe(wav, (i % 64) < 32 ? 8000 : 0xFFFF - 8000, 2);
    return wav;
}

// Gives each test a directory with one well-formed WAV, one bare Ogg header and two files that
// must be refused. Used as it is for the headless device and extended below for the mixer.
class AudioFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time from deleting each other's
        // files.
        dir = fs::temp_directory_path() / ("kagi-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WriteFile(dir / "tap.wav", PcmWav(2205));
        // The explicit length is needed because the literal holds zero bytes: without it the
        // string would end after OggS. No sound data follows, so this clip suits only a device
        // that does not decode it.
        WriteFile(dir / "bgm.ogg", std::string("OggS\0\2\0\0\0\0\0\0\0\0", 14));
        WriteFile(dir / "text.wav", "hello, this is no sound");
        // Three bytes, shorter than the RIFF tag itself, so the header check must cope with a read
        // that comes up short.
        WriteFile(dir / "short.wav", "RIF");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

using HeadlessAudioTest = AudioFiles;

TEST_F(HeadlessAudioTest, LoadClipChecksTheFileHeader) {
    HeadlessAudio audio;
    EXPECT_NE(audio.LoadClip(dir / "tap.wav", "tap"), 0u);
    EXPECT_NE(audio.LoadClip(dir / "bgm.ogg", "bgm"), 0u);
    for (const char* bad : {"text.wav", "short.wav", "missing.ogg"}) {
        // Taken before the load so that the path is looked for only in lines this clip caused.
        const std::size_t from = Log::Count();
        EXPECT_EQ(audio.LoadClip(dir / bad, bad), 0u) << bad;
        EXPECT_TRUE(Log::ContainsSince(from, (dir / bad).string())) << bad;
    }
}

// Passes through each kind of record once and compares the whole list, so an extra, missing or
// reordered record fails as well.
TEST_F(HeadlessAudioTest, RecordsEveryOperationWithItsFrameInOrder) {
    HeadlessAudio audio;
    const ClipId bgm = audio.LoadClip(dir / "bgm.ogg", "bgm_title");
    const ClipId tap = audio.LoadClip(dir / "tap.wav", "riddle_tap");
    const int music = audio.CreateSource();
    const int effects = audio.CreateSource();
    EXPECT_NE(music, effects);

    // The frame set here stamps the records that follow until it is set again, which is why the
    // one-shot and the volume change below both carry frame 5.
    audio.SetFrame(3);
    audio.Play(music, bgm, 0.7f, true);
    audio.SetFrame(5);
    audio.PlayOneShot(effects, tap, 0.5f);
    // A volume record names no clip and has loop false, even though the music playing on this
    // source loops.
    audio.SetVolume(music, 0.25f);
    audio.Play(effects, 0, 1.0f, false);  // no clip: nothing to record
    audio.SetFrame(9);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(effects));  // one-shots are not the source's clip
    // Stop is given no volume; its record repeats the 0.25 last set on this source.
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));

    using Op = AudioRecord::Op;
    using Row = std::tuple<Op, long long, int, std::string, float, bool>;
    std::vector<Row> rows;
    for (const AudioRecord& r : audio.Records()) rows.emplace_back(r.op, r.frame, r.source, r.clip, r.volume, r.loop);
    const std::vector<Row> expected{
        {Op::Play, 3, music, "bgm_title", 0.7f, true},
        {Op::PlayOneShot, 5, effects, "riddle_tap", 0.5f, false},
        {Op::Volume, 5, music, "", 0.25f, false},
        {Op::Stop, 9, music, "", 0.25f, false},
    };
    // Comparing floats exactly works because the expected rows use the same literals that were
    // passed in, with no arithmetic between.
    EXPECT_EQ(rows, expected);
}

TEST_F(HeadlessAudioTest, KeepsOnlyTheNewestRecordsOfALongRun) {
    HeadlessAudio audio;
    const int source = audio.CreateSource();
    // The <= makes one record more than the cap, which drops the oldest half. With a cap of 1000,
    // frames 0 to 1000 are recorded and the 501 records of frames 500 to 1000 remain.
    for (std::size_t i = 0; i <= HeadlessAudio::MAX_KEPT_RECORDS; ++i) {
        audio.SetFrame(static_cast<long long>(i));
        audio.SetVolume(source, 0.5f);
    }
    const std::vector<AudioRecord> records = audio.Records();
    ASSERT_EQ(records.size(), HeadlessAudio::MAX_KEPT_RECORDS / 2 + 1);
    EXPECT_EQ(records.front().frame, static_cast<long long>(HeadlessAudio::MAX_KEPT_RECORDS / 2));
    EXPECT_EQ(records.back().frame, static_cast<long long>(HeadlessAudio::MAX_KEPT_RECORDS));

    // A run that never reads them lets them go; recording goes on after.
    audio.ClearRecords();
    EXPECT_TRUE(audio.Records().empty());
    audio.SetVolume(source, 0.25f);
    ASSERT_EQ(audio.Records().size(), 1u);
    EXPECT_EQ(audio.Records().front().volume, 0.25f);
}

// Passing false turns off recording alone: a source still knows that it is playing, so game code
// that asks gets the same answer.
TEST_F(HeadlessAudioTest, SilentDeviceKeepsStateButNoRecords) {
    HeadlessAudio audio(false);
    const ClipId bgm = audio.LoadClip(dir / "bgm.ogg", "bgm");
    const int source = audio.CreateSource();
    audio.Play(source, bgm, 1.0f, true);
    EXPECT_TRUE(audio.IsPlaying(source));
    EXPECT_TRUE(audio.Records().empty());
}

class SdlAudioTest : public AudioFiles {
protected:
    // The files are made before the device is opened. If opening fails, the skip leaves out the
    // test body but TearDown still runs, so the directory and the variable are cleaned up.
    void SetUp() override {
        AudioFiles::SetUp();
        // SDL reads this variable when it starts its audio, so it must be set before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudio::Open();
        if (audio == nullptr) GTEST_SKIP() << "SDL dummy audio driver unavailable";
    }
    void TearDown() override {
        // The device goes first, because a streamed clip may still have its file open when the
        // base class removes the directory.
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
        AudioFiles::TearDown();
    }

    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, SourcesOwnTheirClipWhileOneShotsUseThePool) {
    const ClipId tap = audio->LoadClip(dir / "tap.wav", "tap");
    ASSERT_NE(tap, 0u);
    const std::size_t from = Log::Count();
    EXPECT_EQ(audio->LoadClip(dir / "text.wav", "text"), 0u);
    EXPECT_TRUE(Log::ContainsSince(from, (dir / "text.wav").string()));

    const int music = audio->CreateSource();
    const int effects = audio->CreateSource();
    // Fill the whole pool and more: no one-shot may land on a source's own channel.
    for (int i = 0; i < SdlAudio::ONE_SHOT_CHANNELS + 4; ++i) audio->PlayOneShot(effects, tap, 0.5f);
    // Both stay false although the one-shots were started on `effects`: IsPlaying tells of a
    // source's own clip.
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_FALSE(audio->IsPlaying(effects));

    audio->Play(music, tap, 1.0f, true);
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->SetVolume(music, 0.2f);
    audio->Play(music, tap, 0.5f, true);  // replaces, still playing
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music));

    const int late = audio->CreateSource();  // made after one-shots took the pool
    audio->Play(late, tap, 1.0f, true);
    EXPECT_TRUE(audio->IsPlaying(late));
    audio->Play(late, 0, 1.0f, true);  // no clip stops the source
    EXPECT_FALSE(audio->IsPlaying(late));
    EXPECT_TRUE(audio->Records().empty());
}

// A long clip (music) streams from its file: it plays as its source's own
// clip, loops, stops, gives way to a short clip on that source and to
// another source's long clip, and cannot be a one-shot.
TEST_F(SdlAudioTest, LongClipsStreamAsTheirSourcesOwnClip) {
    // At two bytes a sample this gives about 2000 bytes more than the streaming limit, so both
    // files are streamed and not decoded whole.
    const std::uint32_t samples = static_cast<std::uint32_t>(SdlAudio::STREAM_FILE_BYTES / 2 + 1000);
    WriteFile(dir / "long.wav", PcmWav(samples));
    WriteFile(dir / "other.wav", PcmWav(samples));
    const ClipId tap = audio->LoadClip(dir / "tap.wav", "tap");
    const ClipId music = audio->LoadClip(dir / "long.wav", "long");
    const ClipId other = audio->LoadClip(dir / "other.wav", "other");
    ASSERT_NE(music, 0u);
    ASSERT_NE(other, 0u);
    const int first = audio->CreateSource();
    const int second = audio->CreateSource();

    audio->Play(first, music, 0.7f, true);
    EXPECT_TRUE(audio->IsPlaying(first));
    audio->SetVolume(first, 0.5f);
    // The source's volume multiplies the volume given to Play: 0.7 * 0.5 = 0.35, and 0.35 * 128 =
    // 44.8 rounds to 45. Passing -1 asks for the music volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.35f * MIX_MAX_VOLUME)));
    audio->Stop(first);
    EXPECT_FALSE(audio->IsPlaying(first));

    audio->Play(first, music, 1.0f, true);
    audio->Play(first, tap, 1.0f, true);  // a short clip replaces the stream
    EXPECT_TRUE(audio->IsPlaying(first));
    // With the source still playing, no music here means that the short clip runs on a mixer
    // channel and the stream has ended.
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    audio->Play(first, music, 1.0f, true);
    // SDL_mixer plays one music at a time, so the first source has to be told that it lost the
    // stream, or it would go on reporting that it plays.
    audio->Play(second, other, 1.0f, true);  // the stream goes to the other source
    EXPECT_TRUE(audio->IsPlaying(second));
    EXPECT_FALSE(audio->IsPlaying(first));  // its stream was taken
    audio->Stop(second);
    EXPECT_FALSE(audio->IsPlaying(second));

    audio->PlayOneShot(first, music, 1.0f);  // dropped
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace kagi

// Both limits are inclusive, and the Ogg limit applies by extension in either case. The last row,
// a WAV of the Ogg limit's size, must not stream, so the Ogg limit has to stay below the general
// one. The names need no files behind them, since the size is passed in.
TEST(SdlAudioStreamsTest, LargeFilesAndOggMusicStreamShortSoundsDecodeWhole) {
    struct Case {
        const char* file;
        std::uintmax_t bytes;
        bool streams;
    };
    const Case cases[] = {
        {"bgm.wav", kagi::SdlAudio::STREAM_FILE_BYTES, true},
        {"se.wav", kagi::SdlAudio::STREAM_FILE_BYTES - 1, false},
        {"bgm.ogg", kagi::SdlAudio::STREAM_OGG_BYTES, true},
        {"bgm.OGG", kagi::SdlAudio::STREAM_OGG_BYTES, true},
        {"se.ogg", kagi::SdlAudio::STREAM_OGG_BYTES - 1, false},
        {"se.wav", kagi::SdlAudio::STREAM_OGG_BYTES, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kagi::SdlAudio::Streams(c.file, c.bytes), c.streams) << c.file << " " << c.bytes;
}
