// Small WAV files and a scratch folder for the player's tests.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace player::testing {

// The standard 44-byte PCM header followed by data.
inline std::vector<std::uint8_t> wavFile(std::uint32_t rateHz, std::uint16_t bitsPerSample,
                                         std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> file(44 + data.size(), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    const std::uint16_t blockAlign = bitsPerSample > 8 ? 2 : 1;
    std::copy_n("RIFF", 4, file.begin());
    put32(4, static_cast<std::uint32_t>(36 + data.size()));
    std::copy_n("WAVEfmt ", 8, file.begin() + 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rateHz);
    put32(28, rateHz * blockAlign);
    put16(32, blockAlign);
    put16(34, bitsPerSample);
    std::copy_n("data", 4, file.begin() + 36);
    put32(40, static_cast<std::uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), file.begin() + 44);
    return file;
}

// A folder of its own for one test, named after it and without a dot in its
// path so that the ".wav" rule can be seen; removed again at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("quintara-player-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, std::span<const std::uint8_t> bytes) const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path(name);
    }

private:
    std::filesystem::path path_;
};

}  // namespace player::testing
