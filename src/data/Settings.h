#pragma once
// One row of the settings table (the game uses the first row): the sound
// settings and the text speed the player changes. A saved file written
// before a column existed loads with that column's default.

#include <string>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"
#include "data/TextSpeed.h"

namespace kagi {

class Settings : public CsvRecord<Settings> {
public:
    /// Column "SoundEffect": sound effects play only when true.
    bool SoundEffect = true;
    /// Column "MusicVolume": music volume level, 0 (silent) to 1 (full).
    float MusicVolume = 1.0f;
    /// Column "TextSpeed": the name of a kagi::TextSpeed ("Normal", "Fast",
    /// "Instant"); read through Speed().
    std::string TextSpeed = "Normal";

    /// The text speed; Normal for a name that is none of the three.
    kagi::TextSpeed Speed() const;
    /// Stores `speed` as its name in TextSpeed.
    void SetSpeed(kagi::TextSpeed speed);

    /// Replaces a MusicVolume that is not a number from 0 to 1 (NaN,
    /// infinite, negative, too loud) and a TextSpeed that names no speed by
    /// their defaults, with a warning naming `origin`; such a value is never
    /// used or saved back.
    void ReplaceOutOfRange(const std::string& origin);

    /// The columns besides Id.
    static std::vector<CsvColumn<Settings>> Columns();
};

}  // namespace kagi
