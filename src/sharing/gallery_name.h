#pragma once
// The name of a picture saved to the player's picture folder: app name, "_", the local date
// and time as yyyy-MM-dd_HH-mm-ss, then the extension (".png", ".gif", ...). The saver
// itself keeps two saves of one second apart ("-2", "-3").
#include <ctime>
#include <string>

namespace tessera {

std::string galleryFileName(const std::string& appName, const std::tm& local, const std::string& extension);

} // namespace tessera
