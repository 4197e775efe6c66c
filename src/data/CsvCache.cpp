/*
 * Reset empties the map but keeps the one cache object alive.
 */
#include "data/CsvCache.h"

namespace kagi {

CsvCache& CsvCache::Instance() {
    static CsvCache cache;
    return cache;
}

void CsvCache::Reset() { Instance().csvCache.clear(); }

}  // namespace kagi
