#include "engine/ui/ImageHeader.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace kagi {
namespace {

std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// PNG colour types without an alpha channel: grey, RGB, palette.
bool ColourTypeWithoutAlpha(unsigned char type) { return type == 0 || type == 2 || type == 3; }

// True when the chunks from the stream's position up to the first IDAT hold
// no tRNS; false when they do or the file ends first.
bool NoTransparencyChunk(std::ifstream& in) {
    std::array<unsigned char, 8> chunk{};  // length and type
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::string_view type(reinterpret_cast<const char*>(&chunk[4]), 4);
        if (type == "tRNS") return false;
        if (type == "IDAT") return true;
        in.seekg(static_cast<std::streamoff>(BigEndian(chunk.data(), 4)) + 4, std::ios::cur);  // data and CRC
    }
    return false;
}

std::optional<ImageInfo> ReadPng(std::ifstream& in) {
    // Signature (8), IHDR length (4) and type (4), then width, height, bit
    // depth and colour type.
    std::array<unsigned char, 26> head{};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != signature[i]) return std::nullopt;
    }
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    ImageInfo info{{static_cast<int>(BigEndian(&head[16], 4)), static_cast<int>(BigEndian(&head[20], 4))}, head[24]};
    // The chunks after IHDR (its 13 bytes of data and its CRC).
    in.seekg(8 + 8 + BigEndian(&head[8], 4) + 4);
    info.opaque = ColourTypeWithoutAlpha(head[25]) && NoTransparencyChunk(in);
    return info;
}

bool IsStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageInfo> ReadJpeg(std::ifstream& in) {
    in.seekg(2);  // past the start-of-image marker
    std::array<unsigned char, 4> segment{};
    while (in.read(reinterpret_cast<char*>(segment.data()), 4)) {
        if (segment[0] != 0xFF) return std::nullopt;
        const unsigned char marker = segment[1];
        const std::uint32_t length = BigEndian(&segment[2], 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            std::array<unsigned char, 5> frame{};  // precision, height, width
            if (!in.read(reinterpret_cast<char*>(frame.data()), frame.size())) return std::nullopt;
            return ImageInfo{{static_cast<int>(BigEndian(&frame[3], 2)), static_cast<int>(BigEndian(&frame[1], 2))},
                             frame[0], true};
        }
        in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PixelSize> ImageHeader::ReadSize(const std::filesystem::path& file) {
    const auto info = Read(file);
    if (!info) return std::nullopt;
    return info->size;
}

std::optional<ImageInfo> ImageHeader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 2> magic{};
    if (!in.read(reinterpret_cast<char*>(magic.data()), 2)) return std::nullopt;
    if (magic[0] == 0x89 && magic[1] == 'P') return ReadPng(in);
    if (magic[0] == 0xFF && magic[1] == 0xD8) return ReadJpeg(in);
    return std::nullopt;
}

}  // namespace kagi
