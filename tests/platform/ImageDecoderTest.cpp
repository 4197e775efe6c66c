// Pictures decoded ahead on worker threads draw exactly as pictures decoded
// at their first draw; a file that does not decode falls back to the draw-time
// path, and pictures already decoded are not decoded again.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ScreenshotPixels.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ImageDecoder.h"
#include "platform/SdlRenderer.h"
#include "support/PictureFiles.h"

namespace kagi {
namespace {

using test::ScreenshotPixels;

constexpr PixelSize SURFACE{90, 160};

// Pixels of `texture` drawn over the whole surface, with a half-transparent tint.
std::vector<std::uint32_t> Drawn(SdlRenderer& renderer, TextureId texture) {
    renderer.RequestScreenshot();
    renderer.Clear({0.2f, 0.3f, 0.4f, 1.0f});
    renderer.DrawTexture(texture, nullptr, {0, 0, static_cast<float>(SURFACE.w), static_cast<float>(SURFACE.h)},
                         {1.0f, 0.9f, 0.8f, 0.7f});
    renderer.Present();
    ScreenshotPixels shot(renderer);
    std::vector<std::uint32_t> pixels;
    if (!shot.Valid()) return pixels;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            const auto p = shot.At(x, y);
            pixels.push_back(p.r | p.g << 8 | p.b << 16);
        }
    }
    return pixels;
}

TEST(ImageDecoderTest, DecodedAheadDrawsLikeDecodedAtFirstDraw) {
    Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
    auto renderer = SdlRenderer::CreateOffscreen(SURFACE);
    ASSERT_NE(renderer, nullptr);
    auto host = std::make_shared<TextureHost>(TextureHost{*renderer});
    // An opaque picture, one with transparency, one with a palette.
    const std::vector<std::string> paths{"Sprites/Title/title_bg", "Sprites/UI/knob", "Sprites/UI/check"};
    std::vector<std::shared_ptr<Texture>> textures;
    for (const std::string& path : paths) {
        textures.push_back(std::make_shared<Texture>(path, *Resources::Find(path, {".png"})));
    }
    ImageDecoder decoder(host);
    decoder.Decode(textures);
    EXPECT_EQ(decoder.Started(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_TRUE(textures[i]->DecodePending()) << paths[i];
        PixelSize ahead;
        const TextureId decodedAhead = textures[i]->Acquire(0, host, ahead);
        ASSERT_NE(decodedAhead, 0u) << paths[i];
        EXPECT_FALSE(textures[i]->DecodePending()) << paths[i];
        PixelSize direct;
        const TextureId decodedAtDraw = test::LoadReference(*renderer, textures[i]->File(), &direct);
        EXPECT_EQ(ahead.w, direct.w) << paths[i];
        EXPECT_EQ(ahead.h, direct.h) << paths[i];
        const std::vector<std::uint32_t> drawnAhead = Drawn(*renderer, decodedAhead);
        ASSERT_EQ(drawnAhead.size(), static_cast<std::size_t>(SURFACE.w * SURFACE.h)) << paths[i];
        EXPECT_EQ(drawnAhead, Drawn(*renderer, decodedAtDraw)) << paths[i];
    }
    decoder.Decode(textures);  // all decoded now: nothing to start
    EXPECT_EQ(decoder.Started(), paths.size());
}

TEST(ImageDecoderTest, WorkersThatHaveEndedAreJoinedByTheNextDecode) {
    // A view change decodes its neighbours on workers of their own; over a
    // long session the ended ones must not pile up.
    Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
    auto renderer = SdlRenderer::CreateOffscreen(SURFACE);
    ASSERT_NE(renderer, nullptr);
    auto host = std::make_shared<TextureHost>(TextureHost{*renderer});
    const std::string path = "Sprites/UI/knob";
    ImageDecoder decoder(host);
    for (int round = 0; round < 20; ++round) {
        auto texture = std::make_shared<Texture>(path, *Resources::Find(path, {".png"}));
        decoder.Decode({texture});
        PixelSize size;
        ASSERT_NE(texture->Acquire(0, host, size), 0u);  // waits for this round's worker to deliver
    }
    EXPECT_EQ(decoder.Started(), 20u);
    // The last workers may still be between their result and their end.
    for (int i = 0; decoder.Workers() > 0 && i < 1000000; ++i) {
        std::this_thread::yield();
        decoder.Decode({});
    }
    EXPECT_EQ(decoder.Workers(), 0u);
}

// A codec that records the files in the order decoded, and holds the first
// decode until the test lets it go.
class GatedCodec final : public PictureCodec {
public:
    std::shared_ptr<const PackedPicture> DecodePacked(const std::filesystem::path& file, float) const override {
        std::unique_lock lock(mutex_);
        order_.push_back(file.string());
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        PackedPicture::Packer packer({1, 1}, PictureAlpha::Opaque);
        const std::uint32_t pixel = 0xff000000u;
        packer.AddRow(&pixel);
        return packer.Finish();
    }
    /// Waits until `count` decodes have begun; the files so far.
    std::vector<std::string> WaitForDecodes(std::size_t count) const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return order_.size() >= count; });
        return order_;
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable std::vector<std::string> order_;
    bool open_ = false;
};

