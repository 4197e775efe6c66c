#pragma once
// What completing an event point gives the player, and the plain records an
// event point carries in scene data. Every point carries all records; only
// those that match its type and result are read.

#include <string>
#include <vector>

#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RecordCodec.h"
#include "events/EventBase.h"  // the records' codecs read a Handle<EventBase>

namespace kagi {

enum class EventResult {
    None = 0,      ///< nothing beyond the sound and the listeners
    Original = 1,  ///< the work of onDone listeners or of a subclass
    GetItem = 2,   ///< an item (ResultItem) goes to the item bar and opens
    Text = 3,      ///< lines (EventResultText) shown in the text window
    BackView = 4,  ///< the view goes back, without transition
};

/// The item a GetItem result hands out.
struct ResultItem {
    std::string ItemId;    ///< id of the item table and the item resources
    std::string ItemName;  ///< carried into the item table's Name column

    static void DescribeRecord(RecordFields<ResultItem>& f) {
        f.Field("ItemId", &ResultItem::ItemId).Field("ItemName", &ResultItem::ItemName);
    }
};

/// A TapItem point: the item tapped in the close-up.
struct EventTapItem {
    std::string TargetItemId;
    bool DeleteTargetItem = false;  ///< the item is used up by the tap

    static void DescribeRecord(RecordFields<EventTapItem>& f) {
        f.Field("TargetItemId", &EventTapItem::TargetItemId).Field("DeleteTargetItem", &EventTapItem::DeleteTargetItem);
    }
};

/// A UseItem point: the item that must be selected when its hot spot is touched.
struct EventUseItem {
    std::string TargetItemId;
    bool DeleteOnUse = false;  ///< the item is used up

    static void DescribeRecord(RecordFields<EventUseItem>& f) {
        f.Field("TargetItemId", &EventUseItem::TargetItemId).Field("DeleteOnUse", &EventUseItem::DeleteOnUse);
    }
};

/// A UseItemOneWay point: SelectItemId (selected in the bar) used on TargetItemId (shown).
struct EventUseItemOneWay {
    std::string SelectItemId;
    std::string TargetItemId;
    bool DeleteSelectItem = false;
    bool DeleteTargetItem = false;

    static void DescribeRecord(RecordFields<EventUseItemOneWay>& f) {
        f.Field("SelectItemId", &EventUseItemOneWay::SelectItemId)
            .Field("TargetItemId", &EventUseItemOneWay::TargetItemId)
            .Field("DeleteSelectItem", &EventUseItemOneWay::DeleteSelectItem)
            .Field("DeleteTargetItem", &EventUseItemOneWay::DeleteTargetItem);
    }
};

/// A UseItemTwoWay point: either item shown while the other is selected.
struct EventUseItemTwoWay {
    std::string ItemId_1;
    std::string ItemId_2;
    bool DeleteItem1 = false;
    bool DeleteItem2 = false;

    static void DescribeRecord(RecordFields<EventUseItemTwoWay>& f) {
        f.Field("ItemId_1", &EventUseItemTwoWay::ItemId_1)
            .Field("ItemId_2", &EventUseItemTwoWay::ItemId_2)
            .Field("DeleteItem1", &EventUseItemTwoWay::DeleteItem1)
            .Field("DeleteItem2", &EventUseItemTwoWay::DeleteItem2);
    }
};

/// A Text result: the pages to show ("\n" breaks a line).
struct EventResultText {
    std::vector<std::string> ResultText;

    static void DescribeRecord(RecordFields<EventResultText>& f) {
        f.Field("ResultText", &EventResultText::ResultText);
    }
};

/// A Riddle point: the riddle whose solution completes it. Any event
/// component that is a riddle (a stage riddle or a dial riddle).
struct TargetEventRiddle {
    Handle<EventBase> TargetRiddle;

    static void DescribeRecord(RecordFields<TargetEventRiddle>& f) {
        f.Field("TargetRiddle", &TargetEventRiddle::TargetRiddle);
    }
};

/// Kept with the point; nothing reads it and no ad is shown on its account.
struct EventAd {
    bool ShowAdOnDone = false;

    static void DescribeRecord(RecordFields<EventAd>& f) { f.Field("ShowAdOnDone", &EventAd::ShowAdOnDone); }
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventResult, None, Original, GetItem, Text, BackView)
