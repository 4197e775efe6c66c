/*
 * Turns option words into enum values by comparing whole words with letter case ignored. An
 * unknown word yields nullopt, so the caller decides how to handle it.
 */
#include "platform/BackendOptions.h"

#include <algorithm>
#include <cctype>

namespace kagi {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal compares lengths too: "auto" does not match "automatic".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (EqualsIgnoreCase(text, "auto")) return RendererChoice::Auto;
    if (EqualsIgnoreCase(text, "software")) return RendererChoice::Software;
    if (EqualsIgnoreCase(text, "accelerated")) return RendererChoice::Accelerated;
    return std::nullopt;
}

std::optional<PlatformKind> ParsePlatformKind(std::string_view text) {
    if (EqualsIgnoreCase(text, "desktop")) return PlatformKind::Desktop;
    if (EqualsIgnoreCase(text, "android")) return PlatformKind::Android;
    if (EqualsIgnoreCase(text, "iphone")) return PlatformKind::IPhone;
    return std::nullopt;
}

}  // namespace kagi
