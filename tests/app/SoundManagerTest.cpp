// The sound manager cloned from its template: typed and named effects, the
// effect switch, music starts and the one-hundredth-per-frame volume fades.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ManagerFixture.h"
#include "app/SoundManager.h"
#include "data/SettingsCsv.h"

namespace kagi::test {
namespace {

using Op = AudioRecord::Op;

// SetUp leaves the prefab spawned, one frame run and the audio mark set, so Only() and
// AudioSinceMark() in a test body see just what happened after that.
class SoundManagerTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        Spawn("Prefabs/SoundManager");
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        Frame();  // the fades are started from game code inside running frames
        MarkAudio();
    }

    // Keeps the order of the records, so index i is the i-th record of that kind since the last
    // mark; moving a MarkAudio() call shifts the counts the tests compare.
    std::vector<AudioRecord> Only(Op op) const {
        std::vector<AudioRecord> out;
        for (const auto& r : AudioSinceMark()) {
            if (r.op == op) out.push_back(r);
        }
        return out;
    }

    // Starts music at `volume` and forgets the records it made.
    void MusicAt(float volume) {
        // A start writes Volume, Stop and Play records. With them dropped, the first Volume record
        // a fade test sees is the first step of the fade.
        sound->PlayMusicWithVolume("bgm_main", volume);
        MarkAudio();
    }

    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, TemplateLoadsCleanlyAndMakesThePersistentInstance) {
    // The streamed front() is evaluated only when the expectation fails, that is when the list
    // holds a line, so an empty list is never asked for its first element.
    EXPECT_TRUE(LogLines(LogLevel::Error).empty()) << LogLines(LogLevel::Error).front();
    EXPECT_TRUE(LogLines(LogLevel::Warning).empty()) << LogLines(LogLevel::Warning).front();
    EXPECT_TRUE(sound->gameObject().Persistent());
    ASSERT_EQ(sound->audioClips.size(), 4u);
    // The enum value is the index into audioClips, so the clips in the template have to stand in
    // the order of SoundType.
    EXPECT_EQ(sound->audioClips[static_cast<int>(SoundType::Select)]->name(), "se_select");

    GameObject& second = Spawn("Prefabs/SoundManager");
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(SoundManager::Instance(), sound);
}

TEST_F(SoundManagerTest, NamedEffectsOverlapWhileTypedEffectsRestart) {
    sound->PlaySound("riddle_tap");
    Frame();
    sound->PlaySound("riddle_tap");
    const auto shots = Only(Op::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "riddle_tap");
    EXPECT_EQ(shots[1].clip, "riddle_tap");
    EXPECT_TRUE(Only(Op::Play).empty()) << "a named effect leaves the source's own clip alone";
    EXPECT_FALSE(sound->SEAudioSource->clip);

    MarkAudio();
    sound->PlaySound(SoundType::Select);
    Frame();
    sound->PlaySound(SoundType::Select);
    const auto plays = Only(Op::Play);
    ASSERT_EQ(plays.size(), 2u) << "the second press starts the clip again on the same voice";
    EXPECT_EQ(plays[0].source, plays[1].source);
    EXPECT_EQ(plays[1].clip, "se_select");
    EXPECT_TRUE(Only(Op::PlayOneShot).empty());
}

TEST_F(SoundManagerTest, EffectSwitchOffSilencesBothEffectFormsButNotMusic) {
    SettingsCsv::GetCsv().Settings().SoundEffect = false;
    sound->PlaySound("riddle_tap");
    sound->PlaySound(SoundType::GetItem);
    EXPECT_TRUE(AudioSinceMark().empty());
    sound->PlayMusicWithVolume("bgm_title", 0.6f);
    const auto plays = Only(Op::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "bgm_title");
}

TEST_F(SoundManagerTest, MissingKeyWritesOneErrorLineAndPlaysNothing) {
    MarkLog();
    sound->PlaySound("no_such_clip");
    EXPECT_EQ(LogLines(LogLevel::Error), std::vector<std::string>{"AudioClip:no_such_clip"
                                                                  "が見つかりません"});
    EXPECT_TRUE(AudioSinceMark().empty());
    // No new log mark is set, so the 2 lines are the one for no_such_clip and one for this name.
    sound->PlaySound("Riddle_tap");
    EXPECT_EQ(LogLines(LogLevel::Error).size(), 2u) << "names compare case-sensitively";
}

TEST_F(SoundManagerTest, MusicSetsVolumeLoopsAndAlwaysRestarts) {
    sound->PlayMusicWithVolume("bgm_main", 0.7f);
    sound->PlayMusicWithVolume("bgm_main", 0.4f);
    const auto records = AudioSinceMark();
    std::vector<Op> ops;
    for (const auto& r : records) ops.push_back(r.op);
    // Two starts of the same track give two full groups of three: index 3 is the Volume of the
    // second start and index 5 its Play.
    EXPECT_EQ(ops, (std::vector<Op>{Op::Volume, Op::Stop, Op::Play, Op::Volume, Op::Stop, Op::Play}));
    EXPECT_FLOAT_EQ(records[3].volume, 0.4f);
    EXPECT_EQ(records[5].clip, "bgm_main");
    EXPECT_TRUE(records[5].loop);

    MarkAudio();
    MarkLog();
    // bgm_main is playing at this point, so an unknown name has to stop the old track too. Unlike
    // PlaySound, it writes no error line.
    sound->PlayMusicWithVolume("no_such_track", 0.5f);
    EXPECT_TRUE(Only(Op::Play).empty()) << "an unknown track leaves the music silent";
    EXPECT_FALSE(sound->BGMAudioSource->isPlaying());
    EXPECT_TRUE(LogLines(LogLevel::Error).empty());
}

