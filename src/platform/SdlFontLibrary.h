#pragma once
// Opens fonts through SDL_ttf. Pixel sizes are em sizes (SDL_ttf's point
// size at 72 DPI); a face index selects a face of a collection (.ttc).
// Each face is opened once while any font of it lives; every pixel size
// shares it (see TtfFace).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/device/Device.h"
#include "platform/SdlFont.h"
#include "platform/SdlHandles.h"

namespace kagi {

class SdlFontLibrary final : public FontLibrary {
public:
    /// Starts SDL_ttf; if it cannot start, an error is logged and every Open fails.
    SdlFontLibrary();

    /// Null (and a warning naming the file and face) when the face cannot be opened.
    std::shared_ptr<Font> Open(const std::filesystem::path& file, int faceIndex, int pixelSize) override;

private:
    std::shared_ptr<const TtfSession> session_;
    std::map<std::pair<std::string, int>, std::weak_ptr<TtfFace>> faces_;  ///< by file and face index
};

}  // namespace kagi
