// The desktop's system font, through fontconfig.

#include "platform/FontLocator.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>

#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include "engine/log/Log.h"

namespace kagi {
namespace {

// Hiragana A: a font that cannot draw it cannot show the game's texts.
constexpr FcChar32 PROBE_CHARACTER = 0x3042;
// FC_INDEX holds the face in its low 16 bits and a named instance above.
constexpr int FACE_MASK = 0xFFFF;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
// The patterns in a set are destroyed with it, so a pattern taken out of `faces` is borrowed: it
// must not be freed, nor used once the set is gone.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
// A configuration of our own, destroyed after the lookup: the process-wide
// one of fontconfig would stay allocated for the whole run for a single query.
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* Text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// The charset belongs to the pattern and is not freed here. A pattern without one counts as not
// covering.
bool CoversProbe(const FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    return FcCharSetHasChar(charset, PROBE_CHARACTER) == FcTrue;
}

// A face can carry several family names, often one per language, so the index climbs until
// fontconfig has no more. The match is exact, case included.
bool HasFamily(const FcPattern* pattern, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (family == reinterpret_cast<const char*>(name)) return true;
    }
    return false;
}

// An FC_INDEX of 0x00010002 gives face 2; a pattern without an index counts as face 0.
int FaceIndex(const FcPattern* pattern) {
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) return 0;
    return index & FACE_MASK;
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

FontFile FontLocator::FindSystemFont() {
    ConfigPtr config(FcInitLoadConfigAndFonts());
    PatternPtr request(FcPatternCreate());
    if (!config || !request) return {};
    FcPatternAddString(request.get(), FC_FAMILY, Text(FAMILY));
    FcPatternAddString(request.get(), FC_LANG, Text("ja"));
    // Both substitutions must run before FcFontMatch, which expects a completed request.
    FcConfigSubstitute(config.get(), request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config.get(), request.get(), &result));
    // FcFontMatch returns the nearest font even when the family is not installed, so the probe
    // decides whether it can serve.
    if (!match || result != FcResultMatch || !CoversProbe(match.get())) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // The string belongs to `match`; the path takes a copy that outlives it.
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (!IsFile(path)) return {};
    return {path, FaceIndex(match.get())};
}

FontFile FontLocator::OpenFontFile(const std::filesystem::path& file) {
    if (!IsFile(file)) return {};
    FontSetPtr faces(FcFontSetCreate());
    if (!faces) return {};
    const std::string name = file.string();
    const unsigned int allFaces = static_cast<unsigned int>(-1);
    // No pattern at all means that no face could be read from the file.
    if (FcFreeTypeQueryAll(Text(name.c_str()), allFaces, nullptr, nullptr, faces.get()) == 0) return {};

    // The first covering face of FAMILY wins, then the first covering face of another family: if
    // face 1 covers the probe and face 2 also has FAMILY, 2 is chosen.
    const FcPattern* covering = nullptr;
    for (int i = 0; i < faces->nfont; ++i) {
        const FcPattern* face = faces->fonts[i];
        if (!CoversProbe(face)) continue;
        if (HasFamily(face, FAMILY)) return {file, FaceIndex(face)};
        if (covering == nullptr) covering = face;
    }
    // Unlike FindSystemFont, this accepts a file without the probe character, with face 0.
    return {file, covering != nullptr ? FaceIndex(covering) : 0};
}

std::string FontLocator::MissingFontMessage() {
    return std::string("No Japanese font found: install the Debian package ") + PACKAGE + ", or set " + ENV_FONT +
           " to a font file.";
}

}  // namespace kagi
