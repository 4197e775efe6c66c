#pragma once
// One button of a popup dialog, as a caller describes it.

#include <string>

#include "core/ActiveUtility.h"

namespace kagi {

struct PopupButtonParams {
    std::string Title;         ///< caption; empty by default
    Action onClick = nullptr;  ///< what a click does after the select sound; none by default
};

}  // namespace kagi
