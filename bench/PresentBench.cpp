// SPDX-License-Identifier: GPL-2.0-or-later
// How long the window takes to show a frame (present: the frame turned
// into the window's pixels, scaled to the window's size, and handed to the
// display), at the window's default 1280 x 960, at 1920 x 1080 and at
// 3840 x 2160. Run under a display of at least that size (bench/present_bench.sh starts one).
#include <cstdint>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "host/sdl-window/SdlHost.h"
#include "kit/Framebuffer.h"
#include "kit/Input.h"

namespace {

void present(benchmark::State& state)
{
    host::SdlHost host("");
    if (!host.hasColourDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    host.setVideoMode(kit::VideoMode::Ega640x350);
    // The game's one window.
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_SetWindowSize(window, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    kit::InputState input;
    for (int i = 0; i < 20; ++i) {
        host.pollInput(input);
        SDL_Delay(5);
    }
    kit::Framebuffer frame;
    for (int y = 0; y < kit::Framebuffer::Height; ++y) {
        for (int x = 0; x < kit::Framebuffer::Width; ++x) frame.set(x, y, (x / 8 + y / 14) % 16);
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
    int step = 0;
    for (auto _ : state) {
        frame.set(step % kit::Framebuffer::Width, 100, step % 16);
        host.present(frame, {true, 300 + step % 40, 200});
        ++step;
    }
}
BENCHMARK(present)
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
