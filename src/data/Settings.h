#pragma once
// One row of the settings table (the game uses the first row): the sound
// settings the player changes.

#include <string>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"

namespace kagi {

class Settings : public CsvRecord<Settings> {
public:
    /// Column "SoundEffect": sound effects play only when true.
    bool SoundEffect = true;
    /// Column "MusicVolume": music volume level, 0 (silent) to 1 (full).
    float MusicVolume = 1.0f;

    /// Replaces a MusicVolume that is not a number from 0 to 1 (NaN,
    /// infinite, negative, too loud) by the default, with a warning naming
    /// `origin`; such a value is never used or saved back.
    void ReplaceOutOfRange(const std::string& origin);

    /// The columns besides Id.
    static std::vector<CsvColumn<Settings>> Columns();
};

}  // namespace kagi
