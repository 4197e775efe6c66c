// The four game tables: their files, the event operations, a new game,
// the settings row and the shared cache.
#include <gtest/gtest.h>

#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "data/TableFixture.h"

namespace kagi::test {
namespace {

// Runs the four CSV tables against real files in a private data folder. A test plants the shipped
// or saved text first, because the first GetCsv loads the table and later calls hand back that
// same object; to load again it has to go through CsvCache::Reset. What a save produced is
// compared byte for byte through ReadSaved, which flushes queued writes before it reads. Tests
// that care how often the disk is written call CountSaves beforehand, and it counts in a member of
// the fixture.
class GameTables : public TableFixture {
protected:
    // Counts the saves that reach the disk (each opens one temporary file).
    void CountSaves() {
        saves_ = 0;
        Storage::SetFaultInjector([this](WriteStep step) {
            // A save passes through several steps, so counting just the opening one gives one
            // count per file written. Returning false injects no fault and lets the write go on.
            if (step == WriteStep::Open) ++saves_;
            return false;
        });
    }
    int saves_ = 0;
};

TEST_F(GameTables, EventQueries) {
    UseShippedText(
        "Event", "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,False,False,False\ne2,False,False,False\ne3,False,False,False");
    // Same ids as the shipped text, so the rows load without being reshaped; the one difference is
    // that e2 is done.
    WriteSaved("Event",
               BOM +
                   "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,False,False,False\ne2,True,False,False\ne3,False,False,False");
    EventCsv& events = EventCsv::GetCsv();
    EXPECT_FALSE(events.IsDone("e1"));
    EXPECT_TRUE(events.IsDone("e2"));
    // An unknown id counts as not done, and GetEvent answers null for it, so callers must check
    // the pointer.
    EXPECT_FALSE(events.IsDone("nope"));
    EXPECT_EQ(events.GetEvent("nope"), nullptr);
    EXPECT_TRUE(events.IsHasData());
    ASSERT_NE(events.GetNotYetEvent(), nullptr);
    EXPECT_EQ(events.GetNotYetEvent()->Id, "e1");

    events.GetEvent("e1")->IsDone = true;
    // GetEvent points into the table itself, so the change shows at once. The search goes in table
    // order and skips done rows: with e1 and e2 done it stops at e3, and with e3 done too it gives
    // null.
    EXPECT_EQ(events.GetNotYetEvent()->Id, "e3");
    events.GetEvent("e3")->IsDone = true;
    EXPECT_EQ(events.GetNotYetEvent(), nullptr);
}

TEST_F(GameTables, ShippedEventsHaveNoProgress) {
    EventCsv& events = EventCsv::GetCsv();
    // The data folder starts empty, so the rows come from the shipped text alone.
    EXPECT_FALSE(events.IsHasData());
    ASSERT_NE(events.GetNotYetEvent(), nullptr);
    EXPECT_EQ(events.GetNotYetEvent()->Id, events.All().front().Id);
}

TEST_F(GameTables, DoneMarksAndSavesEachTime) {
    EventCsv& events = EventCsv::GetCsv();
    // A copy, because the id is needed after the cache is reset, when references into the first
    // table must no longer be used.
    const std::string id = events.All()[1].Id;
    CountSaves();
    events.Done(id);
    events.Done(id);
    Storage::Flush();  // Done queues its save
    // Two calls with four files each make 8. The second call finds the event already done and
    // still writes all four.
    EXPECT_EQ(saves_, 2 * 4) << "each Done saves the progress: the journal, Event, Item and KeptState";
    EXPECT_TRUE(events.IsDone(id));
    const std::size_t rows = events.All().size();

    CsvCache::Reset();
    EventCsv& reloaded = EventCsv::GetCsv();
    EXPECT_EQ(reloaded.All().size(), rows);
    int done = 0;
    for (const Event& event : reloaded.All()) done += event.IsDone ? 1 : 0;
    // Exactly one done row, and the same row count as before, show that the repeated call neither
    // added a row nor marked another event.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(reloaded.IsDone(id));
}

TEST_F(GameTables, DoneForUnknownIdWarnsAndSavesNothing) {
    EventCsv& events = EventCsv::GetCsv();
    CountSaves();
    events.Done("e9999");
    EXPECT_EQ(saves_, 0);
    EXPECT_FALSE(events.IsHasData());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("e9999"), std::string::npos);
    // ReadSaved flushes first, so a save that was queued but not yet written when the count was
    // checked would turn up here as a file.
    EXPECT_EQ(ReadSaved("Event"), "<absent>");
}

TEST_F(GameTables, NewGameClearsItemsAndProgressButKeepsHintsAndSettings) {
    UseShippedText("Event", "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,False,False,False\ne2,False,False,False");
    // e1 has its hints open and e2 does not, so the reset can be seen to change IsDone and nothing
    // else in a row.
    WriteSaved("Event", BOM + "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,True,True,True\ne2,True,False,False");
    WriteSaved("Settings", BOM + "Id,SoundEffect,MusicVolume\n1,False,0.25");
    Item key;
    key.Id = "i1011";
    key.Name = "鍵";
    ItemCsv::GetCsv().Add(key);
    ASSERT_TRUE(ItemCsv::GetCsv().Save());

    ItemCsv::GetCsv().DeleteAll().Save();
    EventCsv::GetCsv().ResetData().Save();

    // An emptied table still writes its header, so the file stays loadable.
    EXPECT_EQ(ReadSaved("Item"), BOM + "Id,Name,State");
    // e1 goes from True,True,True to False,True,True: progress is cleared and opened hints
    // survive.
    EXPECT_EQ(ReadSaved("Event"), BOM + "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,False,True,True\ne2,False,False,False");
    EXPECT_EQ(ReadSaved("Settings"), BOM + "Id,SoundEffect,MusicVolume\n1,False,0.25");
    // e1 still has open hints here, so those flags alone do not count as progress.
    EXPECT_FALSE(EventCsv::GetCsv().IsHasData());
}

TEST_F(GameTables, ItemRowsRoundTrip) {
    ItemCsv& items = ItemCsv::GetCsv();
    EXPECT_TRUE(items.All().empty());
    Item a;
    a.Id = "i1011";
    a.Name = "古い鍵";
    items.Add(a);
    // The same record is altered and added again. The first row must keep its own id and State 0,
    // so the table has to hold copies; the name is left alone and appears in both rows.
    a.Id = "i1013";
    a.State = -2;
    items.Add(a);
    ASSERT_TRUE(items.Save());
    EXPECT_EQ(ReadSaved("Item"), BOM + "Id,Name,State\ni1011,古い鍵,0\ni1013,古い鍵,-2");
}

TEST_F(GameTables, ItemNameWithCommaOrLineBreakStillSavesATableThatLoads) {
    ItemCsv& items = ItemCsv::GetCsv();
    Item a;
    a.Id = "i1011";
    // Written as it stands, this name would split into extra fields and a second row i1099. Saving
    // turns each comma, line feed and carriage return into one space, four in all, the last of
    // them at the end of the name.
    a.Name = "鍵,True\ni1099,偽物\r";
    items.Add(a);
    ASSERT_TRUE(items.Save());
    EXPECT_EQ(ReadSaved("Item"), BOM + "Id,Name,State\ni1011,鍵 True i1099 偽物 ,0");
    CsvCache::Reset();
    // Leaves out anything logged while saving, so the error check below covers the reload alone.
    MarkLog();
    ASSERT_EQ(ItemCsv::GetCsv().All().size(), 1u);
    EXPECT_EQ(ItemCsv::GetCsv().All()[0].Name, "鍵 True i1099 偽物 ");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameTables, HintTextKeepsEscapedLineBreak) {
    // The literal holds a backslash and the letter n, not a line break. The row therefore stays on
    // one line, and the table hands the two characters on unconverted.
    UseShippedText("Hint", "Id,Text\ne1,上を見て\\n右を見て");
    const Hint* hint = HintCsv::GetCsv().GetById("e1");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Text, "上を見て\\n右を見て");
}

