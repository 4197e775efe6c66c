// The sounds shipped in assets/Audio (written by tools/make_sounds.py): each
// is a 16-bit mono WAV that the mixer decodes and the sound manager's
// template offers by name, none clips, effects start and end at silence,
// and the music loops, at the mixer's own rate, run 20 to 40 s and go from their last sample into
// their first as smoothly as anywhere inside them (no click at the seam).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ManagerFixture.h"
#include "app/SoundManager.h"
#include "platform/SdlAudio.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int> samples;
};

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Reads a PCM WAV's format and, for 16-bit files, its samples; empty format when the file is not one.
Pcm ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return pcm;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) break;
        if (id == "fmt " && size >= 16 && Le(bytes, body, 2) == 1) {
            pcm.channels = static_cast<int>(Le(bytes, body + 2, 2));
            pcm.rate = static_cast<int>(Le(bytes, body + 4, 4));
            pcm.bits = static_cast<int>(Le(bytes, body + 14, 2));
        } else if (id == "data" && pcm.bits == 16) {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                pcm.samples.push_back(static_cast<std::int16_t>(Le(bytes, body + i, 2)));
            }
        }
        at = body + size + (size & 1);
    }
    return pcm;
}

std::vector<fs::path> ShippedClips() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(KAGI_SOURCE_DIR) / "assets" / "Audio")) {
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool IsMusic(const fs::path& file) { return file.stem().string().starts_with("bgm_"); }

// The sizes of the steps |x[i+1] - x[i]| and of the bends |x[i+1] - 2 x[i] + x[i-1]|
// inside the samples, and the same two at the seam, taking the samples as a loop.
struct Smoothness {
    std::vector<int> steps, bends;
    int seamStep = 0, seamBend = 0;
};

Smoothness Measure(const std::vector<int>& x) {
    Smoothness s;
    const std::size_t n = x.size();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        s.steps.push_back(std::abs(x[i + 1] - x[i]));
        s.bends.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    }
    s.seamStep = std::abs(x[0] - x[n - 1]);
    s.seamBend = std::max(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), std::abs(x[1] - 2 * x[0] + x[n - 1]));
    std::sort(s.steps.begin(), s.steps.end());
    std::sort(s.bends.begin(), s.bends.end());
    return s;
}

// The value below which `share` of the sorted values lie.
int Quantile(const std::vector<int>& sorted, double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

TEST(ShippedSoundsTest, EveryClipIsAQuietEnoughMonoWavAndLoopsHaveNoSeamClick) {
    const auto files = ShippedClips();
    ASSERT_GE(files.size(), 9u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Pcm pcm = ReadWav(file);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.bits, 16);
        EXPECT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << pcm.rate;
        ASSERT_GT(pcm.samples.size(), 3u);
        const int peak = std::max(*std::max_element(pcm.samples.begin(), pcm.samples.end()),
                                  -*std::min_element(pcm.samples.begin(), pcm.samples.end()));
        EXPECT_LT(peak, 32767 * 9 / 10) << "too loud: it may clip under the mixer";
        EXPECT_GT(peak, 32767 / 10) << "nearly silent";
        const double seconds = static_cast<double>(pcm.samples.size()) / pcm.rate;
        if (!IsMusic(file)) {
            EXPECT_LE(seconds, 4.0);
            // An effect starts and stops without a click.
            EXPECT_LE(std::abs(pcm.samples.front()), 64);
            EXPECT_LE(std::abs(pcm.samples.back()), 64);
            continue;
        }
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);
        // At the mixer's rate a loop plays as it is: a resampled clip gets its
        // ends filtered against silence, a small tick at every seam.
        EXPECT_EQ(pcm.rate, SdlAudio::SAMPLE_RATE);
        const Smoothness s = Measure(pcm.samples);
        EXPECT_LE(s.seamStep, Quantile(s.steps, 0.999)) << "the last sample jumps to the first";
        EXPECT_LE(s.seamBend, Quantile(s.bends, 0.99)) << "the wave bends sharply at the seam";
    }
}

TEST(ShippedSoundsTest, TheSeamCheckFindsALoopCutInTheMiddleOfANote) {
    // A slow sine cut off partway through a period: small steps inside, one jump at the seam.
    std::vector<int> cut;
    for (int i = 0; i < 20000; ++i) cut.push_back(static_cast<int>(8000.0 * std::sin(i * 0.0031)));
    const Smoothness s = Measure(cut);
    EXPECT_GT(s.seamStep, Quantile(s.steps, 0.999));
}

TEST(ShippedSoundsTest, TheMixerDecodesEveryClip) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = SdlAudio::Open();
    if (audio == nullptr) GTEST_SKIP() << "SDL dummy audio driver unavailable";
    for (const fs::path& file : ShippedClips()) {
        EXPECT_NE(audio->LoadClip(file, file.stem().string()), 0u) << file.filename().string();
    }
}

using ShippedSoundsManagerTest = ManagerFixture;

TEST_F(ShippedSoundsManagerTest, TheSoundManagerOffersEveryShippedClipByName) {
    Spawn("Prefabs/SoundManager");
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    Frame();
    MarkLog();
    for (const fs::path& file : ShippedClips()) sound->PlaySound(file.stem().string());
    EXPECT_TRUE(LogLines(LogLevel::Error).empty()) << LogLines(LogLevel::Error).front();
    EXPECT_TRUE(LogLines(LogLevel::Warning).empty()) << LogLines(LogLevel::Warning).front();
}

}  // namespace
}  // namespace kagi::test
