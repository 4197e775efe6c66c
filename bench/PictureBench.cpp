// What a picture costs to make, for the stage's largest (a 2700 x 1300 wall)
// at the two scales the game decodes at (a 1080 x 1920 window: 1, a 540 x 960
// one: 1/2): decoding its file into a packed copy (a worker's work), making
// a texture from the packed copy (the main thread's, when a wall is shown
// again or first shown after its decode ahead), and the bytes it is held in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/PackedPicture.h"
#include "platform/SdlRenderer.h"

namespace kagi {
namespace {

const std::filesystem::path WALL = std::filesystem::path(KAGI_BENCH_ASSETS) / "Sprites/Classroom1/Front.png";

float ScaleOf(const benchmark::State& state) { return static_cast<float>(state.range(0)) / 2.0f; }

void DecodePacked(benchmark::State& state) {
    auto renderer = SdlRenderer::CreateOffscreen({1080, 1920});
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto picture = renderer->Codec().DecodePacked(WALL, ScaleOf(state));
        if (!picture) {
            state.SkipWithError("the wall does not decode");
            return;
        }
        bytes = picture->Bytes();
    }
    state.counters["packed KB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(DecodePacked)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The close-up's panel (880 x 640, with alpha) at the scale a 540 x 960
// window draws it (a reduction of about 0.7: every texel sums a few pixels).
void DecodePackedPanel(benchmark::State& state) {
    const std::filesystem::path panel = std::filesystem::path(KAGI_BENCH_ASSETS) / "Sprites/Common/popup_panel.png";
    auto renderer = SdlRenderer::CreateOffscreen({540, 960});
    for (auto _ : state) {
        auto picture = renderer->Codec().DecodePacked(panel, static_cast<float>(state.range(0)) / 64.0f);
        if (!picture) {
            state.SkipWithError("the panel does not decode");
            return;
        }
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(DecodePackedPanel)->Arg(45)->Arg(64)->Unit(benchmark::kMillisecond);

// Into the spare texture the one before left (the renderer keeps it): a wall shown again.
void UnpackTexture(benchmark::State& state) {
    auto renderer = SdlRenderer::CreateOffscreen({1080, 1920});
    const auto picture = renderer->Codec().DecodePacked(WALL, ScaleOf(state));
    if (!picture) {
        state.SkipWithError("the wall does not decode");
        return;
    }
    for (auto _ : state) {
        const TextureId texture = renderer->UnpackTexture(*picture);
        benchmark::DoNotOptimize(texture);
        renderer->DestroyTexture(texture);
    }
    state.counters["texture MB"] = static_cast<double>(picture->Size().w) * picture->Size().h * 4 / (1024.0 * 1024.0);
}
BENCHMARK(UnpackTexture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Made and drawn once over the whole surface, as the first frame that shows it.
void UnpackAndFirstDraw(benchmark::State& state) {
    const PixelSize surface = state.range(0) == 2 ? PixelSize{1080, 1920} : PixelSize{540, 960};
    auto renderer = SdlRenderer::CreateOffscreen(surface);
    const auto picture = renderer->Codec().DecodePacked(WALL, ScaleOf(state));
    if (!picture) {
        state.SkipWithError("the wall does not decode");
        return;
    }
    const float h = static_cast<float>(surface.h) * 0.68f;
    for (auto _ : state) {
        const TextureId texture = renderer->UnpackTexture(*picture);
        renderer->RequestScreenshot();
        renderer->Clear({0, 0, 0, 1});
        const Rect src{0, 0, static_cast<float>(picture->Size().w) * 0.4f, static_cast<float>(picture->Size().h)};
        renderer->DrawTexture(texture, &src, {0, 0, static_cast<float>(surface.w), h}, {1, 1, 1, 1});
        renderer->Present();
        renderer->DestroyTexture(texture);
    }
}
BENCHMARK(UnpackAndFirstDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kagi

BENCHMARK_MAIN();
