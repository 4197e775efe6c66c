#pragma once
// The settings table (file "Settings"): the game reads and changes its
// first row only.

#include "data/CsvBase.h"
#include "data/Settings.h"

namespace kagi {

class SettingsCsv : public CsvBase<kagi::Settings> {
public:
    /// Loads the table "Settings"; a column its file lacks keeps its default
    /// and is written by the next save.
    SettingsCsv();

    /// The shared table, loaded on first use.
    static SettingsCsv& GetCsv();

    /// The first row. On an empty table a default row (Id "1", sound effects
    /// on, music volume 1) is appended first, with a warning, so that changes
    /// to it are kept and saved like any other row; nothing is saved here.
    kagi::Settings& Settings();
};

}  // namespace kagi
