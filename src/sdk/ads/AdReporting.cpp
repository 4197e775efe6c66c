/*
 * Maps the reporting modes to the words `frame` and `free` and back; matching is exact, so `Frame`
 * gives nullopt.
 */
#include "sdk/ads/AdReporting.h"

namespace kagi::sdk {

std::optional<AdReporting> ParseAdReporting(std::string_view text) {
    if (text == "frame") return AdReporting::Frame;
    if (text == "free") return AdReporting::Free;
    return std::nullopt;
}

std::string_view AdReportingName(AdReporting reporting) {
    return reporting == AdReporting::Free ? "free" : "frame";
}

}  // namespace kagi::sdk
