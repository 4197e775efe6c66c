// Audio sources and clips on the headless backend: what reaches the device,
// in which order and in which frame, as the recording device keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneBuilder.h"
#include "platform/Backend.h"

namespace kagi {
namespace {

using Op = AudioRecord::Op;
using Row = std::tuple<Op, long long, int, std::string, float, bool>;

// Runs audio sources on a real Engine over a headless device and checks them through what that
// device recorded. A test builds sources with Speaker, moves time on with RunFrames, and compares
// Rows with a full expected list, so an extra, missing or reordered device call fails as much as a
// wrong value does. Source ids and frame numbers start from 0 on a new device, which is why the
// expected rows can hold literal numbers. StartEngine and StopEngine are separate from SetUp and
// TearDown so that a test can change devices halfway.
class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        // The root is set through static calls and would carry over into later tests of the same
        // process, so TearDown puts this one back.
        oldRoot_ = Resources::Root();
        Resources::SetRoot(std::filesystem::path(KAGI_SOURCE_DIR) / "tests" / "fixtures");
        AudioClipCache::Reset();  // clips a test loaded with no source alive are held until now
        StartEngine();
    }
    void TearDown() override {
        StopEngine();
        Resources::SetRoot(oldRoot_);
    }

    void StartEngine() {
        BackendOptions options;
        options.headless = true;
        backend_ = CreateBackend(options);
        // A failure returns from here before the null backend is dereferenced; during SetUp,
        // GoogleTest then skips the test body.
        ASSERT_NE(backend_, nullptr);
        engine_ = std::make_unique<Engine>(backend_->GetDevice());
    }
    void StopEngine() {
        // The engine was built on the backend's device, so it goes first. Resetting an empty
        // pointer does nothing, so this also works after a failed start.
        engine_.reset();
        backend_.reset();
    }

    World& world() { return engine_->GetWorld(); }
    // Activating the object is what awakes the source, so this call already adds a Volume row, and
    // a Play row too when playOnAwake is set and there is a clip. The world owns the source: the
    // reference must not be used after StopEngine.
    AudioSource& Speaker(const std::string& name, const std::string& clip, bool playOnAwake = false) {
        GameObject& object = world().CreateObject(name);
        object.SetActive(false);  // set fields before the source awakes
        auto& source = object.AddComponent<AudioSource>();
        source.playOnAwake = playOnAwake;
        if (!clip.empty()) source.clip.Set(clip);
        object.SetActive(true);
        return source;
    }
    // The records since the `from`-th, as comparable rows.
    std::vector<Row> Rows(std::size_t from = 0) const {
        // A `from` at or past the end gives an empty list. Rows(1) skips the Volume row that a
        // lone first Speaker leaves.
        std::vector<Row> rows;
        const auto records = backend_->GetDevice().audio->Records();
        for (std::size_t i = from; i < records.size(); ++i) {
            const AudioRecord& r = records[i];
            rows.emplace_back(r.op, r.frame, r.source, r.clip, r.volume, r.loop);
        }
        return rows;
    }
    std::size_t RecordCount() const { return backend_->GetDevice().audio->Records().size(); }

    // Declared before engine_ so that, members being destroyed in reverse, the engine still goes
    // first.
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;

private:
    std::filesystem::path oldRoot_;
};

