// Pictures drawn smaller than their size are made smaller (and again, larger,
// when drawn larger), reduce by averaging what each texel covers, and the
// picture cache keeps what is held within its budget by releasing the
// pictures used least recently.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ScreenshotPixels.h"
#include "engine/resources/Resources.h"
#include "engine/ui/PictureCache.h"
#include "engine/ui/Texture.h"
#include "platform/SdlRenderer.h"
#include "support/PictureFiles.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

class PictureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        std::string base = (fs::temp_directory_path() / "kagi-pictures-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        folder = base;
        renderer = SdlRenderer::CreateOffscreen({512, 512});  // holds a spare of 512 x 512 texels
        ASSERT_NE(renderer, nullptr);
        host = std::make_shared<TextureHost>(TextureHost{*renderer});
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A picture of 2 x 2 blocks: each block one colour (alpha as given).
    std::shared_ptr<Texture> Blocks(const std::string& name, int w, int h, Uint8 alpha = 255) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Uint8 v = static_cast<Uint8>(((x / 2) * 16 + (y / 2) * 40) & 0xff);
                static_cast<Uint32*>(
                    picture->pixels)[y * picture->pitch / 4 + x] = SDL_MapRGBA(picture->format, v,
                                                                               static_cast<Uint8>(255 - v), 100, alpha);
            }
        }
        const fs::path file = folder / (name + ".png");
        EXPECT_EQ(IMG_SavePNG(picture.get(), file.string().c_str()), 0);
        return std::make_shared<Texture>(name, file);
    }

    fs::path folder;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<TextureHost> host;
};

TEST_F(PictureCacheTest, APictureDrawnSmallerIsMadeSmallerAndAgainLargerWhenDrawnLarger) {
    auto picture = Blocks("blocks", 40, 20);
    PixelSize size;
    ASSERT_NE(picture->Acquire(0, host, size, 0.5f), 0u);
    EXPECT_EQ(size.w, 20);
    EXPECT_EQ(size.h, 10);
    EXPECT_EQ(picture->Size().w, 40);  // the file's size, for layout
    EXPECT_EQ(picture->HeldBytes(host), 20u * 10u * 4u);
    ASSERT_NE(picture->Acquire(0, host, size, 0.49f), 0u);
    EXPECT_EQ(size.w, 20);  // nearly the same scale: kept
    ASSERT_NE(picture->Acquire(0, host, size, 2.0f), 0u);
    EXPECT_EQ(size.w, 40);  // drawn larger: made whole
    ASSERT_NE(picture->Acquire(0, host, size, 0.5f), 0u);
    EXPECT_EQ(size.w, 40);  // never made smaller again
}

TEST_F(PictureCacheTest, AReducedPictureAveragesTheBlocksEachTexelCovers) {
    for (Uint8 alpha : {Uint8{255}, Uint8{128}}) {
        auto picture = Blocks(alpha == 255 ? "opaque" : "clear", 8, 8, alpha);
        // The whole picture as another decoder sees it, drawn at its size.
        const TextureId large = test::LoadReference(*renderer, picture->File());
        // Reduced as the rows arrive, packed, and unpacked: each texel covers one block.
        PixelSize half;
        const TextureId unpacked = test::LoadPicture(*renderer, picture->File(), 0.5f, &half);
        ASSERT_NE(unpacked, 0u);
        ASSERT_EQ(half.w, 4);
        ASSERT_EQ(half.h, 4);
        for (TextureId texture : {large, unpacked}) {
            renderer->RequestScreenshot();
            renderer->Clear({0, 0, 0, 1});
            const bool reduced = texture != large;
            const float side = reduced ? 4.0f : 8.0f;
            renderer->DrawTexture(texture, nullptr, {0, 0, side, side}, {1, 1, 1, 1});
            renderer->Present();
            test::ScreenshotPixels shot(*renderer);
            ASSERT_TRUE(shot.Valid());
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const auto p = reduced ? shot.At(x, y) : shot.At(2 * x, 2 * y);
                    const int v = ((x * 16 + y * 40) & 0xff) * alpha / 255;
                    EXPECT_NEAR(p.r, v, 1) << x << "," << y;
                    EXPECT_NEAR(p.g, (255 - ((x * 16 + y * 40) & 0xff)) * alpha / 255, 1);
                }
            }
        }
    }
}

