/*
 * Reads, writes, lists and deletes files, and finds the data folder. Failures are logged or come
 * back as false or an empty result. Text and PNG writes both go through writeAllBytes(), which
 * fills a temporary file and renames it over the target. If the process dies in between, the
 * temporary stays behind; removeStaleTemporaries() knows it by its name, so temporaryPattern() and
 * isTemporaryName() must change together.
 */
#include "engine/files.h"

#include "base/log.h"
#include "base/texture.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

namespace fs = std::filesystem;

Files::Files(std::string dataDir) : dataDir_(std::move(dataDir)) {}

bool Files::exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// An empty result can mean a missing, an unreadable or an empty file; callers that care must ask
// exists().
std::vector<std::uint8_t> Files::readAllBytes(const std::string& path) {
    if (!exists(path)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine("files: cannot read " + path);
        return {};
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logLine("files: read error in " + path);
        return {};
    }
    return bytes;
}

namespace {

// Makes the rename itself survive a power cut; a failure here loses nothing, so it is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool fail(const std::string& tempPath, const std::string& target, const char* what) {
    // Copied first, because unlink and the logging may change errno.
    const int err = errno;
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    logLine("files: cannot write " + target + " (" + what + ": " + std::strerror(err) + ")");
    return false;
}

// The temporary name of a write to NAME: "." + NAME + "." + six letters or digits of mkstemp.
constexpr std::size_t kTemporaryTail = 6;

// A write to save.txt gets .save.txt.XXXXXX, and mkstemp replaces the six X.
std::string temporaryPattern(const fs::path& target) { return "." + target.filename().string() + ".XXXXXX"; }

bool isTemporaryName(const std::string& name) {
    // The shortest match has 9 characters, such as .a.x1Y2z3: two dots, one letter of the name and
    // the six of the tail, with the second dot at 9 - 6 - 1 = 2.
    if (name.size() < 3 + kTemporaryTail || name.front() != '.') return false;
    const std::size_t dot = name.size() - kTemporaryTail - 1;
    if (name[dot] != '.') return false;
    return std::all_of(name.begin() + dot + 1, name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

} // namespace

// The bytes go to a fresh temporary file beside the target, which replaces the target only
// once it is complete and on disk.
bool Files::writeAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    const fs::path target(path);
    fs::path folder = target.parent_path();
    // A bare file name has no parent. The temporary must share the target's folder, since rename
    // cannot cross file systems.
    if (folder.empty()) folder = ".";
    std::string temp = (folder / temporaryPattern(target)).string();
    // Writes the real name into temp, and creates the file for its owner alone, hence the chmod
    // after it.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail({}, path, "create temporary file");
    ::fchmod(fd, 0644);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        ::close(fd);
        return fail(temp, path, "open temporary file");
    }
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fflush hands the data to the system and fsync to the disk; both must precede the rename, or
    // a power cut could leave the target name on incomplete data.
    const bool flushed = written && std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
    const bool closed = std::fclose(out) == 0;
    if (!written || !flushed || !closed) return fail(temp, path, "write");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(temp, path, "rename");
    syncFolder(folder);
    return true;
}

bool Files::writeText(const std::string& path, const std::string& text) {
    return writeAllBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool Files::deleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) logLine("files: cannot delete " + path + " (" + ec.message() + ")");
    // True means the path is gone, also when there was nothing to delete. symlink_status does not
    // follow links, so a dangling link still counts as there.
    return !fs::exists(fs::symlink_status(path, ec));
}

bool Files::createDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (directoryExists(path)) return true;
    logLine("files: cannot create folder " + path + (ec ? " (" + ec.message() + ")" : ""));
    return false;
}

std::vector<std::string> Files::listPng(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The order is whatever the file system gives; a caller that needs one must sort.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (name.size() > 4 && name.ends_with(".png") && it->is_regular_file(typeEc)) names.push_back(name);
    }
    return names;
}

// Must not run while a write is under way, since its live temporary has the same kind of name.
int Files::removeStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || !isTemporaryName(it->path().filename().string())) continue;
        if (fs::remove(it->path(), typeEc)) ++removed;
    }
    if (removed > 0) logLine("files: removed " + std::to_string(removed) + " unfinished write(s) under " + folder);
    return removed;
}

std::string defaultDataDir() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    // A variable set to nothing counts as unset, and the next one is tried.
    if (auto dir = env("TESSERA_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = env("XDG_DATA_HOME"); !xdg.empty()) return (fs::path(xdg) / "tessera").string();
    if (auto home = env("HOME"); !home.empty()) return (fs::path(home) / ".local/share/tessera").string();
    return "tessera-data"; // no home at all: beside the working folder
}

bool saveTexturePng(const std::string& folder, const std::string& fileName, const Texture& texture) {
    if (!Files::directoryExists(folder) && !Files::createDirectory(folder)) return false;
    const auto bytes = texture.encodeToPNG();
    if (bytes.empty()) return false;
    return Files::writeAllBytes(folder + "/" + fileName + ".png", bytes);
}

} // namespace tessera
