/*
 * Hyphens separate the time because Windows file names cannot hold colons; the extension brings
 * its own dot.
 */
#include "sharing/gallery_name.h"

#include "sharing/local_time.h"

namespace tessera {

std::string galleryFileName(const std::string& appName, const std::tm& local, const std::string& extension) {
    return appName + "_" + formatTime(local, "%Y-%m-%d_%H-%M-%S") + extension;
}

} // namespace tessera
