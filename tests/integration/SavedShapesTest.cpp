// Saved tables that do not agree with the stage or with each other, each
// played by the real game from the title: Continue, the items in the bar,
// the hint button (its hint must be that of the first event of the shipped
// table not done), then the rest of the playthrough to the ending and a new
// game. The state is the one the cabinet's section leaves (the box and the
// silver key held, the box's keyhole next), or the silver key's (the box
// opened: its script took it), changed in one way per case:
//  - the item table lost: deleted, emptied, missing with a sound backup,
//    missing with a backup one save behind (the items the done events gave
//    and did not use are given back, with a warning), or holding items the
//    stage does not have (dropped, the old file kept as Item.old.1);
//  - the event table of an older version of the stage: rows added since,
//    removed since, renamed, reordered, repeated (carried over by id, the
//    old file kept as Event.old.1 when rows are dropped).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
    const char* after = CABINET;    ///< the section whose state is changed
    const char* held = HELD;        ///< the items in the bar after Continue
    const char* next = NEXT_EVENT;  ///< the event whose hint the button shows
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
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&id](const std::string& l) { return l.starts_with(id + ","); });
    return static_cast<std::size_t>(it - lines.begin());
}
std::string WithoutRowsAddedSince(const std::string& played) {
    auto lines = EventLines(played);
    for (const char* id : {"e1037", "e1014", "e1040"})
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(RowAt(lines, id)));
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
constexpr const char* SILVER_KEY = "# The silver key";
const Case CASES[] = {
    // After the box was opened: the box went with it (its script says so), the key too, the pen stays.
    {"ItemTableEmptiedAfterTheBoxWasOpened",
     SILVER_KEY,
     "[\"i1002\",\"i1014\"]",
     "e1023",
     Same,
     ITEM_HEADER,
     std::nullopt,
     {"the item table lacks i1002, i1014"},
     {}},
    {"ItemTableDeleted", CABINET, HELD, NEXT_EVENT, Same, std::nullopt, std::nullopt, {LOST}, {}},
    {"ItemTableEmptied", CABINET, HELD, NEXT_EVENT, Same, ITEM_HEADER, std::nullopt, {LOST}, {}},
    {"ItemTableMissingWithItsBackup",
     CABINET,
     HELD,
     NEXT_EVENT,
     Same,
     std::nullopt,
     "@played",
     {"Item is missing; its backup"},
     {}},
    {"ItemTableMissingWithABackupASaveBehind",
     CABINET,
     HELD,
     NEXT_EVENT,
     Same,
     std::nullopt,
     "@behind",
     {"Item is missing; its backup", "the item table lacks i1011"},
     {}},
    {"UnknownAndUnsafeItems",
     CABINET,
     HELD,
     NEXT_EVENT,
     Same,
     "@played\ni9999,謎,0\n../../x,x,0",
     std::nullopt,
     {"items the stage does not have (i9999, ../../x)"},
     {"Item.old.1"}},
    {"EventRowsAddedSince", CABINET, HELD, NEXT_EVENT, WithoutRowsAddedSince, "@played", std::nullopt, {}, {}},
    {"EventRowRemovedSince",
     CABINET,
     HELD,
     NEXT_EVENT,
     WithStaleRow,
     "@played",
     std::nullopt,
     {"the stage has no events e0999"},
     {"Event.old.1"}},
    {"EventRowRenamed",
     CABINET,
     HELD,
     NEXT_EVENT,
     Renamed,
     "@played",
     std::nullopt,
     {"the stage has no events e1040old"},
     {"Event.old.1"}},
    {"EventRowsReordered", CABINET, HELD, NEXT_EVENT, Reordered, "@played", std::nullopt, {}, {}},
    {"EventRowsRepeated",
     CABINET,
     HELD,
     NEXT_EVENT,
     Repeated,
     "@played",
     std::nullopt,
     {"rows twice: e1001, e1040"},
     {"Event.old.1"}},
};

std::string ItemText(const std::string& shape, const Saved& played, const Saved& behind) {
    if (shape.starts_with("@played")) return played.item + shape.substr(7);
    if (shape.starts_with("@behind")) return behind.item + shape.substr(7);
    return shape;
}

class SavedShapes : public ::testing::TestWithParam<Case> {
protected:
    // The section starting with `prefix`, and the tables play leaves after it and after the one before.
    struct State {
        std::size_t section = 0;
        Saved played, behind;
    };
    static const State& After(const std::string& prefix) {
        static std::map<std::string, State> states;
        if (auto it = states.find(prefix); it != states.end()) return it->second;
        const Play play = Play::Read();
        TempFolder scripts;
        State state;
        for (std::size_t k = 0; k < play.sections.size(); ++k) {
            if (play.sections[k].lines.front().starts_with(prefix)) state.section = k;
        }
        EXPECT_GT(state.section, 0u) << prefix;
        for (std::size_t last : {state.section - 1, state.section}) {
            ShmFolder data;
            std::vector<std::string> lines = play.start;
            for (std::size_t k = 0; k <= last; ++k) Append(lines, play.sections[k].lines);
            PlayScript(data.path(), scripts.path(), lines, "the play to " + prefix);
            (last == state.section ? state.played : state.behind) = Saved::In(data.path());
        }
        return states.emplace(prefix, std::move(state)).first->second;
    }
};

TEST_P(SavedShapes, TheGameShowsTheNextHintAndPlaysOnToTheEnd) {
    const Case& shape = GetParam();
    const State& state = After(shape.after);
    const Saved& played = state.played;
    const Saved& behind = state.behind;
    ASSERT_FALSE(played.event.empty());
    const Play play = Play::Read();
    ShmFolder data;
    TempFolder scripts;
    const fs::path saves = data.path() / "kagi";
    fs::create_directories(saves);
    WriteFile(saves / "Event", shape.event(played.event));
    if (shape.item) WriteFile(saves / "Item", ItemText(*shape.item, played, behind));
    if (shape.itemBackup) WriteFile(saves / "Item.bak", ItemText(*shape.itemBackup, played, behind));

    std::vector<std::string> lines = play.From(state.section + 1, true);
    std::vector<std::string> checks{"expect ItemsView.ItemIds == " + std::string(shape.held)};
    Append(checks, Lines(ReadFileText(kScripts / "hint_watch_video.txt")));
    const std::size_t entered = Lines(ReadFileText(kScripts / "continue_game.txt")).size();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(entered), checks.begin(), checks.end());
    const RunResult r = PlayScript(data.path(), scripts.path(), lines, shape.name, shape.warnings);
    const auto shown = Printed(r.output, "Popup:Popup.MessageText.text");
    ASSERT_FALSE(shown.empty()) << r.output;
    EXPECT_EQ(shown.front(), Hints().at(shape.next));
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
