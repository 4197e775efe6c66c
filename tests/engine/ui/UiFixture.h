#pragma once
// A world running in an engine with stand-in devices, for UI tests: a
// renderer that records what it is asked to draw, and a fixed-width font
// (every character advances half the pixel size, lines are one pixel size
// high) whose rendered lines are textures of exactly that size.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kagi::test {

/// Packs every file as a 64 x 32 opaque picture, whatever it holds.
class FlatCodec final : public PictureCodec {
public:
    std::shared_ptr<const PackedPicture> DecodePacked(const std::filesystem::path&, float) const override {
        PackedPicture::Packer packer({64, 32}, PictureAlpha::Opaque);
        const std::vector<std::uint32_t> row(64, 0xff808080u);
        for (int y = 0; y < 32; ++y) packer.AddRow(row.data());
        return packer.Finish();
    }
};

class RecordingRenderer : public Renderer {
public:
    // One recorded draw call. Fields that a kind does not use keep empty or zero values, and a
    // texture drawn with a null source rectangle is stored with an empty src.
    struct Call {
        enum class Kind { Clear, Fill, Texture } kind = Kind::Fill;
        TextureId texture = 0;
        Rect src;
        Rect dst;
        Color tint;
        float angle = 0.0f;  ///< Texture: degrees, clockwise on screen
    };

    PixelSize size{1080, 1920};
    std::vector<Call> calls;      ///< since the last Present
    std::vector<Call> lastFrame;  ///< calls of the last presented frame
    int presents = 0;
    int loads = 0;  ///< pictures made into textures
    // Textures created and not yet destroyed, with their sizes, so a test can look up a size by id
    // or see that a texture was released.
    std::map<TextureId, PixelSize> live;

    PixelSize OutputSize() const override { return size; }
    bool Drawing() const override { return true; }
    RendererCaps Caps() const override { return {}; }
    const PictureCodec& Codec() const override { return codec_; }
    TextureId UnpackTexture(const PackedPicture& picture) override {
        ++loads;
        return Make(picture.Size(), nullptr);
    }
    TextureId CreateTexture(PixelSize s, const std::uint32_t*) override { return Make(s, nullptr); }
    void DestroyTexture(TextureId texture) override { live.erase(texture); }
    void Clear(Color color) override { calls.push_back({Call::Kind::Clear, 0, {}, {}, color}); }
    void FillRect(const Rect& rect, Color color) override { calls.push_back({Call::Kind::Fill, 0, {}, rect, color}); }
    void DrawTexture(TextureId texture, const Rect* src, const Rect& dst, Color tint, float angle) override {
        calls.push_back({Call::Kind::Texture, texture, src ? *src : Rect{}, dst, tint, angle});
    }
    void SetClip(const Rect*) override {}
    void Present() override {
        lastFrame = std::move(calls);
        calls.clear();
        ++presents;
    }
    void RequestScreenshot() override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

private:
    TextureId Make(PixelSize s, PixelSize* out) {
        const TextureId id = next_++;
        live[id] = s;
        if (out) *out = s;
        return id;
    }
    TextureId next_ = 1;
    FlatCodec codec_;
};

class FixedFont : public Font {
public:
    // The counter behind renders belongs to the library that opened the font, so the library has
    // to outlive its fonts.
    explicit FixedFont(int pixelSize, int* renders) : pixelSize_(pixelSize), renders_(renders) {}
    float Advance(char32_t c) const override { return c == U'\n' ? 0.0f : pixelSize_ * 0.5f; }
    float LineHeight() const override { return static_cast<float>(pixelSize_); }
    TextureId RenderLine(Renderer& renderer, std::string_view utf8, PixelSize* size) override {
        ++*renders_;
        float width = 0.0f;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and
            // are skipped. "はい" is six bytes but two characters, so at pixel size 40 it is 2 * 20
            // = 40 wide.
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) width += Advance(U'a');
        }
        // The width is cut to whole pixels: three characters at pixel size 15 measure 22.5 and
        // give a texture 22 wide.
        const PixelSize s{static_cast<int>(width), pixelSize_};
        if (size) *size = s;
        return renderer.CreateTexture(s, nullptr);
    }

private:
    int pixelSize_;
    int* renders_;
};

class FixedFontLibrary : public FontLibrary {
public:
    int renders = 0;
    std::vector<int> opened;  ///< pixel sizes asked for
    std::shared_ptr<Font> Open(const std::filesystem::path&, int, int pixelSize) override {
        // Each call is recorded, also for a size asked for before, so repeated opens show up in
        // the list.
        opened.push_back(pixelSize);
        return std::make_shared<FixedFont>(pixelSize, &renders);
    }
};

class UiFixture : public testing::Test {
protected:
    UiFixture() {
        RegisterEngineTypes();
        device.renderer = &renderer;
        device.fonts = &fonts;
        device.headless = true;
        // The types are registered and the device is filled in before the engine is constructed
        // from it.
        engine = std::make_unique<Engine>(device);
        ui = std::make_shared<UiSystem>(UiFont{"fixed.ttf", 0});
        engine->AddSystem(ui);
    }

    World& world() { return engine->GetWorld(); }

    /// A root canvas object.
    GameObject& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        GameObject& object = world().CreateObject(std::move(name));
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<RectTransform>();
        return object;
    }

    /// A child with a rectangle at (x, y) of size (w, h) in its parent (top-left anchored).
    GameObject& MakeBox(GameObject& parent, std::string name, Rect r) {
        GameObject& object = world().CreateObject(std::move(name), &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot at the top left, the position is the box's own corner and the
        // size delta its full size. {100, 600, 400, 60} covers x 100 to 500 and y 600 to 660.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.w, r.h});
        return object;
    }

    /// Surface pixels of a canvas point (reference canvas on the current surface).
    Vec2 Screen(Vec2 canvas) const {
        // The fit is worked out from renderer.size at each call, so a test may change the surface
        // size and go on giving canvas points.
        return CanvasScaler::Fit(Canvas::DEFAULT_RESOLUTION, renderer.size).ToScreen(canvas);
    }

    void Pointer(InputEventType type, Vec2 canvas, int id = 0) {
        InputEvent e;
        e.type = type;
        e.position = Screen(canvas);
        e.pointerId = id;
        engine->InjectInput(e);
        engine->RunFrames(1);
    }
    void Down(Vec2 p, int id = 0) { Pointer(InputEventType::PointerDown, p, id); }
    void Move(Vec2 p, int id = 0) { Pointer(InputEventType::PointerMove, p, id); }
    void Up(Vec2 p, int id = 0) { Pointer(InputEventType::PointerUp, p, id); }
    void Click(Vec2 p) {
        Down(p);
        Up(p);
    }

    // Members are destroyed in reverse order, so the engine goes before the renderer and fonts
    // whose addresses it was given through the device. Keep these two declared ahead of it.
    RecordingRenderer renderer;
    FixedFontLibrary fonts;
    Device device;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<UiSystem> ui;
};

}  // namespace kagi::test
