#pragma once
// One codec for every plain record: a struct of named fields that scene data
// writes as a JSON object. The record lists its fields once,
//
//   struct ResultItem {
//       std::string ItemId;
//       std::string ItemName;
//       static void DescribeRecord(RecordFields<ResultItem>& f) {
//           f.Field("ItemId", &ResultItem::ItemId).Field("ItemName", &ResultItem::ItemName);
//       }
//   };
//
// and then reads as {"ItemId": "i1001", "ItemName": "鍵"} wherever it is a
// field (or an element of a list, or a field of another record). Every
// field uses its own codec, so records may hold lists, enums, assets and
// component references. Keys left out keep the record's own defaults; an
// unknown key is an error naming the key. Fields are read in place, so
// references inside a record resolve into the record the component holds.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/BindContext.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldValue.h"

namespace kagi {

/// The named fields of record type R, in the order declared.
template <class R>
class RecordFields {
public:
    struct Entry {
        std::string name;
        std::function<bool(const nlohmann::json&, R&, BindContext&)> read;
        std::function<nlohmann::json(const R&)> write;
    };

    /// Declares a field of the record under `name`.
    template <Codable F>
    RecordFields& Field(std::string name, F R::*member) {
        entries_.push_back({std::move(name),
                            [member](const nlohmann::json& j, R& r, BindContext& ctx) {
                                return FieldCodec<F>::Read(j, r.*member, ctx);
                            },
                            [member](const R& r) { return FieldCodec<F>::Write(r.*member).json; }});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// A record that lists its fields with `static void DescribeRecord(RecordFields<R>&)`.
template <class R>
concept PlainRecord = requires(RecordFields<R>& fields) {
    R::DescribeRecord(fields);
};

/// The fields of R, described once per process.
template <PlainRecord R>
const RecordFields<R>& FieldsOf() {
    static const RecordFields<R> fields = [] {
        RecordFields<R> f;
        R::DescribeRecord(f);
        return f;
    }();
    return fields;
}

template <PlainRecord R>
struct FieldCodec<R> {
    /// Reads a JSON object key by key into `out`; false (each fault logged)
    /// when it is not an object, a key is unknown or a value has the wrong kind.
    static bool Read(const nlohmann::json& j, R& out, BindContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object of named fields");
            return false;
        }
        const auto& entries = FieldsOf<R>().Entries();
        const std::string outer = ctx.field;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            const auto* entry = Find(entries, key);
            if (entry == nullptr) {
                ctx.Error("unknown key \"" + key + "\"");
                ok = false;
                continue;
            }
            // Faults inside name the record's field: "EventUseItem.TargetItemId".
            ctx.field = outer.empty() ? key : outer + "." + key;
            ok = entry->read(value, out, ctx) && ok;
            ctx.field = outer;
        }
        return ok;
    }

    /// Every field, under its name.
    static FieldValue Write(const R& v) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& entry : FieldsOf<R>().Entries()) j[entry.name] = entry.write(v);
        return {j};
    }

private:
    template <class Entries>
    static const auto* Find(const Entries& entries, const std::string& key) {
        for (const auto& entry : entries) {
            if (entry.name == key) return &entry;
        }
        return static_cast<decltype(&entries.front())>(nullptr);
    }
};

}  // namespace kagi
