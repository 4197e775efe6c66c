#pragma once
// Names and messages shared by the tables' loading: where a table's saved
// file and shipped text are, and how a damaged value is shown in the log.
// The strict reading of saved files and their recovery is in CsvBase.

#include <cstddef>
#include <string>
#include <string_view>

#include "data/CsvColumn.h"

namespace kagi {

/// Where rows lost to damage of a saved file may come from: the player's
/// items come only from their backup, never from the shipped text.
enum class CsvRecovery { BackupOrShipped, BackupOnly };

/// Whether a table reads its saved file at all: the hint table is the
/// shipped text only, whatever the data folder holds.
enum class CsvSaved { Read, Ignore };

/// Whether a table's shipped text must be there: a table that only ever
/// holds what play wrote starts empty without one.
enum class CsvShipped { Required, Optional };

class CsvSource {
public:
    /// Resource path of the shipped text of table `name` ("Data/<name>").
    static std::string ShippedPath(std::string_view name);
    /// Path of the saved file `name` in the data folder, for messages.
    static std::string SavedPath(std::string_view name);
    /// "number", "truth value (True or False)", ... for a column kind.
    static const char* KindName(CsvKind kind);
};

}  // namespace kagi
