#include "platform/FontLocator.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <system_error>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>

#include "engine/log/Log.h"

namespace kagi {
namespace {

// fontconfig is needed only while the font is looked up, once at start-up.
// It is loaded for the lookup and unloaded after it, so that it and the XML
// parser it brings do not stay mapped for the whole run (about 0.4 MB
// resident). Its functions are called through this table.
class Fontconfig {
public:
    static constexpr const char* LIBRARY = "libfontconfig.so.1";

    Fontconfig() : handle_(dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr) {
            Log::Warning(std::string("font: ") + LIBRARY + " cannot be loaded: " + dlerror());
            return;
        }
        const bool all = Find(initLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
                         Find(configDestroy, "FcConfigDestroy") && Find(configSubstitute, "FcConfigSubstitute") &&
                         Find(defaultSubstitute, "FcDefaultSubstitute") && Find(fontMatch, "FcFontMatch") &&
                         Find(patternCreate, "FcPatternCreate") && Find(patternDestroy, "FcPatternDestroy") &&
                         Find(patternAddString, "FcPatternAddString") &&
                         Find(patternGetString, "FcPatternGetString") &&
                         Find(patternGetInteger, "FcPatternGetInteger") &&
                         Find(patternGetCharSet, "FcPatternGetCharSet") &&
                         Find(charSetHasChar, "FcCharSetHasChar") && Find(fontSetCreate, "FcFontSetCreate") &&
                         Find(fontSetDestroy, "FcFontSetDestroy") && Find(freeTypeQueryAll, "FcFreeTypeQueryAll");
        if (!all) {
            Log::Warning(std::string("font: ") + LIBRARY + " lacks " + missing_);
            dlclose(handle_);
            handle_ = nullptr;
        }
    }
    ~Fontconfig() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    Fontconfig(const Fontconfig&) = delete;
    Fontconfig& operator=(const Fontconfig&) = delete;

    /// False (after a warning) when the library or one of its functions is missing.
    bool Loaded() const { return handle_ != nullptr; }

    decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
    decltype(&FcConfigDestroy) configDestroy = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontMatch) fontMatch = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcPatternAddString) patternAddString = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
    decltype(&FcPatternGetCharSet) patternGetCharSet = nullptr;
    decltype(&FcCharSetHasChar) charSetHasChar = nullptr;
    decltype(&FcFontSetCreate) fontSetCreate = nullptr;
    decltype(&FcFontSetDestroy) fontSetDestroy = nullptr;
    decltype(&FcFreeTypeQueryAll) freeTypeQueryAll = nullptr;

private:
    template <typename Function>
    bool Find(Function& into, const char* name) {
        into = reinterpret_cast<Function>(dlsym(handle_, name));
        if (into == nullptr) missing_ = name;
        return into != nullptr;
    }

    void* handle_;
    std::string missing_;
};

// Hiragana A: a font that cannot draw it cannot show the game's texts.
constexpr FcChar32 PROBE_CHARACTER = 0x3042;
// FC_INDEX holds the face in its low 16 bits and a named instance above.
constexpr int FACE_MASK = 0xFFFF;

// Owning handles, freed through the table (which must outlive them).
struct PatternDeleter {
    const Fontconfig* fc;
    void operator()(FcPattern* pattern) const { fc->patternDestroy(pattern); }
};
struct FontSetDeleter {
    const Fontconfig* fc;
    void operator()(FcFontSet* set) const { fc->fontSetDestroy(set); }
};
struct ConfigDeleter {
    const Fontconfig* fc;
    void operator()(FcConfig* config) const { fc->configDestroy(config); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
// A configuration of our own, destroyed after the lookup: the process-wide
// one of fontconfig would stay allocated for the whole run for a single query.
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* Text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

bool CoversProbe(const Fontconfig& fc, const FcPattern* pattern) {
    FcCharSet* charset = nullptr;
    if (fc.patternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    return fc.charSetHasChar(charset, PROBE_CHARACTER) == FcTrue;
}

bool HasFamily(const Fontconfig& fc, const FcPattern* pattern, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; fc.patternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (family == reinterpret_cast<const char*>(name)) return true;
    }
    return false;
}

int FaceIndex(const Fontconfig& fc, const FcPattern* pattern) {
    int index = 0;
    if (fc.patternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) return 0;
    return index & FACE_MASK;
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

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

FontFile FontLocator::FindSystemFont() {
    const Fontconfig fc;
    if (!fc.Loaded()) return {};
    ConfigPtr config(fc.initLoadConfigAndFonts(), {&fc});
    PatternPtr request(fc.patternCreate(), {&fc});
    if (!config || !request) return {};
    fc.patternAddString(request.get(), FC_FAMILY, Text(FAMILY));
    fc.patternAddString(request.get(), FC_LANG, Text("ja"));
    fc.configSubstitute(config.get(), request.get(), FcMatchPattern);
    fc.defaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(fc.fontMatch(config.get(), request.get(), &result), {&fc});
    if (!match || result != FcResultMatch || !CoversProbe(fc, match.get())) return {};
    FcChar8* file = nullptr;
    if (fc.patternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (!IsFile(path)) return {};
    return {path, FaceIndex(fc, match.get())};
}

FontFile FontLocator::OpenFontFile(const std::filesystem::path& file) {
    if (!IsFile(file)) return {};
    const Fontconfig fc;
    if (!fc.Loaded()) return {};
    FontSetPtr faces(fc.fontSetCreate(), {&fc});
    if (!faces) return {};
    const std::string name = file.string();
    const unsigned int allFaces = static_cast<unsigned int>(-1);
    if (fc.freeTypeQueryAll(Text(name.c_str()), allFaces, nullptr, nullptr, faces.get()) == 0) return {};

    const FcPattern* covering = nullptr;
    for (int i = 0; i < faces->nfont; ++i) {
        const FcPattern* face = faces->fonts[i];
        if (!CoversProbe(fc, face)) continue;
        if (HasFamily(fc, face, FAMILY)) return {file, FaceIndex(fc, face)};
        if (covering == nullptr) covering = face;
    }
    return {file, covering != nullptr ? FaceIndex(fc, covering) : 0};
}

std::string FontLocator::MissingFontMessage() {
    return std::string("No Japanese font found: install the Debian package ") + PACKAGE + ", or set " + ENV_FONT +
           " to a font file.";
}

}  // namespace kagi
