#pragma once
// The UI's one font (the Japanese system font the app located at start-up),
// opened through the device's font library once per pixel size.

#include <filesystem>
#include <map>
#include <memory>

#include "engine/device/Device.h"

namespace kagi {

/// A font file and the face within it (font collections hold several).
struct UiFont {
    std::filesystem::path file;  ///< empty: no font, labels draw nothing
    int faceIndex = 0;
};

class FontCache {
public:
    static constexpr int MIN_PIXEL_SIZE = 1;
    static constexpr int MAX_PIXEL_SIZE = 512;

    /// Opens `font` through `library` (null: no fonts at all).
    FontCache(FontLibrary* library, UiFont font) : library_(library), font_(std::move(font)) {}

    /// The font at `pixelSize` (clamped to 1..512), opened on first request;
    /// null when the file cannot be opened (warned once per size by the library).
    std::shared_ptr<Font> Get(int pixelSize);

private:
    FontLibrary* library_;
    UiFont font_;
    std::map<int, std::shared_ptr<Font>> fonts_;  ///< null entries remember failures
};

}  // namespace kagi