TEST_F(PictureCacheTest, TrimReleasesTheLeastRecentlyUsedPicturesNotShown) {
    std::vector<std::shared_ptr<Texture>> pictures;
    PixelSize size;
    for (const char* name : {"first", "second", "third"}) {
        pictures.push_back(Blocks(name, 10, 10));
        ASSERT_NE(pictures.back()->Acquire(0, host, size), 0u);
        ++host->frame;  // each one used in a later frame
    }
    for (const auto& picture : pictures) picture->MarkUse(-1);  // no decodes ahead here
    pictures[0]->MarkUse(host->frame - 3);
    pictures[1]->MarkUse(host->frame - 2);
    pictures[2]->MarkUse(host->frame - 1);
    DrawList shown;
    DrawItem item;
    item.kind = DrawKind::Texture;
    item.source = pictures[0].get();
    shown.Add(item);
    std::size_t held = 0;
    for (const auto& picture : pictures) held += picture->HeldBytes(host);
    EXPECT_EQ(held, 3u * 400u);
    const std::size_t plenty = 1u << 20;
    EXPECT_EQ(PictureCache::Trim(host, pictures, shown, {3u * 400u, plenty}), 3u * 400u);  // within: all kept
    EXPECT_EQ(PictureCache::Trim(host, pictures, shown, {2u * 400u, plenty}), 2u * 400u);
    EXPECT_NE(pictures[0]->HeldBytes(host), 0u);  // shown: kept although oldest
    EXPECT_EQ(pictures[1]->HeldBytes(host), 0u);  // least recently used of the others
    EXPECT_NE(pictures[2]->HeldBytes(host), 0u);
    EXPECT_NE(pictures[1]->PackedBytes(host), 0u);       // its packed copy stays
    ASSERT_NE(pictures[1]->Acquire(0, host, size), 0u);  // drawn again: made again from it
    EXPECT_EQ(size.w, 10);
}

// Packed copies have a budget of their own: over it, the least recently
// used ones go (never one of this frame's pictures), and a picture without
// texture or packed copy is decoded from its file again.
TEST_F(PictureCacheTest, TrimReleasesTheLeastRecentlyUsedPackedCopiesOverTheirBudget) {
    std::vector<std::shared_ptr<Texture>> pictures;
    PixelSize size;
    for (const char* name : {"first", "second", "third"}) {
        pictures.push_back(Blocks(name, 64, 64));
        ASSERT_NE(pictures.back()->Acquire(0, host, size), 0u);  // decoded here: packed too
    }
    std::size_t packed = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i]->MarkUse(host->frame + static_cast<long long>(i));
        packed += pictures[i]->PackedBytes(host);
    }
    host->frame += 5;
    DrawList shown;
    DrawItem item;
    item.kind = DrawKind::Texture;
    item.source = pictures[0].get();
    shown.Add(item);
    const std::size_t plenty = 1u << 20;
    PictureCache::Trim(host, pictures, shown, {plenty, packed - 1});
    EXPECT_NE(pictures[0]->PackedBytes(host), 0u);  // shown: kept although oldest
    EXPECT_EQ(pictures[1]->PackedBytes(host), 0u);  // least recently used of the others
    EXPECT_NE(pictures[2]->PackedBytes(host), 0u);
    for (const auto& picture : pictures) EXPECT_TRUE(picture->DecodedOn(host));  // textures: within theirs
    ++host->frame;
    PictureCache::Trim(host, pictures, DrawList{}, {0, 0});
    for (const auto& picture : pictures) {
        EXPECT_EQ(picture->HeldBytes(host) + picture->PackedBytes(host), 0u);
        ASSERT_NE(picture->Acquire(0, host, size), 0u);  // from the file again
        EXPECT_EQ(size.w, 64);
        EXPECT_NE(picture->PackedBytes(host), 0u);
    }
}

