// The web build's font: the subset of the Japanese font that the site ships
// (made at build time from every character the game shows), at BUNDLED_FONT
// in the program's file system (KAGI_FONT and an override are taken first,
// as on the desktop: FontLocator.cpp).

#include <system_error>

#include "platform/FontLocator.h"

namespace kagi {
namespace {

constexpr const char* BUNDLED_FONT = "/assets/Fonts/kagi-ja.otf";

}  // namespace

FontFile FontLocator::FindSystemFont() { return OpenFontFile(BUNDLED_FONT); }

FontFile FontLocator::OpenFontFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};
    return {file, 0};
}

std::string FontLocator::MissingFontMessage() {
    return std::string("The site's font ") + BUNDLED_FONT + " is missing: build the site again.";
}

}  // namespace kagi
