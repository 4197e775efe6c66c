/*
 * Finds files saved again by comparing write times on a timer. Start records the times to compare
 * with; Advance gathers game time and hands over to Poll, which stores a changed time as it
 * reports it, so one save is told once.
 */
#include "scenes/StageWatch.h"

#include <memory>
#include <vector>

#include "engine/ui/Texture.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

// A file whose time can't be read gets the default time instead of an exception, so its vanishing
// counts as a change, and so does its return.
fs::file_time_type TimeOf(const fs::path& file) {
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(file, ec);
    return ec ? fs::file_time_type{} : time;
}

}  // namespace

void StageWatch::Start(const fs::path& stageFile) {
    stageFile_ = stageFile;
    stageTime_ = TimeOf(stageFile);
    pictureTimes_.clear();
    for (const std::shared_ptr<Texture>& texture : Texture::Loaded())
        pictureTimes_[texture->File()] = TimeOf(texture->File());
    sincePoll_ = 0.0f;
}

StageWatch::Change StageWatch::Advance(float seconds) {
    sincePoll_ += seconds;
    if (sincePoll_ < POLL_SECONDS) return Change::None;
    // Drops the excess over POLL_SECONDS: frames of 0.1 s poll on every third one, and one long
    // frame polls once.
    sincePoll_ = 0.0f;
    return Poll();
}

StageWatch::Change StageWatch::Poll() {
    bool pictures = false;
    for (const std::shared_ptr<Texture>& texture : Texture::Loaded()) {
        const fs::file_time_type time = TimeOf(texture->File());
        auto [seen, added] = pictureTimes_.try_emplace(texture->File(), time);
        if (added || seen->second == time) continue;
        seen->second = time;
        texture->FileChanged();
        pictures = true;
    }
    if (!stageFile_.empty()) {
        const fs::file_time_type time = TimeOf(stageFile_);
        if (time != stageTime_) {
            stageTime_ = time;
            return Change::Stage;
        }
    }
    return pictures ? Change::Pictures : Change::None;
}

}  // namespace kagi