// Before a texture is made, room is made in the host's budget: textures of
// the same size go first (the new one can fill their memory again), then
// the least recently used; a picture of the frame being drawn stays.
TEST_F(PictureCacheTest, MakingRoomReleasesPicturesOfTheSameSizeFirstAndNeverOneOfTheFrame) {
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(folder);
    for (const char* name : {"wall_a", "small_b", "wall_c"}) Blocks(name, name[0] == 'w' ? 64 : 32, 64);
    auto a = Texture::Load("wall_a");
    auto b = Texture::Load("small_b");
    auto c = Texture::Load("wall_c");
    ASSERT_TRUE(a && b && c);
    PixelSize size;
    ASSERT_NE(b->Acquire(0, host, size), 0u);  // the oldest
    ++host->frame;
    ASSERT_NE(a->Acquire(0, host, size), 0u);
    ++host->frame;
    ASSERT_NE(c->Acquire(0, host, size), 0u);  // drawn in this frame
    const std::size_t wall = 64u * 64u * 4u;
    host->textureBudget = 2 * wall + 32u * 64u * 4u;  // what is held: one more wall needs room
    PictureCache::MakeRoom(host, {64, 64});
    EXPECT_FALSE(a->DecodedOn(host));  // same size, though not the oldest
    EXPECT_TRUE(b->DecodedOn(host));
    EXPECT_TRUE(c->DecodedOn(host));
    host->textureBudget = 0;
    PictureCache::MakeRoom(host, {64, 64});
    EXPECT_FALSE(b->DecodedOn(host));
    EXPECT_TRUE(c->DecodedOn(host));  // of this frame: never
    for (const auto& texture : {a, b, c}) texture->Release();
    Resources::SetRoot(savedRoot);
}

// A texture large enough for the renderer to fill again is recycled even
// when the budget holds the new one too: one of its size goes, the oldest
// (on a renderer that makes large pictures into whole textures).
TEST_F(PictureCacheTest, MakingRoomForALargeTextureRecyclesOneOfItsSizeEvenWithinTheBudget) {
    renderer->SetStreamedBytes(SIZE_MAX);
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(folder);
    constexpr int SIDE = 512;  // 1 MiB of texels: SdlRenderer::MIN_SPARE_BYTES
    Blocks("older", SIDE, SIDE);
    Blocks("newer", SIDE, SIDE);
    auto older = Texture::Load("older");
    auto newer = Texture::Load("newer");
    ASSERT_TRUE(older && newer);
    PixelSize size;
    ASSERT_NE(older->Acquire(0, host, size), 0u);
    ++host->frame;
    ASSERT_NE(newer->Acquire(0, host, size), 0u);
    ++host->frame;
    host->textureBudget = 1u << 30;
    PictureCache::MakeRoom(host, {SIDE, SIDE});
    EXPECT_FALSE(older->DecodedOn(host));
    EXPECT_TRUE(newer->DecodedOn(host));
    EXPECT_EQ(renderer->Spares(), 1u);  // for the next one to fill
    for (const auto& texture : {older, newer}) texture->Release();
    Resources::SetRoot(savedRoot);
}

// On a renderer that streams large pictures, a large picture's texture holds
// only its packed copy: it counts no texture bytes, making room never frees
// it, and releasing the packed copy (as the packed budget does) frees it too.
TEST_F(PictureCacheTest, ALargePictureOnAStreamingRendererHoldsOnlyItsPackedCopy) {
    ASSERT_NE(renderer->Caps().streamedBytes, SIZE_MAX);
    auto large = Blocks("large", 600, 500);  // 1.2 MB of texels
    auto small = Blocks("small", 40, 20);
    const std::size_t before = renderer->TextureCount();
    PixelSize size;
    ASSERT_NE(large->Acquire(0, host, size), 0u);
    EXPECT_EQ(size.w, 600);
    ASSERT_NE(small->Acquire(0, host, size), 0u);
    EXPECT_EQ(renderer->TextureCount(), before + 2);
    EXPECT_EQ(large->HeldBytes(host), 0u);
    EXPECT_NE(large->PackedBytes(host), 0u);
    EXPECT_EQ(small->HeldBytes(host), 40u * 20u * 4u);
    ++host->frame;
    const std::vector<std::shared_ptr<Texture>> pictures{large, small};
    // No texture bytes allowed: the small one goes, the large one holds none.
    PictureCache::Trim(host, pictures, DrawList{}, {0, SIZE_MAX});
    EXPECT_TRUE(large->DecodedOn(host));
    EXPECT_FALSE(small->DecodedOn(host));
    // No packed bytes allowed: the large one goes with its copy.
    PictureCache::Trim(host, pictures, DrawList{}, {SIZE_MAX, 0});
    EXPECT_FALSE(large->DecodedOn(host));
    EXPECT_EQ(large->PackedBytes(host), 0u);
    EXPECT_EQ(renderer->TextureCount(), before);
}

