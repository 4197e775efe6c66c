#pragma once
// Chooses the text a table loads from, and recovers from a damaged saved
// file:
//   1. the saved file "<data folder>/<name>", if present and sound;
//   2. if it is damaged (unreadable, empty, NUL byte, invalid UTF-8, a number
//      that does not parse): an error is logged, the file is moved aside as
//      "<name>.corrupt" (never overwritten), and "<name>.bak" is loaded if it
//      is sound — it is then written back as "<name>";
//   3. else the shipped text asset "Data/<name>".

#include <functional>
#include <string>
#include <string_view>

namespace kagi {

/// Where a table's records came from.
enum class CsvOrigin { Saved, Backup, Shipped, None };

class CsvSource {
public:
    /// Parses `text` into the table; `origin` names it in messages. With
    /// `strict` a damaged text is refused (false, table left empty); without
    /// it damaged lines are logged and skipped, and only an empty text is
    /// refused.
    using Parser = std::function<bool(std::string_view text, const std::string& origin, bool strict)>;

    /// Loads the table `name` through `parse` from the first sound source
    /// (see above); None (an error logged) when no source could be used.
    static CsvOrigin Load(std::string_view name, const Parser& parse);

    /// Resource path of the shipped text of table `name` ("Data/<name>").
    static std::string ShippedPath(std::string_view name);
};

}  // namespace kagi
