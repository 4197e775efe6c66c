#pragma once
// Watches, for the author at work, the stage file and the pictures the game
// has loaded: every POLL_SECONDS of game time it compares their files'
// times with those it saw before. A picture saved again is released from
// the renderer (Texture::FileChanged), so its next draw decodes the new file;
// a stage file saved again is told to the caller, who reads it.
//
//   watch.Start(StageAssets::CurrentFile());
//   if (watch.Advance(world().DeltaTime()) == StageWatch::Change::Stage) ...

#include <filesystem>
#include <map>

namespace kagi {

class StageWatch {
public:
    static constexpr float POLL_SECONDS = 0.25f;  ///< game time between two looks at the files

    /// What a poll found.
    enum class Change { None, Pictures, Stage };

    /// Takes the times of `stageFile` and of every picture loaded so far as the ones seen.
    void Start(const std::filesystem::path& stageFile);
    /// Lets `seconds` of game time pass; at a poll, releases every picture
    /// whose file changed and returns Stage when the stage file changed (it
    /// is then taken as seen), Pictures when only pictures did, else None.
    /// A picture loaded since the last poll is taken as seen.
    Change Advance(float seconds);

private:
    Change Poll();

    std::filesystem::path stageFile_;
    std::filesystem::file_time_type stageTime_{};
    std::map<std::filesystem::path, std::filesystem::file_time_type> pictureTimes_;
    float sincePoll_ = 0.0f;  ///< seconds of game time since the last poll
};

}  // namespace kagi
