#include "data/SettingsCsv.h"

#include "data/CsvCache.h"
#include "engine/log/Log.h"

namespace kagi {

SettingsCsv::SettingsCsv() {
    FileName = "Settings";
    Load();
    // Files from before a column was added load with its default; saves write it.
    AddMissingColumns();
}

SettingsCsv& SettingsCsv::GetCsv() { return CsvCache::GetCsv<SettingsCsv>(); }

kagi::Settings& SettingsCsv::Settings() {
    if (Masters.empty()) {
        Log::Warning("SettingsCsv: the table " + FileName + " has no row; using the default settings");
        kagi::Settings defaults;
        defaults.Id = "1";
        Add(std::move(defaults));
    }
    // front needs a row, which the block above provides.
    return Masters.front();
}

}  // namespace kagi
