/*
 * Converts between the plain text and numbers stored in a settings row and the typed values the
 * game uses. The readers tolerate bad text by giving a fallback or nullopt and leave the row
 * alone; ReplaceOutOfRange is what corrects the stored fields.
 */
#include "data/Settings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/log/Log.h"

namespace kagi {

kagi::TextSpeed Settings::Speed() const {
    kagi::TextSpeed speed = kagi::TextSpeed::Normal;
    // The fallback is named again so the result does not depend on what a failed lookup leaves in
    // speed.
    return EnumFromName(TextSpeed, speed) ? speed : kagi::TextSpeed::Normal;
}

void Settings::SetSpeed(kagi::TextSpeed speed) { TextSpeed = EnumName(speed); }

bool Settings::AddHintSeen(const std::string& entry) {
    if (std::find(HintsSeen.begin(), HintsSeen.end(), entry) != HintsSeen.end()) return false;
    HintsSeen.push_back(entry);
    return true;
}

std::optional<kagi::WindowPlace> Settings::Place() const {
    kagi::WindowPlace place;
    std::istringstream in(WindowPlace);
    if (!(in >> place.x >> place.y >> place.w >> place.h)) return std::nullopt;
    std::string rest;
    // Text after the fourth number, as in "0 0 800 600 7", makes the whole place invalid.
    if (in >> rest) return std::nullopt;
    return place;
}

void Settings::SetPlace(const kagi::WindowPlace& place) {
    WindowPlace = std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.w) + " " +
                  std::to_string(place.h);
}

void Settings::ClearGame() {
    LastView.clear();
    PlayTime = 0.0f;
    HintsSeen.clear();
}

void Settings::ReplaceOutOfRange(const std::string& origin) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(PlayTime) || PlayTime < 0.0f) {
        std::string shown;
        CsvText::Write(shown, PlayTime);
        Log::Warning(origin + ": row " + Id + ": PlayTime " + shown + " is not a time; 0 is used");
        PlayTime = 0.0f;
    }
    kagi::TextSpeed speed;
    if (!EnumFromName(TextSpeed, speed)) {
        Log::Warning(origin + ": row " + Id + ": TextSpeed \"" + TextSpeed + "\" is none of Normal, Fast, Instant; " +
                     "Normal is used");
        // A fresh row supplies the default, which keeps it defined only in the class.
        TextSpeed = Settings().TextSpeed;
    }
    // This check returns early for a good volume, so a check for another field must go above it,
    // or it would run only when the volume is bad.
    if (std::isfinite(MusicVolume) && MusicVolume >= 0.0f && MusicVolume <= 1.0f) return;
    std::string shown;
    CsvText::Write(shown, MusicVolume);
    const float fallback = Settings().MusicVolume;
    Log::Warning(origin + ": row " + Id + ": MusicVolume " + shown + " is not from 0 to 1; the default is used");
    MusicVolume = fallback;
}

std::vector<CsvColumn<Settings>> Settings::Columns() {
    return {
        Column("SoundEffect", &Settings::SoundEffect), Column("MusicVolume", &Settings::MusicVolume),
        Column("TextSpeed", &Settings::TextSpeed),     Column("LastView", &Settings::LastView),
        Column("PlayTime", &Settings::PlayTime),       Column("HintsSeen", &Settings::HintsSeen),
        Column("WindowPlace", &Settings::WindowPlace),
    };
}

}  // namespace kagi
