#pragma once
// Ad unit ids of one ad slot, as scene data gives them:
//   "AdMobUnitId": {"iOS": "ca-app-pub-…/…", "Android": "ca-app-pub-…/…"}
// The Android id is the one used on every platform; the iOS id is kept but
// not read. AdMobUnitSelection adds the live/test choice every ad component
// and native ad slot carries.

#include <string>

#include "engine/scene/RecordCodec.h"
#include "engine/scene/Registry.h"

namespace kagi {

struct AdMobUnitId {
    std::string iOS;      ///< empty on creation; not read
    std::string Android;  ///< empty on creation; the id used

    friend bool operator==(const AdMobUnitId&, const AdMobUnitId&) = default;

    /// Scene data: {"iOS": text, "Android": text}; either key may be left out (stays empty).
    static void DescribeRecord(RecordFields<AdMobUnitId>& f) {
        f.Field("iOS", &AdMobUnitId::iOS).Field("Android", &AdMobUnitId::Android);
    }
};

/// The live and test unit ids of an ad slot and which one it uses.
struct AdMobUnitSelection {
    ::kagi::AdMobUnitId AdMobUnitId;  ///< live unit (scene data)
    ::kagi::AdMobUnitId AdMobTestId;  ///< test unit (scene data)
    bool IsTest = false;              ///< use the test unit (scene data)

    /// The Android id of AdMobTestId when IsTest, else of AdMobUnitId.
    const std::string& UnitId() const { return IsTest ? AdMobTestId.Android : AdMobUnitId.Android; }
};

/// Registers the selection's fields and the read-only UnitId on a component type T deriving from it.
template <class T>
void DescribeUnitSelection(TypeBuilder<T>& t) {
    t.template Field<::kagi::AdMobUnitId>("AdMobUnitId", &T::AdMobUnitId)
        .template Field<::kagi::AdMobUnitId>("AdMobTestId", &T::AdMobTestId)
        .template Field<bool>("IsTest", &T::IsTest)
        .Property("UnitId", [](T& c) { return c.UnitId(); });
}

}  // namespace kagi
