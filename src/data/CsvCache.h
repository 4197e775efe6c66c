#pragma once
// The process-wide cache of tables: one object per table class, created
// (and so loaded) on its first GetCsv and kept for the whole run.

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "data/CsvText.h"

namespace kagi {

class CsvCache {
public:
    /// The single cache, created on first use.
    static CsvCache& Instance();

    /// The one table of class T (Instance().Get<T>()).
    template <class T>
    static T& GetCsv() {
        return Instance().Get<T>();
    }

    /// The table of class T, created with its parameterless constructor (which
    /// loads it) the first time and kept under the class's simple name.
    template <class T>
    T& Get() {
        static const std::string key = CsvText::SimpleTypeName(typeid(T));
        auto it = csvCache.find(key);
        if (it == csvCache.end()) it = csvCache.emplace(key, std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }

    /// For tests only: drops every table, so that the next GetCsv loads again
    /// (from a fresh data folder, say). References handed out before dangle.
    static void Reset();

private:
    CsvCache() = default;

    std::unordered_map<std::string, std::shared_ptr<void>> csvCache;
};

}  // namespace kagi
