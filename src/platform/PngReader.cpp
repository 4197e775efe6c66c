#include "platform/PngReader.h"

#include <csetjmp>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/RowPacker.h"

namespace kagi {

// libpng's state for one file. It lives on the heap and is made before the
// error jump is set, so the jump skips no destructor and no local changes.
struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> row;
    std::vector<png_byte> whole;  ///< every row, for an interlaced file
    std::unique_ptr<RowPacker> packer;
    bool interlaced = false;
    int height = 0;   ///< rows of the file
    int nextRow = 0;  ///< rows read so far

    ~PngFile() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (file != nullptr) std::fclose(file);
    }
};

namespace {

void IgnorePngWarning(png_structp, png_const_charp) {}

// Reads the header and sets up the packer of its rows; false when libpng
// jumped out with an error or the picture is not one this reader takes.
bool ReadHeader(PngFile& p, float scale) {
    if (setjmp(png_jmpbuf(p.png)) != 0) return false;
    png_init_io(p.png, p.file);
    png_set_sig_bytes(p.png, 8);
    png_read_info(p.png, p.info);
    p.interlaced = png_get_interlace_type(p.png, p.info) != PNG_INTERLACE_NONE;
    if (p.interlaced) png_set_interlace_handling(p.png);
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
    const PixelSize size{static_cast<int>(png_get_image_width(p.png, p.info)),
                         static_cast<int>(png_get_image_height(p.png, p.info))};
    if (size.w <= 0 || size.h <= 0) return false;
    p.height = size.h;
    p.row.resize(png_get_rowbytes(p.png, p.info));
    p.packer = std::make_unique<RowPacker>(size, PictureReducer::Layout{channels, 0, 1, 2, channels == 4 ? 3 : -1},
                                           RowPacker::TargetSize(size, scale),
                                           channels == 4 ? PictureAlpha::Blended : PictureAlpha::Opaque);
    return true;
}

// Reads up to `rows` more rows (after ReadHeader) into the packer; false
// when libpng jumped out with an error. An interlaced file is read whole by
// the first call.
bool ReadMoreRows(PngFile& p, int rows) {
    if (setjmp(png_jmpbuf(p.png)) != 0) return false;
    const std::size_t rowBytes = p.row.size();
    if (p.interlaced && p.whole.empty()) {
        p.whole.resize(rowBytes * static_cast<std::size_t>(p.height));
        std::vector<png_bytep> pointers(static_cast<std::size_t>(p.height));
        for (std::size_t y = 0; y < pointers.size(); ++y) pointers[y] = p.whole.data() + y * rowBytes;
        png_read_image(p.png, pointers.data());
    }
    for (int n = 0; n < rows && p.nextRow < p.height; ++n, ++p.nextRow) {
        if (p.interlaced) {
            p.packer->AddRow(p.whole.data() + static_cast<std::size_t>(p.nextRow) * rowBytes);
            continue;
        }
        png_read_row(p.png, p.row.data(), nullptr);
        p.packer->AddRow(p.row.data());
    }
    return true;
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

}  // namespace

std::shared_ptr<const PackedPicture> PngReader::ReadPacked(const std::filesystem::path& file, float scale) {
    const auto read = PngPackedRead::Open(file, scale);
    if (read == nullptr) return nullptr;
    read->Step(std::numeric_limits<int>::max());
    return read->Result();
}

std::unique_ptr<PngPackedRead> PngPackedRead::Open(const std::filesystem::path& file, float scale) {
    std::unique_ptr<PngPackedRead> read(new PngPackedRead());
    read->png_ = OpenPng(file);
    if (read->png_ == nullptr || !ReadHeader(*read->png_, scale)) return nullptr;
    return read;
}

PngPackedRead::~PngPackedRead() = default;

bool PngPackedRead::Step(int rows) {
    if (png_ == nullptr) return true;
    const bool ok = ReadMoreRows(*png_, rows);
    if (ok && png_->nextRow < png_->height) return false;
    if (ok) result_ = png_->packer->Finish();
    png_.reset();  // the file and libpng's state go as soon as the last row is read
    return true;
}

bool WritePng(const std::filesystem::path& file, PixelSize size, const void* rgb, int pitch) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size.w);
    image.height = static_cast<png_uint_32>(size.h);
    image.format = PNG_FORMAT_RGB;
    const int written = png_image_write_to_file(&image, file.c_str(), 0, rgb, pitch, nullptr);
    png_image_free(&image);
    return written != 0;
}

}  // namespace kagi
