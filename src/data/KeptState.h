#pragma once
// One row of the kept-state table: the state a stage object keeps across
// Continue, keyed by the path of its scene object ("Classroom2/.../Light").

#include <string>
#include <vector>

#include "data/CsvColumn.h"
#include "data/CsvRecord.h"

namespace kagi {

class KeptState : public CsvRecord<KeptState> {
public:
    /// Column "Value": the state, in the object's own words ("On"); never holds ",".
    std::string Value;

    /// The columns besides Id.
    static std::vector<CsvColumn<KeptState>> Columns();
};

}  // namespace kagi
