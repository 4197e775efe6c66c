/*
 * Declares the two sound columns and puts an unusable MusicVolume back to its default.
 */
#include "data/Settings.h"

#include <cmath>

#include "engine/log/Log.h"

namespace kagi {

void Settings::ReplaceOutOfRange(const std::string& origin) {
    // Both ends are valid: 0 and 1 are kept.
    if (std::isfinite(MusicVolume) && MusicVolume >= 0.0f && MusicVolume <= 1.0f) return;
    std::string shown;
    CsvText::Write(shown, MusicVolume);
    // A fresh record supplies the default, so the number is not repeated here.
    const float fallback = Settings().MusicVolume;
    Log::Warning(origin + ": row " + Id + ": MusicVolume " + shown + " is not from 0 to 1; the default is used");
    MusicVolume = fallback;
}

std::vector<CsvColumn<Settings>> Settings::Columns() {
    return {
        Column("SoundEffect", &Settings::SoundEffect),
        Column("MusicVolume", &Settings::MusicVolume),
    };
}

}  // namespace kagi