// A decode queued for the workers that none has started when the picture
// is drawn is taken by the drawing thread: no worker decodes it again.
TEST_F(PictureCacheTest, APictureDrawnBeforeItsQueuedDecodeStartedIsDecodedByTheDrawingThread) {
    auto picture = Blocks("queued", 40, 20);
    auto decode = std::make_shared<PendingDecode>(picture->File(), 0.5f);
    picture->SetPendingDecode(decode, host);
    PixelSize size;
    ASSERT_NE(picture->Acquire(0, host, size, 0.5f), 0u);
    EXPECT_EQ(size.w, 20);         // at the scale it was queued at
    EXPECT_FALSE(decode->Take());  // taken: a worker reaching it skips it
    EXPECT_FALSE(picture->DecodePending());
    EXPECT_NE(picture->PackedBytes(host), 0u);
}

// A large picture texture freed is kept and filled again for the next
// picture of its size and kind made in the frame (making a large one anew
// costs more than filling it): it then shows that picture; a picture of
// another size makes its own, small textures are not kept, and presenting
// the frame frees what is left.
TEST_F(PictureCacheTest, AFreedPictureTextureIsFilledAgainByTheNextPictureOfItsSize) {
    constexpr int SIDE = 512;  // 1 MiB of texels: SdlRenderer::MIN_SPARE_BYTES
    auto large = SdlRenderer::CreateOffscreen({SIDE, SIDE});
    ASSERT_NE(large, nullptr);
    large->SetStreamedBytes(SIZE_MAX);
    auto first = Blocks("first", SIDE, SIDE, 255);
    auto second = Blocks("second", SIDE, SIDE, 90);
    auto other = Blocks("other", SIDE + 12, SIDE, 90);
    auto small = Blocks("small", 8, 8, 90);
    auto shot = [&](TextureId texture) {
        large->RequestScreenshot();
        large->Clear({0.1f, 0.6f, 0.3f, 1});
        large->DrawTexture(texture, nullptr, {0, 0, SIDE, SIDE}, {1, 1, 1, 1});
        large->Present();
        std::vector<int> pixels;
        test::ScreenshotPixels taken(*large);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x)
                pixels.push_back(taken.At(x, y).r << 16 | taken.At(x, y).g << 8 | taken.At(x, y).b);
        }
        return pixels;
    };
    const TextureId direct = test::LoadReference(*large, second->File());
    const std::vector<int> expected = shot(direct);
    large->DestroyTexture(direct);
    large->Present();  // the spare it left goes with its frame
    EXPECT_EQ(large->Spares(), 0u);
    auto unpack = [&](const std::shared_ptr<Texture>& picture) { return test::LoadPicture(*large, picture->File()); };
    large->DestroyTexture(unpack(small));
    EXPECT_EQ(large->Spares(), 0u);  // too small to keep
    const std::size_t textures = large->TextureCount();
    const TextureId made = unpack(first);
    ASSERT_NE(made, 0u);
    large->DestroyTexture(made);
    EXPECT_EQ(large->Spares(), 1u);
    EXPECT_EQ(large->TextureCount(), textures);
    const TextureId otherSize = unpack(other);
    EXPECT_EQ(large->Spares(), 1u);  // not its size
    const TextureId again = unpack(second);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(large->Spares(), 0u);
    EXPECT_EQ(shot(again), expected);
    large->DestroyTexture(otherSize);
    EXPECT_EQ(large->Spares(), 1u);
    large->Present();
    EXPECT_EQ(large->Spares(), 0u);
    large->DestroyTexture(again);
}

