#include "platform/PngReader.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/PictureReducer.h"

namespace kagi {
namespace {

// Where the rows of the picture go: told its size and alpha once the header
// is read, it returns the function taking each row (null: give up).
using RowTarget = std::function<PictureReducer::RowSink(PixelSize size, PictureAlpha alpha)>;

// libpng's state for one file. It lives on the heap and is made before the
// error jump is set, so the jump skips no destructor and no local changes.
struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> row;
    std::vector<std::uint32_t> pixels;  ///< a row as 32-bit pixels, when not reduced
    PictureReducer::RowSink sink;
    std::unique_ptr<PictureReducer> reducer;

    ~PngFile() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (file != nullptr) std::fclose(file);
    }
};

void IgnorePngWarning(png_structp, png_const_charp) {}

// A row of 8-bit RGB or RGBA as 32-bit pixels (ARGB8888; opaque ones with alpha 255).
void ToPixels(const png_byte* row, int channels, std::vector<std::uint32_t>& out) {
    for (std::size_t x = 0; x < out.size(); ++x) {
        const png_byte* p = row + x * static_cast<std::size_t>(channels);
        const std::uint32_t alpha = channels == 4 ? p[3] : 255u;
        out[x] = alpha << 24 | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
}

// Everything that may fail inside libpng; false when it jumped out with an error.
bool ReadRows(PngFile& p, float scale, const RowTarget& target) {
    if (setjmp(png_jmpbuf(p.png)) != 0) return false;
    png_init_io(p.png, p.file);
    png_set_sig_bytes(p.png, 8);
    png_read_info(p.png, p.info);
    if (png_get_interlace_type(p.png, p.info) != PNG_INTERLACE_NONE) return false;
    const int colour = png_get_color_type(p.png, p.info);
    // Every kind of PNG to 8-bit RGB or RGBA.
    png_set_strip_16(p.png);
    png_set_packing(p.png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(p.png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(p.png, p.info) < 8) png_set_expand_gray_1_2_4_to_8(p.png);
    if (png_get_valid(p.png, p.info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(p.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(p.png);
    png_read_update_info(p.png, p.info);
    const int channels = png_get_channels(p.png, p.info);
    if (channels != 3 && channels != 4) return false;
    const int w = static_cast<int>(png_get_image_width(p.png, p.info));
    const int h = static_cast<int>(png_get_image_height(p.png, p.info));
    const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    if (tw > w || th > h) return false;
    p.sink = target({tw, th}, channels == 4 ? PictureAlpha::Blended : PictureAlpha::Opaque);
    if (!p.sink) return false;
    p.row.resize(png_get_rowbytes(p.png, p.info));
    if (tw == w && th == h) {
        // Kept at its size: each pixel as it is (a clear pixel keeps its colour).
        p.pixels.resize(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y) {
            png_read_row(p.png, p.row.data(), nullptr);
            ToPixels(p.row.data(), channels, p.pixels);
            p.sink(p.pixels.data());
        }
        return true;
    }
    p.reducer = std::make_unique<PictureReducer>(PixelSize{w, h},
                                                 PictureReducer::Layout{channels, 0, 1, 2, channels == 4 ? 3 : -1},
                                                 PixelSize{tw, th}, p.sink);
    for (int y = 0; y < h; ++y) {
        png_read_row(p.png, p.row.data(), nullptr);
        p.reducer->AddRow(p.row.data());
    }
    return p.reducer->Done();
}

bool Read(const std::filesystem::path& file, float scale, const RowTarget& target) {
    auto p = std::make_unique<PngFile>();
    p->file = std::fopen(file.c_str(), "rb");
    if (p->file == nullptr) return false;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, p->file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        return false;
    }
    p->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnorePngWarning);
    if (p->png == nullptr) return false;
    p->info = png_create_info_struct(p->png);
    return p->info != nullptr && ReadRows(*p, scale, target);
}

}  // namespace

SurfacePtr PngReader::ReadReduced(const std::filesystem::path& file, float scale) {
    SurfacePtr surface;
    const bool read = Read(file, scale, [&surface](PixelSize size, PictureAlpha alpha) -> PictureReducer::RowSink {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(
            0, size.w, size.h, 32, alpha == PictureAlpha::Blended ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888));
        if (surface == nullptr) return nullptr;
        return PictureReducer::RowsInto(*surface);
    });
    return read ? std::move(surface) : nullptr;
}

std::shared_ptr<const PackedPicture> PngReader::ReadPacked(const std::filesystem::path& file, float scale) {
    std::unique_ptr<PackedPicture::Packer> packer;
    const bool read = Read(file, scale, [&packer](PixelSize size, PictureAlpha alpha) -> PictureReducer::RowSink {
        packer = std::make_unique<PackedPicture::Packer>(size, alpha);
        return [target = packer.get()](const std::uint32_t* row) { target->AddRow(row); };
    });
    return read && packer ? packer->Finish() : nullptr;
}

}  // namespace kagi