// A renderer on the gated codec.
class GatedRenderer final : public Renderer {
public:
    GatedCodec codec;

    const PictureCodec& Codec() const override { return codec; }
    RendererCaps Caps() const override { return {}; }
    TextureId UnpackTexture(const PackedPicture&) override { return ++made_; }
    PixelSize OutputSize() const override { return {1, 1}; }
    bool Drawing() const override { return true; }
    TextureId CreateTexture(PixelSize, const std::uint32_t*) override { return 0; }
    void DestroyTexture(TextureId) override {}
    void Clear(Color) override {}
    void FillRect(const Rect&, Color) override {}
    void DrawTexture(TextureId, const Rect*, const Rect&, Color, float) override {}
    void SetClip(const Rect*) override {}
    void Present() override {}
    void RequestScreenshot() override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

private:
    TextureId made_ = 0;
};

TEST(ImageDecoderTest, PicturesAskedForNextGoAheadOfThoseQueuedForLater) {
    GatedRenderer renderer;
    auto host = std::make_shared<TextureHost>(TextureHost{renderer});
    auto picture = [](const char* name) { return std::make_shared<Texture>(name, name); };
    const auto first = picture("first");
    const auto later = picture("later");
    const auto last = picture("last");
    const auto next = picture("next");
    const auto again = picture("again");
    ImageDecoder decoder(host);
    decoder.Decode({first, later, again}, 1, ImageDecoder::Urgency::Later);
    ASSERT_EQ(renderer.codec.WaitForDecodes(1), std::vector<std::string>{"first"});  // the worker holds it
    decoder.Decode({last}, 1, ImageDecoder::Urgency::Later);
    decoder.Decode({next, again}, 1, ImageDecoder::Urgency::Next);  // a queued one asked again moves ahead
    EXPECT_EQ(decoder.Started(), 5u);
    renderer.codec.Open();
    EXPECT_EQ(renderer.codec.WaitForDecodes(5), (std::vector<std::string>{"first", "next", "again", "later", "last"}));
    PixelSize size;
    for (const auto& texture : {first, later, last, next, again}) {
        EXPECT_NE(texture->Acquire(0, host, size), 0u);  // made from the packed copy
        EXPECT_FALSE(texture->DecodePending());
        EXPECT_NE(texture->PackedBytes(host), 0u);
    }
}

TEST(ImageDecoderTest, UndecodableFileFallsBackToTheDrawTimePath) {
    auto renderer = SdlRenderer::CreateOffscreen(SURFACE);
    ASSERT_NE(renderer, nullptr);
    auto host = std::make_shared<TextureHost>(TextureHost{*renderer});
    auto broken = std::make_shared<Texture>("Sprites/broken", std::string(KAGI_SOURCE_DIR) + "/README.md");
    {
        ImageDecoder decoder(host);
        decoder.Decode({broken});
    }  // workers joined: the decode has failed by now
    const std::size_t before = Log::Count();
    PixelSize size;
    EXPECT_EQ(broken->Acquire(0, host, size), 0u);
    EXPECT_FALSE(broken->DecodePending());
    bool warned = false;
    for (const LogLine& line : Log::LinesSince(before))
        warned = warned || line.text.find("README.md") != std::string::npos;
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace kagi
