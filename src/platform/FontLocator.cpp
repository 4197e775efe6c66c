// The choice among the sources of the font; where the system's font comes
// from is the platform's (platform/desktop/, platform/web/).

#include "platform/FontLocator.h"

#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"

namespace kagi {
namespace {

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
    // A variable that is set but empty counts as unset, so it causes no warning.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        FontFile font = TryOverride(fromEnvironment, ENV_FONT);
        if (font.Found()) return font;
    }
    return FindSystemFont();
}

}  // namespace kagi
