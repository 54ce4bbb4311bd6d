/*
 * Walks the data folder with all its subfolders and stops at the first file that breaks a rule,
 * returning a text that names the problem.
 */
#include "data_folder_check.h"

#include "base/png_codec.h"
#include "engine/files.h"
#include "engine/preferences.h"

#include <filesystem>

namespace tessera {

std::string checkDataFolder(const std::string& data, int& filesChecked) {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Counted before the checks, so a file that fails one is included. The caller's total is
        // added to, not reset.
        ++filesChecked;
        const std::string path = it->path().string(), name = it->path().filename().string();
        if (name.front() == '.') return "a temporary file is left: " + path;
        if (name.ends_with(".corrupt")) return "a file was found damaged: " + path;
        const auto bytes = Files::readAllBytes(path);
        if (name.ends_with(".png") && !decodePng(bytes)) return "does not read as a picture: " + path;
        if (name == "preferences.txt") {
            // Views the bytes in place, so they must outlive the parsing.
            const PreferenceText text = parsePreferences({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
            if (!text.recognised || !text.badLines.empty()) return "the preference store is damaged";
        }
    }
    return {};
}

} // namespace tessera
