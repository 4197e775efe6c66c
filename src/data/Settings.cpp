#include "data/Settings.h"

namespace kagi {

std::vector<CsvColumn<Settings>> Settings::Columns() {
    return {
        Column("SoundEffect", &Settings::SoundEffect),
        Column("MusicVolume", &Settings::MusicVolume),
    };
}

}  // namespace kagi
