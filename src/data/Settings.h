#pragma once
// One row of the settings table (the game uses the first row): the sound
// settings and the text speed the player changes. A saved file written
// before a column existed loads with that column's default.

#include <optional>
#include <string>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"
#include "data/TextSpeed.h"
#include "engine/device/Device.h"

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
    /// Column "LastView": scene path of the main view the player was on,
    /// where Continue resumes; empty for none (a new game clears it).
    std::string LastView;
    /// Column "PlayTime": seconds of game time played in this game (a new
    /// game clears it).
    float PlayTime = 0.0f;
    /// Column "HintsSeen": the hints shown in this game, one entry each: the
    /// event id for its first hint, the id and HINT_ANSWER_SUFFIX for its
    /// second (a new game clears it).
    std::vector<std::string> HintsSeen;
    /// Column "WindowPlace": where the desktop window was when the game last
    /// ended as a window, "x y w h" in points; empty (the default) opens it
    /// at its default place. Read through Place().
    std::string WindowPlace;

    /// Suffix of a HintsSeen entry that stands for an event's second hint.
    static constexpr const char* HINT_ANSWER_SUFFIX = ":2";

    /// WindowPlace read: nullopt when empty or not four whole numbers.
    std::optional<kagi::WindowPlace> Place() const;
    /// Stores `place` in WindowPlace.
    void SetPlace(const kagi::WindowPlace& place);

    /// Adds `entry` to HintsSeen unless it is there; true when it was added.
    bool AddHintSeen(const std::string& entry);
    /// Clears what belongs to one game: LastView, PlayTime and HintsSeen.
    void ClearGame();

    /// The text speed; Normal for a name that is none of the three.
    kagi::TextSpeed Speed() const;
    /// Stores `speed` as its name in TextSpeed.
    void SetSpeed(kagi::TextSpeed speed);

    /// Replaces a MusicVolume that is not a number from 0 to 1 (NaN,
    /// infinite, negative, too loud), a TextSpeed that names no speed and a
    /// PlayTime that is negative or not finite by their defaults, with a warning naming `origin`; such a value is never
    /// used or saved back.
    void ReplaceOutOfRange(const std::string& origin);

    /// The columns besides Id.
    static std::vector<CsvColumn<Settings>> Columns();
};

}  // namespace kagi
