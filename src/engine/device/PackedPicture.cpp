/*
 * Compresses a picture strip by strip with LZ4 and unpacks single strips on request. AddRow
 * gathers rows in a buffer and PackStrip appends each full one to a shared byte array, noting its
 * offset and packed size. Finish hands the picture over only when all rows arrived and no strip
 * failed. Unpack then needs just that table and the row count from RowsOf.
 */
#include "engine/device/PackedPicture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include <lz4.h>

namespace kagi {

PackedPicture::Packer::Packer(PixelSize size, PictureAlpha alpha) : picture_(new PackedPicture) {
    assert(size.w > 0 && size.h > 0);
    picture_->size_ = size;
    picture_->alpha_ = alpha;
    const std::size_t rowBytes = static_cast<std::size_t>(size.w) * 4;
    // A 2700 x 1300 picture has 10800 bytes a row, so 24 rows fit a strip and 55 strips result,
    // the last with 4 rows. Rows wider than STRIP_BYTES give 0, raised to 1.
    picture_->stripRows_ = static_cast<int>(
        std::clamp<std::size_t>(STRIP_BYTES / rowBytes, 1, static_cast<std::size_t>(size.h)));
    strip_.resize(static_cast<std::size_t>(picture_->stripRows_) * static_cast<std::size_t>(size.w));
}

void PackedPicture::Packer::AddRow(const std::uint32_t* row) {
    if (!picture_ || rowsTaken_ >= picture_->size_.h) return;
    const auto w = static_cast<std::size_t>(picture_->size_.w);
    std::memcpy(strip_.data() + static_cast<std::size_t>(rowsInStrip_) * w, row, w * 4);
    ++rowsInStrip_;
    ++rowsTaken_;
    if (rowsInStrip_ == picture_->stripRows_ || rowsTaken_ == picture_->size_.h) PackStrip();
}

void PackedPicture::Packer::PackStrip() {
    const int rawBytes = rowsInStrip_ * picture_->size_.w * 4;
    const int bound = LZ4_compressBound(rawBytes);
    std::vector<char>& data = picture_->data_;
    const std::size_t offset = data.size();
    // Grows to LZ4's worst case first, then is cut back to the packed size; strips keep offsets
    // because growing may move the data.
    data.resize(offset + static_cast<std::size_t>(bound));
    const int packed = LZ4_compress_default(reinterpret_cast<const char*>(strip_.data()), data.data() + offset,
                                            rawBytes, bound);
    if (packed <= 0) failed_ = true;
    data.resize(offset + static_cast<std::size_t>(std::max(packed, 0)));
    picture_->strips_.push_back(Strip{offset, packed});
    rowsInStrip_ = 0;
}

std::shared_ptr<const PackedPicture> PackedPicture::Packer::Finish() {
    // Returns before anything is given up, so rows can still be added after an early call.
    if (!picture_ || failed_ || rowsTaken_ < picture_->size_.h) return nullptr;
    strip_ = {};
    picture_->data_.shrink_to_fit();
    return std::shared_ptr<const PackedPicture>(picture_.release());
}

int PackedPicture::RowsOf(int index) const {
    if (index < 0 || index >= Strips()) return 0;
    return std::min(stripRows_, size_.h - index * stripRows_);
}

bool PackedPicture::Unpack(int index, std::uint32_t* out) const {
    const int rows = RowsOf(index);
    if (rows <= 0) return false;
    const Strip& strip = strips_[static_cast<std::size_t>(index)];
    const int rawBytes = rows * size_.w * 4;
    const int made = LZ4_decompress_safe(data_.data() + strip.offset, reinterpret_cast<char*>(out), strip.bytes,
                                         rawBytes);
    // LZ4 returns a negative number for malformed data; a strip that unpacks short is refused as
    // well.
    return made == rawBytes;
}

std::size_t PackedPicture::Bytes() const {
    return data_.capacity() + strips_.capacity() * sizeof(Strip) + sizeof(*this);
}

}  // namespace kagi
