#include "engine/device/ImageHeader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace kagi {
namespace {

std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Read through the C library's files, not iostreams: the first stream a
// process makes sets up the C++ locales, which keeps a further quarter of a
// megabyte of the standard library resident for the rest of the run.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads exactly `bytes` bytes into `into`; false at the end of the file or on an error.
bool ReadExactly(std::FILE* in, unsigned char* into, std::size_t bytes) {
    return std::fread(into, 1, bytes, in) == bytes;
}

// Moves `offset` bytes from the start (`whence` SEEK_SET) or from the position (SEEK_CUR).
bool Seek(std::FILE* in, long offset, int whence) { return std::fseek(in, offset, whence) == 0; }

// PNG colour types without an alpha channel: grey, RGB, palette.
bool ColourTypeWithoutAlpha(unsigned char type) { return type == 0 || type == 2 || type == 3; }

// True when the chunks from the stream's position up to the first IDAT hold
// no tRNS; false when they do or the file ends first.
bool NoTransparencyChunk(std::FILE* in) {
    std::array<unsigned char, 8> chunk{};  // length and type
    while (ReadExactly(in, chunk.data(), chunk.size())) {
        const std::string_view type(reinterpret_cast<const char*>(&chunk[4]), 4);
        if (type == "tRNS") return false;
        if (type == "IDAT") return true;
        if (!Seek(in, static_cast<long>(BigEndian(chunk.data(), 4)) + 4, SEEK_CUR)) return false;  // data and CRC
    }
    return false;
}

std::optional<ImageInfo> ReadPng(std::FILE* in) {
    // Signature (8), IHDR length (4) and type (4), then width, height, bit
    // depth and colour type.
    std::array<unsigned char, 26> head{};
    if (!Seek(in, 0, SEEK_SET) || !ReadExactly(in, head.data(), head.size())) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != signature[i]) return std::nullopt;
    }
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    ImageInfo info{{static_cast<int>(BigEndian(&head[16], 4)), static_cast<int>(BigEndian(&head[20], 4))}, head[24]};
    // The chunks after IHDR (its 13 bytes of data and its CRC).
    info.opaque = ColourTypeWithoutAlpha(head[25]) &&
                  Seek(in, static_cast<long>(8 + 8 + BigEndian(&head[8], 4) + 4), SEEK_SET) && NoTransparencyChunk(in);
    return info;
}

bool IsStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageInfo> ReadJpeg(std::FILE* in) {
    if (!Seek(in, 2, SEEK_SET)) return std::nullopt;  // past the start-of-image marker
    std::array<unsigned char, 4> segment{};
    while (ReadExactly(in, segment.data(), 4)) {
        if (segment[0] != 0xFF) return std::nullopt;
        const unsigned char marker = segment[1];
        const std::uint32_t length = BigEndian(&segment[2], 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            std::array<unsigned char, 5> frame{};  // precision, height, width
            if (!ReadExactly(in, frame.data(), frame.size())) return std::nullopt;
            return ImageInfo{{static_cast<int>(BigEndian(&frame[3], 2)), static_cast<int>(BigEndian(&frame[1], 2))},
                             frame[0],
                             true};
        }
        if (!Seek(in, static_cast<long>(length - 2), SEEK_CUR)) return std::nullopt;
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
    const FilePtr in(std::fopen(file.c_str(), "rb"));
    if (!in) return std::nullopt;
    std::array<unsigned char, 2> magic{};
    if (!ReadExactly(in.get(), magic.data(), 2)) return std::nullopt;
    if (magic[0] == 0x89 && magic[1] == 'P') return ReadPng(in.get());
    if (magic[0] == 0xFF && magic[1] == 0xD8) return ReadJpeg(in.get());
    return std::nullopt;
}

}  // namespace kagi