TEST_F(GameTables, SettingsFirstRow) {
    // The second row differs in every column, so reading it by mistake would fail each check.
    WriteSaved("Settings", BOM + "Id,SoundEffect,MusicVolume\n1,False,0.5\n2,True,1");
    const Settings& settings = SettingsCsv::GetCsv().Settings();
    EXPECT_EQ(settings.Id, "1");
    EXPECT_FALSE(settings.SoundEffect);
    EXPECT_FLOAT_EQ(settings.MusicVolume, 0.5f);
}

TEST_F(GameTables, SettingsOnEmptyTableAppendsDefaultRow) {
    WriteSaved("Settings", BOM + "Id,SoundEffect,MusicVolume");
    SettingsCsv& table = SettingsCsv::GetCsv();
    // With no row to return, this call appends one with default values and warns. The second call
    // below finds that row, so it returns the same address and adds no warning.
    Settings& settings = table.Settings();
    EXPECT_TRUE(settings.SoundEffect);
    EXPECT_FLOAT_EQ(settings.MusicVolume, 1.0f);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(&table.Settings(), &settings);
    EXPECT_EQ(Warnings().size(), 1u);

    settings.MusicVolume = 0.3f;
    ASSERT_TRUE(table.Save());
    // Columns the saved header lacked are appended after its own, filled with their defaults. The
    // float 0.3 is written in its short form.
    EXPECT_EQ(
        ReadSaved("Settings"),
        BOM + "Id,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen,WindowPlace\n1,True,0.3,Normal,,0,,");
}

