#include "platform/PngReader.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/PictureReducer.h"

namespace kagi {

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
    int channels = 0;  ///< of a decoded row: 3 (RGB) or 4 (RGBA)
    int height = 0;    ///< rows of the file
    int nextRow = 0;   ///< rows read so far

    ~PngFile() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (file != nullptr) std::fclose(file);
    }
};

namespace {

// Where the rows of the picture go: told its size and alpha once the header
// is read, it returns the function taking each row (null: give up).
using RowTarget = std::function<PictureReducer::RowSink(PixelSize size, PictureAlpha alpha)>;

void IgnorePngWarning(png_structp, png_const_charp) {}

// A row of 8-bit RGB or RGBA as 32-bit pixels (ARGB8888; opaque ones with alpha 255).
void ToPixels(const png_byte* row, int channels, std::vector<std::uint32_t>& out) {
    for (std::size_t x = 0; x < out.size(); ++x) {
        const png_byte* p = row + x * static_cast<std::size_t>(channels);
        const std::uint32_t alpha = channels == 4 ? p[3] : 255u;
        out[x] = alpha << 24 | static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
}

// Reads the header and sets up the rows' way to `target`; false when libpng
// jumped out with an error or the picture is not one this reader takes.
bool ReadHeader(PngFile& p, float scale, const RowTarget& target) {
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
    p.channels = png_get_channels(p.png, p.info);
    if (p.channels != 3 && p.channels != 4) return false;
    const int w = static_cast<int>(png_get_image_width(p.png, p.info));
    const int h = static_cast<int>(png_get_image_height(p.png, p.info));
    const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    if (tw > w || th > h) return false;
    p.sink = target({tw, th}, p.channels == 4 ? PictureAlpha::Blended : PictureAlpha::Opaque);
    if (!p.sink) return false;
    p.height = h;
    p.row.resize(png_get_rowbytes(p.png, p.info));
    if (tw == w && th == h) {
        // Kept at its size: each pixel as it is (a clear pixel keeps its colour).
        p.pixels.resize(static_cast<std::size_t>(w));
        return true;
    }
    p.reducer = std::make_unique<PictureReducer>(PixelSize{w, h},
                                                 PictureReducer::Layout{p.channels, 0, 1, 2, p.channels == 4 ? 3 : -1},
                                                 PixelSize{tw, th}, p.sink);
    return true;
}

// Reads up to `rows` more rows (after ReadHeader); false when libpng jumped
// out with an error or the reducer failed at the end.
bool ReadMoreRows(PngFile& p, int rows) {
    if (setjmp(png_jmpbuf(p.png)) != 0) return false;
    for (int n = 0; n < rows && p.nextRow < p.height; ++n, ++p.nextRow) {
        png_read_row(p.png, p.row.data(), nullptr);
        if (p.reducer) {
            p.reducer->AddRow(p.row.data());
        } else {
            ToPixels(p.row.data(), p.channels, p.pixels);
            p.sink(p.pixels.data());
        }
    }
    return p.nextRow < p.height || !p.reducer || p.reducer->Done();
}

// libpng's state for `file` with its signature checked; null when it is no PNG.
std::unique_ptr<PngFile> OpenPng(const std::filesystem::path& file) {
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
    if (p->info == nullptr) return nullptr;
    return p;
}

bool Read(const std::filesystem::path& file, float scale, const RowTarget& target) {
    const auto p = OpenPng(file);
    return p != nullptr && ReadHeader(*p, scale, target) && ReadMoreRows(*p, p->height);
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
    const auto read = PngPackedRead::Open(file, scale);
    if (read == nullptr) return nullptr;
    read->Step(std::numeric_limits<int>::max());
    return read->Result();
}

}  // namespace kagi

namespace kagi {

std::unique_ptr<PngPackedRead> PngPackedRead::Open(const std::filesystem::path& file, float scale) {
    std::unique_ptr<PngPackedRead> read(new PngPackedRead());
    read->png_ = OpenPng(file);
    if (read->png_ == nullptr) return nullptr;
    PngPackedRead* self = read.get();
    const bool opened = ReadHeader(*read->png_, scale, [self](PixelSize size, PictureAlpha alpha) -> PictureReducer::RowSink {
        self->packer_ = std::make_unique<PackedPicture::Packer>(size, alpha);
        return [target = self->packer_.get()](const std::uint32_t* row) { target->AddRow(row); };
    });
    if (!opened || read->packer_ == nullptr) return nullptr;
    return read;
}

PngPackedRead::~PngPackedRead() = default;

bool PngPackedRead::Step(int rows) {
    if (png_ == nullptr) return true;
    const bool ok = ReadMoreRows(*png_, rows);
    if (ok && png_->nextRow < png_->height) return false;
    if (ok && packer_) result_ = packer_->Finish();
    png_.reset();  // the file and libpng's state go as soon as the last row is read
    packer_.reset();
    return true;
}

}  // namespace kagi
