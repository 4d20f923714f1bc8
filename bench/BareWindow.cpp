// SPDX-License-Identifier: GPL-2.0-or-later
// The least an SDL program does to show a window of the game's size with
// one frame written into its pixels, for bench/window_bench.sh to set the game's start beside:
// it writes the moments of its steps to the file $QUINTARA_FIRST_FRAME_FILE
// as the game does, then waits to be ended.
#include <chrono>
#include <cstdlib>
#include <fstream>

#include <SDL.h>

namespace {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int, char**)
{
    const long long main = nowNs();
    // Frames written straight into the window's pixels, as the game does:
    // SDL's default path starts a renderer first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const long long video = nowNs();
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    const long long made = nowNs();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_UpdateWindowSurface(window);
    const long long frame = nowNs();
    if (const char* file = std::getenv("QUINTARA_FIRST_FRAME_FILE")) {
        std::ofstream(file) << "main " << main << "\ndisplay " << main << "\nvideo " << video << "\nwindow " << made
                            << "\nframe " << frame << '\n';
    }
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
