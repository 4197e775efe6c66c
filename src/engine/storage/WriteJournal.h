#pragma once
// The journal that makes a write of several files one step
// (Storage::WriteTogether): the new bytes of every file, in one file of the
// data folder, written crash-safely before any of the files. Once it is in
// place the write is decided: the next start writes the files from it
// (Storage::FinishInterruptedWrite) if the process died before they were all
// written; without it the files are as they were before the write.
//
// Format (binary-safe, every count a decimal byte count):
//   "kagi-journal 1\n"
//   then per file: "file <name> <keep|skip> <size>\n" <size bytes> "\n"
//   then "end <number of files>\n"
// Anything else (a line cut short, a count that does not match, bytes after
// the end) makes the journal unsound: it is not used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Storage.h"

namespace kagi {

class WriteJournal {
public:
    /// Name of the journal in the data folder.
    static constexpr std::string_view NAME = "Journal";

    /// The journal text of `files`.
    static std::string Encode(const std::vector<FileWrite>& files);
    /// The files a journal text holds, in order; nullopt when it is unsound.
    static std::optional<std::vector<FileWrite>> Decode(std::string_view text);
};

}  // namespace kagi
