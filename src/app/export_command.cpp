/*
 * Turns one built-in picture into a file without opening a window. The request is checked against
 * the table of picture counts, the picture is loaded from the assets and data folders, and its
 * bytes are made as a sheet or a timelapse and then written. Each step that fails ends the run
 * with its own message.
 */
#include "app/export_command.h"

#include "engine/files.h"
#include "engine/resources.h"
#include "export/colouring_sheet.h"
#include "export/timelapse.h"
#include "state/global_values.h"

#include <cstdio>

namespace tessera {

int runExportCommand(const LaunchOptions::Export& request, const std::string& assetsDir, const std::string& dataDir) {
    const auto& counts = GlobalValues::totalModels;
    // The category is tested first because it indexes counts.
    if (request.category < 0 || request.category >= static_cast<int>(counts.size()) || request.model < 0 ||
        request.model >= counts[request.category]) {
        std::fprintf(stderr, "tessera: there is no built-in picture %d %d\n", request.category, request.model);
        return 1;
    }
    Resources resources(assetsDir);
    const auto picture = loadBuiltinPicture(resources, dataDir, request.category, request.model);
    if (!picture) {
        std::fprintf(stderr, "tessera: the images of picture %d %d could not be read from %s\n", request.category,
                     request.model, assetsDir.c_str());
        return 1;
    }
    const bool sheet = request.kind == LaunchOptions::Export::Kind::Sheet;
    const auto bytes = sheet ? renderColouringSheet(*picture, localePaper()) : encodeTimelapse(*picture);
    // Empty bytes count as a failure, and the short circuit then leaves the target file untouched.
    if (bytes.empty() || !Files::writeAllBytes(request.file, bytes)) {
        std::fprintf(stderr, "tessera: could not write %s\n", request.file.c_str());
        return 1;
    }
    std::printf("%s\n", request.file.c_str());
    return 0;
}

} // namespace tessera
