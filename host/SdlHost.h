// The host of the real game: one SDL2 window showing the 640 x 350 frame at
// the 4:3 shape of a monitor of its time, the keyboard as BIOS key words,
// the mouse as the mouse driver reports it, and sounds as child programs.
//
// The mouse pointer is drawn here, over the frame, as the mouse driver drew
// it; the system's cursor is hidden over the window.
//
// Two environment variables serve tests and benchmarks only:
// QUINTARA_VIDEO_DRIVER=dummy (or offscreen) makes that driver count as a
// colour display, for runs without X; QUINTARA_FIRST_FRAME_FILE=FILE writes
// when the first frame was shown (bench/window_bench.sh).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "host/KeyTranslation.h"
#include "kit/Host.h"
#include "kit/Input.h"

namespace host {

// A point in the window's logical 640 x 480 area (letterbox bars give points
// outside it) as a pixel of the 640 x 350 frame.
SDL_Point framePointFromLogical(int x, int y);

class SdlHost : public kit::Host {
public:
    explicit SdlHost(std::string commandTail);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost() override;

    bool hasColourDisplay() override;
    void setVideoMode(kit::VideoMode mode) override;
    void present(const kit::Framebuffer& frame, kit::Pointer pointer) override;
    void writeTextLine(std::string_view cp437Line) override;

    int pollInput(kit::InputState& input) override;
    void waitForEvent(std::uint64_t deadlineMs) override;
    std::uint64_t monotonicMs() override;
    kit::DateTime localTime() override;

    std::string programPath() override;
    std::string commandTail() override { return commandTail_; }
    int countryCode() override;

    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) override;
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    std::optional<int> runChild(const std::string& program, std::span<const std::string> args,
                                kit::InputState& input) override;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    bool startVideo();
    bool openWindow();
    void showTexture();
    void handleEvent(const SDL_Event& event, kit::InputState& input);
    void handleKeyDown(const SDL_KeyboardEvent& key, kit::InputState& input);
    void toggleFullscreen();
    void noteFirstFrame();

    std::string commandTail_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool videoStarted_ = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    std::vector<std::uint32_t> argb_;
    KeyEventJoiner keys_;
    bool firstFrameNoted_ = false;
};

}  // namespace host