TEST_F(GameTables, TheWindowPlaceReadsFourWholeNumbersOrNothing) {
    const std::vector<std::pair<std::string, std::optional<WindowPlace>>> cases{
        {"", std::nullopt},
        {"10 20 540 960", WindowPlace{10, 20, 540, 960}},
        {"-1600 0 518 922", WindowPlace{-1600, 0, 518, 922}},  // a display left of the first
        {"10 20 540", std::nullopt},
        {"10 20 540 960 7", std::nullopt},
        {"a b c d", std::nullopt},
    };
    for (const auto& [text, place] : cases) {
        Settings row;
        row.WindowPlace = text;
        EXPECT_EQ(row.Place(), place) << text;
        // Texts that were refused have no place to write back; the others must come out of
        // SetPlace exactly as they went in.
        if (!place) continue;
        Settings written;
        written.SetPlace(*place);
        EXPECT_EQ(written.WindowPlace, text);
    }
}

TEST_F(GameTables, SettingsFromBeforeTheTextSpeedLoadWithItsDefaultAndSaveIt) {
    struct Case {
        const char* saved;      // the saved file, without its byte-order mark
        TextSpeed speed;        // as loaded
        const char* rewritten;  // after setting Fast and saving
        std::size_t warnings;
    };
    // The first row lacks TextSpeed and gets Normal. The second shows that the saved column order
    // is kept, with missing columns added at the end. In the third, the unknown Warp and the
    // negative -3 give one warning each, hence 2, and fall back to Normal and 0.
    const Case cases[] = {
        {"Id,SoundEffect,MusicVolume\n1,False,0.5", TextSpeed::Normal,
         "Id,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen,WindowPlace\n1,False,0.5,Fast,,0,,", 0},
        {"Id,TextSpeed,SoundEffect,MusicVolume\n1,Instant,True,1", TextSpeed::Instant,
         "Id,TextSpeed,SoundEffect,MusicVolume,LastView,PlayTime,HintsSeen,WindowPlace\n1,Fast,True,1,,0,,", 0},
        {"Id,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen\n1,True,1,Warp,Canvas/A,-3,e1/e1:2",
         TextSpeed::Normal,
         "Id,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen,WindowPlace\n1,True,1,Fast,Canvas/A,0,e1/"
         "e1:2,",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Without the reset, GetCsv would return the previous case's table and not read the new
        // file; MarkLog likewise drops that case's warnings from the count.
        CsvCache::Reset();
        MarkLog();
        WriteSaved("Settings", BOM + c.saved);
        SettingsCsv& table = SettingsCsv::GetCsv();
        EXPECT_EQ(table.Settings().Speed(), c.speed);
        EXPECT_EQ(Warnings().size(), c.warnings);
        table.Settings().SetSpeed(TextSpeed::Fast);
        ASSERT_TRUE(table.Save());
        EXPECT_EQ(ReadSaved("Settings"), BOM + c.rewritten);
    }
}

TEST_F(GameTables, SettingsKeepTheHintsSeenOnceAndANewGameClearsWhatBelongsToIt) {
    Settings& settings = SettingsCsv::GetCsv().Settings();
    // The result tells whether the entry was new. An event's hint and its answer are separate
    // entries, e1 and e1:2, kept in the order they were added.
    EXPECT_TRUE(settings.AddHintSeen("e1"));
    EXPECT_FALSE(settings.AddHintSeen("e1"));
    EXPECT_TRUE(settings.AddHintSeen(std::string("e1") + Settings::HINT_ANSWER_SUFFIX));
    settings.LastView = "Canvas/Room/Back";
    settings.PlayTime = 61.5f;
    settings.SetSpeed(TextSpeed::Fast);
    ASSERT_TRUE(SettingsCsv::GetCsv().Save());
    CsvCache::Reset();
    Settings& loaded = SettingsCsv::GetCsv().Settings();
    EXPECT_EQ(loaded.HintsSeen, (std::vector<std::string>{"e1", "e1:2"}));
    EXPECT_EQ(loaded.LastView, "Canvas/Room/Back");
    EXPECT_FLOAT_EQ(loaded.PlayTime, 61.5f);
    loaded.ClearGame();
    EXPECT_TRUE(loaded.HintsSeen.empty());
    EXPECT_TRUE(loaded.LastView.empty());
    EXPECT_EQ(loaded.PlayTime, 0.0f);
    EXPECT_EQ(loaded.Speed(), TextSpeed::Fast) << "the player's settings stay";
}

TEST_F(GameTables, CacheKeepsOneTablePerClass) {
    EventCsv& first = EventCsv::GetCsv();
    EXPECT_EQ(&CsvCache::GetCsv<EventCsv>(), &first);
    EXPECT_EQ(&CsvCache::Instance().Get<EventCsv>(), &first);
    first.All().front().IsDone = true;  // in memory only: not reloaded
    EXPECT_TRUE(EventCsv::GetCsv().All().front().IsDone);

    // The change above was never saved, so dropping the cached table loses it.
    CsvCache::Reset();
    EXPECT_FALSE(EventCsv::GetCsv().All().front().IsDone);  // loaded afresh
}

TEST_F(GameTables, EachTableRecoversOnItsOwn) {
    UseShippedText("Event", "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,False,False,False");
    WriteSaved("Event.bak", BOM + "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,True,False,False");
    // The byte FF cannot occur in UTF-8, so this file is damaged and the done mark can come only
    // from the backup.
    WriteSaved("Event", BOM + "Id,IsDone,IsOpenHint,IsOpenHint2\ne1,True,\xFF,False");
    // The length is given because the text contains a zero byte: 14 bytes of header line plus 6 of
    // row make 20. Without it the string would end after "i1,".
    WriteSaved("Item", std::string("Id,Name,State\ni1,\0,0", 20));
    WriteSaved("Settings", BOM + "Id,SoundEffect,MusicVolume\n1,False,0.4");

    EXPECT_TRUE(EventCsv::GetCsv().IsDone("e1"));                         // from its backup
    EXPECT_TRUE(ItemCsv::GetCsv().All().empty());                         // its damaged row lost, no backup
    EXPECT_FLOAT_EQ(SettingsCsv::GetCsv().Settings().MusicVolume, 0.4f);  // its own saved file
    // Each damaged file is set aside under a .corrupt.1 name and its table is written anew.
    // Settings was sound, so it gains no second file.
    EXPECT_EQ(SavedNames(),
              (std::set<std::string>{"Event", "Event.bak", "Event.corrupt.1", "Item", "Item.corrupt.1", "Settings"}));
}

}  // namespace
}  // namespace kagi::test
