#pragma once
// `tessera --export-timelapse C M FILE` and `tessera --print-sheet C M FILE`: one built-in
// picture's timelapse or colouring sheet written to FILE, with no window.
#include "app/launch.h"

#include <string>

namespace tessera {

// 0 when the file was written; 1 (with a message on standard error) when the picture does
// not exist or the file could not be written.
int runExportCommand(const LaunchOptions::Export& request, const std::string& assetsDir, const std::string& dataDir);

} // namespace tessera
