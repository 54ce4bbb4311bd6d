// The colouring sheet where the build has no PDF writer (the browser build, which leaves
// cairo out): nothing is made, so the screen says the sheet could not be saved.
#include "export/colouring_sheet.h"

#include "base/log.h"

namespace tessera {

PaperSize localePaper() { return kA4; }

std::vector<std::uint8_t> renderColouringSheet(const PictureRecord&, PaperSize) {
    logLine("export: this build has no PDF writer, so it makes no colouring sheet");
    return {};
}

} // namespace tessera