TEST_F(SoundManagerTest, FallingFadeStepsOneHundredthPerFrameAndEndsExactly) {
    MusicAt(0.5f);
    const long long startFrame = world().FrameCount();
    // -1 means not finished yet. The loop below also gives up after 100 frames, so a fade that
    // never ends fails the test instead of hanging it.
    long long finishedFrame = -1;
    sound->SetMusicVolumeFade(0.2f, [&] { finishedFrame = world().FrameCount(); });
    EXPECT_NEAR(sound->MusicVolume(), 0.49f, 1e-6) << "the first step runs inside the call";
    while (finishedFrame < 0 && world().FrameCount() < startFrame + 100) Frame();

    const auto volumes = Only(Op::Volume);
    ASSERT_EQ(volumes.size(), 31u) << "30 steps from 0.49 to 0.20, then the exact target";
    // Step i sits at 0.49 - 0.01 * i on frame startFrame + i: i = 0 is 0.49, inside the call, and
    // i = 29 is 0.20. Repeated float steps drift, hence the tolerance.
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_NEAR(volumes[i].volume, 0.49f - 0.01f * static_cast<float>(i), 1e-5) << i;
        EXPECT_EQ(volumes[i].frame, startFrame + static_cast<long long>(i)) << "one step per frame";
    }
    // Compared without tolerance: the last record is the target itself, not the sum of 30 steps.
    EXPECT_EQ(volumes.back().volume, 0.2f);
    EXPECT_EQ(sound->MusicVolume(), 0.2f);
    EXPECT_EQ(finishedFrame, startFrame + 30);
}

TEST_F(SoundManagerTest, FadesThatStartAtTheirTargetFinishInsideTheCall) {
    struct Case {
        float from;
        float to;
    };
    // 0.705 to 0.70 is half a step of 0.01; the other two pairs start exactly on the target. No
    // Frame() runs here, so the exact value and the callback must both come from the call itself.
    for (const Case c : {Case{0.705f, 0.70f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        MusicAt(c.from);
        bool finished = false;
        sound->SetMusicVolumeFade(c.to, [&] { finished = true; });
        EXPECT_TRUE(finished) << c.from << " -> " << c.to;
        EXPECT_EQ(sound->MusicVolume(), c.to);
    }
}

TEST_F(SoundManagerTest, RisingFadeEndsAtFullVolume) {
    // A target of 1.5 ends at 1.0 and still calls onFinish. From 0.9 about 10 steps are needed, so
    // the cap of 30 frames leaves room.
    for (const float target : {1.0f, 1.5f}) {
        MusicAt(0.9f);
        bool finished = false;
        sound->SetMusicVolumeFade(target, [&] { finished = true; });
        for (int i = 0; i < 30 && !finished; ++i) Frame();
        EXPECT_TRUE(finished) << target;
        EXPECT_EQ(sound->MusicVolume(), 1.0f) << target;
    }
    MusicAt(0.3f);
    bool finished = false;
    sound->SetMusicVolumeFade(0.5f, [&] { finished = true; });
    EXPECT_NEAR(sound->MusicVolume(), 0.31f, 1e-6);
    for (int i = 0; i < 30 && !finished; ++i) Frame();
    EXPECT_TRUE(finished);
    EXPECT_EQ(sound->MusicVolume(), 0.5f);
}

TEST_F(SoundManagerTest, StopWithFadeReachesZeroThenStopsThenFinishes) {
    MusicAt(0.7f);
    const long long startFrame = world().FrameCount();
    std::vector<AudioRecord> seenAtFinish;
    long long finishedFrame = -1;
    sound->StopMusicWithFade([&] {
        // Copied inside the callback, so the last two records are what happened just before
        // onFinish and nothing later can slip in.
        seenAtFinish = AudioSinceMark();
        finishedFrame = world().FrameCount();
    });
    while (finishedFrame < 0 && world().FrameCount() < startFrame + 200) Frame();
    ASSERT_GE(seenAtFinish.size(), 2u);
    const AudioRecord& last = seenAtFinish.back();
    const AudioRecord& beforeLast = seenAtFinish[seenAtFinish.size() - 2];
    EXPECT_EQ(beforeLast.op, Op::Volume);
    EXPECT_EQ(beforeLast.volume, 0.0f);
    EXPECT_EQ(last.op, Op::Stop) << "the music stops after the volume reached 0 and before onFinish";
    // The first step, 0.69, falls on startFrame, so 0.00 is reached at startFrame + 69 and the
    // finish comes one frame later.
    EXPECT_EQ(finishedFrame, startFrame + 70);
    EXPECT_FALSE(sound->BGMAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, BuiltFadeRunsOnlyWhenStarted) {
    MusicAt(0.3f);
    Routine fade = sound->VolumeUpdate(0.0f);
    EXPECT_EQ(sound->MusicVolume(), 0.3f) << "building does not run the first step";
    world().StartRoutine(sound->gameObject(), std::move(fade));
    EXPECT_NEAR(sound->MusicVolume(), 0.29f, 1e-6);
    // From 0.3 the fade takes 30 steps and a closing frame; 40 frames run past its end.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(sound->MusicVolume(), 0.0f);
    EXPECT_TRUE(sound->BGMAudioSource->isPlaying()) << "a plain fade does not stop the music";
}

}  // namespace
}  // namespace kagi::test
