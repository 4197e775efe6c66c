/*
 * Opens fonts by file and face index so that, say, sizes 16 and 24 of one face share a single
 * TtfFace, which faces_ watches through a weak pointer and which closes with its last font.
 */
#include "platform/SdlFontLibrary.h"

#include <string>

#include "engine/log/Log.h"
#include "platform/SdlFont.h"

namespace kagi {

SdlFontLibrary::SdlFontLibrary() : session_(std::make_shared<const TtfSession>()) {
    if (!session_->Started()) Log::Error(std::string("Font library cannot start: ") + TTF_GetError());
}

std::shared_ptr<Font> SdlFontLibrary::Open(const std::filesystem::path& file, int faceIndex, int pixelSize) {
    const std::string where = file.string() + " face " + std::to_string(faceIndex);
    if (!session_->Started()) return nullptr;
    if (pixelSize <= 0 || faceIndex < 0) {
        Log::Warning("Font cannot be opened: " + where + ": bad pixel size " + std::to_string(pixelSize) +
                     " or face index");
        return nullptr;
    }
    // Indexing adds an empty entry for a new face. An empty or expired entry fails to lock, so the
    // face is opened below, and a failed open leaves nothing that would stop a later try.
    std::weak_ptr<TtfFace>& known = faces_[{file.string(), faceIndex}];
    if (auto face = known.lock()) return std::make_shared<SdlFont>(std::move(face), pixelSize);
    TtfFontPtr font(TTF_OpenFontIndex(file.string().c_str(), pixelSize, faceIndex));
    if (font == nullptr) {
        Log::Warning("Font cannot be opened: " + where + ": " + TTF_GetError());
        return nullptr;
    }
    auto face = std::make_shared<TtfFace>(session_, std::move(font), pixelSize);
    known = face;
    return std::make_shared<SdlFont>(std::move(face), pixelSize);
}

}  // namespace kagi