TEST_F(AudioSourceTest, PlayOneShotStopAndVolumeReachTheDeviceInOrderWithTheirFrames) {
    AudioSource& music = Speaker("music", "audio/beep");
    music.loop = true;
    music.SetVolume(0.5f);
    auto tap = AudioClip::Load("audio/silence");
    ASSERT_NE(tap, nullptr);
    const int id = 0;  // the first source made on the device

    // The frame column follows the RunFrames calls: 2, then 2+1=3, 3+2=5 and 5+1=6. Calls made
    // before any frame has run are recorded in frame 0.
    engine_->RunFrames(2);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    engine_->RunFrames(1);
    // The one-shot's row carries 0.8 as passed, not multiplied by the source's 0.5; the source
    // volume reaches the device only in Volume rows.
    music.PlayOneShot(*tap, 0.8f);
    music.PlayOneShot(*tap);  // overlaps the first one-shot and the own clip
    EXPECT_TRUE(music.isPlaying());
    engine_->RunFrames(2);
    music.SetVolume(1.5f);  // clamped
    // Muting is recorded as volume 0, and unmuting sends the clamped 1.0 again, so 1.5 never
    // reaches the device.
    music.SetMute(true);
    music.SetMute(false);
    engine_->RunFrames(1);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    music.loop = false;
    music.Play();  // starts again from the beginning

    const std::vector<Row> expected{
        {Op::Volume, 0, id, "", 1.0f, false},  // made on Awake with the source volume
        {Op::Volume, 0, id, "", 0.5f, false},
        {Op::Play, 2, id, "beep", 1.0f, true},
        {Op::PlayOneShot, 3, id, "silence", 0.8f, false},
        {Op::PlayOneShot, 3, id, "silence", 1.0f, false},
        {Op::Volume, 5, id, "", 1.0f, false},
        {Op::Volume, 5, id, "", 0.0f, false},
        {Op::Volume, 5, id, "", 1.0f, false},
        {Op::Stop, 6, id, "", 1.0f, false},
        {Op::Play, 6, id, "beep", 1.0f, false},
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(AudioSourceTest, ChangingTheClipThenPlayingCutsTheOldClipOff) {
    AudioSource& effects = Speaker("effects", "audio/beep");
    effects.Play();
    effects.clip.Set("audio/silence");
    // The second Play gives no Stop row: a Play on the same source id is what replaces the old
    // clip.
    effects.Play();
    // Neither clearing the clip nor the Play after it adds a row, yet isPlaying turns false.
    effects.clip = {};
    effects.Play();  // no clip: silent
    EXPECT_FALSE(effects.isPlaying());
    const std::vector<Row> expected{
        {Op::Volume, 0, 0, "", 1.0f, false},
        {Op::Play, 0, 0, "beep", 1.0f, false},
        {Op::Play, 0, 0, "silence", 1.0f, false},
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(AudioSourceTest, ActiveSourcePlaysOnAwakeAndStopsWhenDeactivatedOrDestroyed) {
    AudioSource& ambient = Speaker("ambient", "audio/beep", /*playOnAwake=*/true);
    // Still takes device id 1 and records its volume, after the first speaker's Play because the
    // two awake in turn.
    Speaker("silent", "", /*playOnAwake=*/true);  // nothing to play
    EXPECT_TRUE(ambient.isPlaying());
    engine_->RunFrames(1);
    ambient.gameObject().SetActive(false);
    EXPECT_FALSE(ambient.isPlaying());
    engine_->RunFrames(1);
    // Plays again under id 0 with no new Volume row: deactivating stopped the device source but
    // did not replace it.
    ambient.gameObject().SetActive(true);
    EXPECT_TRUE(ambient.isPlaying());
    // The Stop is recorded at once, in frame 2, without another frame being run.
    world().Destroy(&ambient.gameObject());
    const std::vector<Row> expected{
        {Op::Volume, 0, 0, "", 1.0f, false}, {Op::Play, 0, 0, "beep", 1.0f, false}, {Op::Volume, 0, 1, "", 1.0f, false},
        {Op::Stop, 1, 0, "", 1.0f, false},   {Op::Play, 2, 0, "beep", 1.0f, false}, {Op::Stop, 2, 0, "", 1.0f, false},
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(AudioSourceTest, SceneDataSetsTheRegisteredFields) {
    // Lets the scene data's "AudioSource" type name be resolved to the component.
    RegisterEngineTypes();
    const nlohmann::json data = nlohmann::json::parse(R"({
        "name": "Speaker", "components": [
          { "type": "AudioSource", "clip": "audio/beep", "volume": 0.3, "loop": true,
            "playOnAwake": true, "mute": true } ] })");
    GameObject* object = SceneBuilder::Instantiate(world(), data, "speaker test");
    ASSERT_NE(object, nullptr);
    AudioSource* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Mute does not hold back playOnAwake: the source plays at volume 0, and unmuting below brings
    // out the 0.3 from the data.
    EXPECT_TRUE(source->isPlaying());
    const std::vector<Row> expected{
        {Op::Volume, 0, 0, "", 0.0f, false},
        {Op::Play, 0, 0, "beep", 1.0f, true},
    };
    EXPECT_EQ(Rows(), expected);
    source->SetMute(false);
    EXPECT_EQ(Rows(2), (std::vector<Row>{{Op::Volume, 0, 0, "", 0.3f, false}}));
}

TEST_F(AudioSourceTest, MissingOrUndecodableClipLogsAnErrorNamingTheFileOnce) {
    std::size_t from = Log::Count();
    EXPECT_EQ(AudioClip::Load("audio/no_such_sound"), nullptr);
    EXPECT_TRUE(Log::ContainsSince(from, "audio/no_such_sound.wav"));
    // The mark moves past the first error, so the check below sees only what the second load logs:
    // it still returns null, but silently.
    from = Log::Count();
    EXPECT_EQ(AudioClip::Load("audio/no_such_sound"), nullptr);
    EXPECT_FALSE(Log::ContainsSince(from, "no_such_sound"));

    from = Log::Count();
    EXPECT_EQ(AudioClip::Load("audio/broken"), nullptr);
    // The level is checked along with the text, so a mere warning naming the file would not pass.
    bool namedAsError = false;
    for (const LogLine& line : Log::LinesSince(from)) {
        if (line.level == LogLevel::Error && line.text.find("broken.wav") != std::string::npos) namedAsError = true;
    }
    EXPECT_TRUE(namedAsError);
}

TEST_F(AudioSourceTest, ClipsAreCachedByPathAndReloadedOnANewEngine) {
    auto first = AudioClip::Load("audio/beep");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClip::Load("audio/beep"), first);
    Speaker("before", "audio/beep").Play();
    EXPECT_EQ(Rows(1), (std::vector<Row>{{Op::Play, 0, 0, "beep", 1.0f, false}}));
    // Drops the test's own hold on the clip before its engine goes.
    first.reset();

    // A new engine on a new device: the clip handles of the old one mean nothing there.
    StopEngine();
    StartEngine();
    // Awakes with another clip and switches afterwards, so beep is first asked for on a source
    // already running on the new device. Id and frame are 0 again there.
    AudioSource& after = Speaker("after", "audio/silence");
    after.clip.Set("audio/beep");
    after.Play();
    EXPECT_EQ(Rows(1), (std::vector<Row>{{Op::Play, 0, 0, "beep", 1.0f, false}}));
}

TEST_F(AudioSourceTest, AClipLoadedWithoutADevicePlaysNothing) {
    StopEngine();
    auto orphan = AudioClip::Load("audio/beep");  // found, but loaded on no device
    ASSERT_NE(orphan, nullptr);
    StartEngine();
    AudioSource& source = Speaker("speaker", "");
    // Adds no row, although the clip is not null and the source is active: the one row expected is
    // the volume sent on Awake.
    source.PlayOneShot(*orphan);
    EXPECT_EQ(Rows(), (std::vector<Row>{{Op::Volume, 0, 0, "", 1.0f, false}}));
}

}  // namespace
}  // namespace kagi
