// SPDX-License-Identifier: GPL-2.0-or-later
// The host of the browser edition: the 640 x 350 frame on the page's canvas,
// the page's key and mouse events as BIOS key words and the mouse driver's
// state, the sounds played in-process by the speaker player's code through
// WebAudio, and the settings file kept in the browser's storage.
//
// The program's blocking loops stay as they are: every wait hands control
// back to the browser (ASYNCIFY), and so does an input poll once 16 ms have
// passed since the last, so the page keeps answering while a button is held.
//
// The page (page/index.html) queues the events and owns the canvas; the
// URL parameter clock=YYYY-MM-DD HH:MM:SS stops the date and time of day for
// tests, as QUINTARA_CLOCK does for the window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/common/KeyWords.h"
#include "kit/Framebuffer.h"
#include "kit/Host.h"
#include "kit/Input.h"

namespace host {

class WebHost : public kit::Display,
                public kit::InputClock,
                public kit::ProgramStart,
                public kit::Files,
                public kit::Sound,
                public kit::Page {
public:
    explicit WebHost(std::string commandTail) : commandTail_(std::move(commandTail)) {}

    bool hasColourDisplay() override { return true; }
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

    kit::FileContent readFile(const std::string& path, std::size_t maxBytes) override;
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void settingsChanged(const std::string& path, std::span<const std::uint8_t> bytes) override;
    // Another tab's stored settings (the page hears the storage event).
    bool settingsStoredElsewhere() override;
    void gameUnderway(bool underway) override;
    // Into the page's live region, which a screen reader reads out.
    void announce(std::string_view sentence) override;
    // The page's lang, its fullscreen button's name and its manifest follow it.
    void languageInForce(std::string_view tag) override;
    // Fetched now, so that it is kept for playing offline.
    void expectFile(const std::string& path) override;
    // The page's files are the program's own: its folder is writable.
    kit::SettingsLocation settingsLocation(const std::string& programDir, const std::string& fileName) override;
    bool makeFolder(const std::string& path) override;
    // Runs the speaker player's code in the page (WebAudio.h).
    std::optional<int> playSound(const std::string& soundPath, kit::InputState& input) override;

    // Tells the page that the program has ended.
    void programEnded();

private:
    static std::string pageFileName(const std::string& path);

    std::string commandTail_;
    KeyEventJoiner keys_;
    // The canvas's pixels, converted from the frame.
    std::vector<std::uint32_t> pixels_ =
        std::vector<std::uint32_t>(static_cast<std::size_t>(kit::Framebuffer::Width * kit::Framebuffer::Height));
    std::uint64_t lastYieldMs_ = 0;
};

}  // namespace host
