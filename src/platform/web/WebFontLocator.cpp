// The web build's font: the subset of the Japanese font that the site ships
// (made at build time from every character the game shows), at BUNDLED_FONT
// in the program's file system. KAGI_FONT and an override work as on the
// desktop.

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/log/Log.h"
#include "platform/FontLocator.h"

namespace kagi {
namespace {

constexpr const char* BUNDLED_FONT = "/assets/Fonts/kagi-ja.otf";

FontFile TryOverride(const std::filesystem::path& file, std::string_view source) {
    FontFile font = FontLocator::OpenFontFile(file);
    if (!font.Found()) {
        Log::Warning("font: " + std::string(source) + " names \"" + file.string() +
                     "\", which is missing or not a font file; ignored");
    }
    return font;
}

}  // namespace

FontFile FontLocator::Locate(const std::filesystem::path& overridePath) {
    if (!overridePath.empty()) {
        FontFile font = TryOverride(overridePath, "the font setting");
        if (font.Found()) return font;
    }
    const char* fromEnvironment = std::getenv(ENV_FONT);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        FontFile font = TryOverride(fromEnvironment, ENV_FONT);
        if (font.Found()) return font;
    }
    return FindSystemFont();
}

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
