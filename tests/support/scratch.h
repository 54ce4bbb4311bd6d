#pragma once
// Small helpers of the tests: a temporary folder per test, a capture of the developer
// log, a WAV file.
#include "base/log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessera::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string{};
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes a file of these bytes in the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(*this / name, std::ios::binary) << bytes;
        return *this / name;
    }

private:
    std::string path_;
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        old_ = setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { setLogSink(std::move(old_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    LogSink old_;
};

inline std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A WAV file's bytes: `frames` frames of one 16-bit mono level at 22050 Hz, as the effects.
inline std::string monoWav(std::int16_t level, std::uint32_t frames) {
    std::string f;
    auto u32 = [&](std::uint32_t v) { f.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.append(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t rate = 22050, bytes = frames * 2;
    f += "RIFF", u32(36 + bytes), f += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f += "data", u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(level));
    return f;
}

} // namespace tessera::testing