// A new scene releases what the scene it replaced had drawn; what was
// decoded ahead for the new one, or drawn in the last frame, stays.
TEST_F(PictureCacheTest, ASceneChangeReleasesThePicturesNotInTheLastFrame) {
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(folder);
    Blocks("old", 10, 10);
    Blocks("kept", 10, 10);
    Blocks("ahead", 10, 10);
    auto old = Texture::Load("old");
    auto kept = Texture::Load("kept");
    auto ahead = Texture::Load("ahead");
    ASSERT_TRUE(old && kept && ahead);
    PixelSize size;
    ASSERT_NE(old->Acquire(0, host, size), 0u);
    host->frame += 5;
    ASSERT_NE(kept->Acquire(0, host, size), 0u);  // drawn in the last frame
    auto decode = std::make_shared<PendingDecode>(ahead->File(), 1.0f);
    ASSERT_TRUE(decode->Take());  // as a worker does
    decode->Deliver(renderer->Codec().DecodePacked(ahead->File(), 1.0f));
    ahead->SetPendingDecode(decode, host);
    ++host->frame;
    PictureCache::ReleaseUnshown(host);
    EXPECT_FALSE(old->DecodedOn(host));
    EXPECT_EQ(old->PackedBytes(host), 0u);
    EXPECT_TRUE(kept->DecodedOn(host));
    EXPECT_TRUE(ahead->DecodePending());
    EXPECT_NE(ahead->PackedBytes(host), 0u);
    for (const auto& texture : {old, kept, ahead}) texture->Release();
    Resources::SetRoot(savedRoot);
}

}  // namespace
}  // namespace kagi

namespace kagi {
namespace {

// Decoded a few rows at a time (a main loop without decoding threads), a
// picture comes out as decoded at once, whole or reduced; no PNG gives none.
TEST_F(PictureCacheTest, APictureDecodedInStepsIsThePictureDecodedAtOnce) {
    for (float scale : {1.0f, 0.5f}) {
        auto picture = Blocks("steps", 8, 40, 128);
        const auto whole = renderer->Codec().DecodePacked(picture->File(), scale);
        auto steps = renderer->Codec().BeginDecodePacked(picture->File(), scale);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(steps, nullptr);
        int calls = 1;
        while (!steps->Step(3)) ++calls;
        EXPECT_EQ(calls, 14) << "40 rows, 3 a step";
        const auto stepped = steps->Result();
        ASSERT_NE(stepped, nullptr);
        ASSERT_EQ(stepped->Size().w, whole->Size().w);
        ASSERT_EQ(stepped->Size().h, whole->Size().h);
        ASSERT_EQ(stepped->Strips(), whole->Strips());
        for (int i = 0; i < whole->Strips(); ++i) {
            const std::size_t texels = static_cast<std::size_t>(whole->Size().w) * whole->RowsOf(i);
            std::vector<std::uint32_t> a(texels), b(texels);
            ASSERT_TRUE(whole->Unpack(i, a.data()));
            ASSERT_TRUE(stepped->Unpack(i, b.data()));
            EXPECT_EQ(a, b) << "strip " << i << " at scale " << scale;
        }
        EXPECT_TRUE(steps->Step(3)) << "ended stays ended";
    }
    const fs::path text = folder / "not-a-picture.png";
    FILE* out = std::fopen(text.c_str(), "w");
    std::fputs("not a PNG", out);
    std::fclose(out);
    EXPECT_EQ(renderer->Codec().BeginDecodePacked(text, 1.0f), nullptr);
    EXPECT_EQ(renderer->Codec().BeginDecodePacked(folder / "missing.png", 1.0f), nullptr);
}

}  // namespace
}  // namespace kagi
