#pragma once
// Finds the font file for the game's Japanese texts. The system font is
// looked up through fontconfig ("Noto Sans CJK JP" for the language ja) and
// accepted only if it covers kana; a font file named by the caller or by the
// environment variable KAGI_FONT takes precedence. Noto CJK ships as a font
// collection, so the result carries the index of the face within the file.
// In the web build the system font is the subset the site ships
// (platform/web/WebFontLocator.cpp).

#include <filesystem>
#include <string>

namespace kagi {

struct FontFile {
    std::filesystem::path path;  ///< empty when no usable font was found
    int faceIndex = 0;           ///< face within a collection (.ttc); 0 for single-face files

    /// True when a font was found.
    bool Found() const { return !path.empty(); }
};

class FontLocator {
public:
    /// Environment variable naming a font file to use instead of the system font.
    static constexpr const char* ENV_FONT = "KAGI_FONT";
    /// Family asked of fontconfig.
    static constexpr const char* FAMILY = "Noto Sans CJK JP";
    /// Debian package that provides the family.
    static constexpr const char* PACKAGE = "fonts-noto-cjk";

    /// The font to use: `overridePath` if not empty, else the file named by
    /// KAGI_FONT if set and not empty, else the system font. An override that
    /// does not exist or is no font file is logged as a warning (naming the
    /// file) and the next source is tried. Empty result when nothing is usable.
    static FontFile Locate(const std::filesystem::path& overridePath = {});

    /// The system's Japanese font through fontconfig; empty when fontconfig
    /// matches no font that can render U+3042.
    static FontFile FindSystemFont();

    /// The face of `file` to use: the face of family FAMILY if the file holds
    /// one, else the first face covering U+3042, else face 0. Empty result
    /// when the file is missing or holds no font.
    static FontFile OpenFontFile(const std::filesystem::path& file);

    /// Message for the player when Locate finds nothing; names PACKAGE and ENV_FONT.
    static std::string MissingFontMessage();
};

}  // namespace kagi
