#include "platform/PngReader.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/PictureReducer.h"

namespace kagi {
namespace {

// libpng's state for one file. It lives on the heap and is made before the
// error jump is set, so the jump skips no destructor and no local changes.
struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* target = nullptr;
    std::vector<png_byte> row;
    std::unique_ptr<PictureReducer> reducer;

    ~PngFile() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (file != nullptr) std::fclose(file);
        if (target != nullptr) SDL_FreeSurface(target);
    }
};

void IgnorePngWarning(png_structp, png_const_charp) {}

// Everything that may fail inside libpng; false when it jumped out with an error.
bool ReadRows(PngFile& p, float scale) {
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
    p.target = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32,
                                              channels == 4 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    if (p.target == nullptr) return false;
    p.row.resize(png_get_rowbytes(p.png, p.info));
    p.reducer = std::make_unique<PictureReducer>(PixelSize{w, h},
                                                 PictureReducer::Layout{channels, 0, 1, 2, channels == 4 ? 3 : -1},
                                                 *p.target);
    for (int y = 0; y < h; ++y) {
        png_read_row(p.png, p.row.data(), nullptr);
        p.reducer->AddRow(p.row.data());
    }
    return p.reducer->Done();
}

}  // namespace

SurfacePtr PngReader::ReadReduced(const std::filesystem::path& file, float scale) {
    auto p = std::make_unique<PngFile>();
    p->file = std::fopen(file.c_str(), "rb");
    if (p->file == nullptr) return nullptr;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, p->file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        return nullptr;
    }
    p->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnorePngWarning);
    if (p->png == nullptr) return nullptr;
    p->info = png_create_info_struct(p->png);
    if (p->info == nullptr || !ReadRows(*p, scale)) return nullptr;
    SurfacePtr result(p->target);
    p->target = nullptr;
    return result;
}

}  // namespace kagi
