// Saved tables that do not agree with the stage or with each other, each
// played by the real game from the title: Continue, the items in the bar,
// the hint button (its hint must be that of the first event of the shipped
// table not done), then the rest of the playthrough to the ending and a new
// game. The state is the one the cabinet's section leaves (the box and the
// silver key held, the box's keyhole next), changed in one way per case:
//  - the item table lost: deleted, emptied, missing with a sound backup,
//    missing with a backup one save behind (the items the done events gave
//    and did not use are given back, with a warning), or holding items the
//    stage does not have (dropped, the old file kept as Item.old.1);
//  - the event table of an older version of the stage: rows added since,
//    removed since, renamed, reordered, repeated (carried over by id, the
//    old file kept as Event.old.1 when rows are dropped).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PlaySections.h"

namespace kagi::test {
namespace {

constexpr const char* CABINET = "# The cabinet:";
constexpr const char* HELD = "[\"i1002\",\"i1013\",\"i1011\"]";
constexpr const char* NEXT_EVENT = "e1022";
const std::string ITEM_HEADER = "\xEF\xBB\xBFId,Name,State";

struct Case {
    const char* name;
    /// Makes the saved event text from the one play left.
    std::string (*event)(const std::string& played);
    /// The Item file: nullopt absent; "@played", "@behind" the one play left there.
    std::optional<std::string> item;
    std::optional<std::string> itemBackup;
    std::vector<std::string> warnings;
    std::vector<std::string> keptAside;  ///< files that must be there afterwards
};

std::string Same(const std::string& played) { return played; }

// Rows of a saved event text, and the text again from them.
std::vector<std::string> EventLines(const std::string& text) { return Lines(text); }
std::string EventText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}
// The line of the row `id`.
std::size_t RowAt(const std::vector<std::string>& lines, const std::string& id) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&id](const std::string& l) { return l.starts_with(id + ","); });
    return static_cast<std::size_t>(it - lines.begin());
}
std::string WithoutRowsAddedSince(const std::string& played) {
    auto lines = EventLines(played);
    for (const char* id : {"e1037", "e1014", "e1040"}) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(RowAt(lines, id)));
    return EventText(lines);
}
std::string WithStaleRow(const std::string& played) {
    auto lines = EventLines(played);
    lines.insert(lines.begin() + 2, "e0999,True,True,False");
    return EventText(lines);
}
std::string Renamed(const std::string& played) {
    std::string text = played;
    text.replace(text.find("e1040,"), 6, "e1040old,");
    return text;
}
std::string Reordered(const std::string& played) {
    auto lines = EventLines(played);
    std::reverse(lines.begin() + 1, lines.end());
    return EventText(lines);
}
std::string Repeated(const std::string& played) {
    auto lines = EventLines(played);
    for (const char* id : {"e1001", "e1040"}) {
        const std::size_t at = RowAt(lines, id);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
    }
    return EventText(lines);
}

const char* const LOST = "the item table lacks i1002, i1013, i1011";
const Case CASES[] = {
    {"ItemTableDeleted", Same, std::nullopt, std::nullopt, {LOST}, {}},
    {"ItemTableEmptied", Same, ITEM_HEADER, std::nullopt, {LOST}, {}},
    {"ItemTableMissingWithItsBackup", Same, std::nullopt, "@played", {"Item is missing; its backup"}, {}},
    {"ItemTableMissingWithABackupASaveBehind", Same, std::nullopt, "@behind",
     {"Item is missing; its backup", "the item table lacks i1011"}, {}},
    {"UnknownAndUnsafeItems", Same, "@played\ni9999,謎,0\n../../x,x,0", std::nullopt,
     {"items the stage does not have (i9999, ../../x)"}, {"Item.old.1"}},
    {"EventRowsAddedSince", WithoutRowsAddedSince, "@played", std::nullopt, {}, {}},
    {"EventRowRemovedSince", WithStaleRow, "@played", std::nullopt, {"the stage has no events e0999"}, {"Event.old.1"}},
    {"EventRowRenamed", Renamed, "@played", std::nullopt, {"the stage has no events e1040old"}, {"Event.old.1"}},
    {"EventRowsReordered", Reordered, "@played", std::nullopt, {}, {}},
    {"EventRowsRepeated", Repeated, "@played", std::nullopt, {"rows twice: e1001, e1040"}, {"Event.old.1"}},
};

std::string ItemText(const std::string& spec, const Saved& played, const Saved& behind) {
    if (spec.starts_with("@played")) return played.item + spec.substr(7);
    if (spec.starts_with("@behind")) return behind.item + spec.substr(7);
    return spec;
}

class SavedShapes : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        const Play play = Play::Read();
        TempFolder scripts;
        for (std::size_t k = 0; k < play.sections.size(); ++k) {
            if (play.sections[k].lines.front().starts_with(CABINET)) cabinet_ = k;
        }
        ASSERT_GT(cabinet_, 0u);
        for (std::size_t last : {cabinet_ - 1, cabinet_}) {
            ShmFolder data;
            std::vector<std::string> lines = play.start;
            for (std::size_t k = 0; k <= last; ++k) Append(lines, play.sections[k].lines);
            PlayScript(data.path(), scripts.path(), lines, "the play to the cabinet");
            (last == cabinet_ ? played_ : behind_) = Saved::In(data.path());
        }
    }

    static inline std::size_t cabinet_ = 0;
    static inline Saved played_, behind_;
};

TEST_P(SavedShapes, TheGameShowsTheNextHintAndPlaysOnToTheEnd) {
    const Case& shape = GetParam();
    ASSERT_FALSE(played_.event.empty());
    const Play play = Play::Read();
    ShmFolder data;
    TempFolder scripts;
    const fs::path saves = data.path() / "kagi";
    fs::create_directories(saves);
    WriteFile(saves / "Event", shape.event(played_.event));
    if (shape.item) WriteFile(saves / "Item", ItemText(*shape.item, played_, behind_));
    if (shape.itemBackup) WriteFile(saves / "Item.bak", ItemText(*shape.itemBackup, played_, behind_));

    std::vector<std::string> lines = play.From(cabinet_ + 1, true);
    std::vector<std::string> checks{"expect ItemsView.ItemIds == " + std::string(HELD)};
    Append(checks, Lines(ReadFileText(kScripts / "hint_watch_video.txt")));
    const std::size_t entered = Lines(ReadFileText(kScripts / "continue_game.txt")).size();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(entered), checks.begin(), checks.end());
    const RunResult r = PlayScript(data.path(), scripts.path(), lines, shape.name, shape.warnings);
    const auto shown = Printed(r.output, "Popup:Popup.MessageText.text");
    ASSERT_FALSE(shown.empty()) << r.output;
    EXPECT_EQ(shown.front(), Hints().at(NEXT_EVENT));
    for (const std::string& name : shape.keptAside) {
        EXPECT_TRUE(fs::exists(saves / name)) << name;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(saves, ec)) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedShapes, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kagi::test
