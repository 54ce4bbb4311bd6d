// tessera_content: makes the game's resources (pictures, category tiles, music, sounds)
// from the catalogue and openly licensed sources, the same bytes on every run.
//
//   tessera_content [--out DIR] [--report] [--source DIR] [--font FILE]
//                   [--font-package TEXT] [--stamp FILE]
#include "content_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

#ifndef TESSERA_CONTENT_SOURCE
#define TESSERA_CONTENT_SOURCE "tools/content"
#endif

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

void usage() {
    std::fputs("usage: tessera_content [--out DIR] [--report] [--source DIR] [--font FILE]\n"
               "                       [--font-package TEXT] [--stamp FILE]\n",
               stderr);
}

} // namespace

int main(int argc, char** argv) {
    tessera::content::ContentOptions options;
    options.sourceDir = TESSERA_CONTENT_SOURCE;
    options.fontPath = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--report") options.printReport = true;
        else if (arg == "--out" && hasValue) options.outDir = argv[++i];
        else if (arg == "--source" && hasValue) options.sourceDir = argv[++i];
        else if (arg == "--font" && hasValue) options.fontPath = argv[++i];
        else if (arg == "--font-package" && hasValue) options.fontPackage = argv[++i];
        else if (arg == "--stamp" && hasValue) options.stampFile = argv[++i];
        else {
            usage();
            return 2;
        }
    }
    if (options.outDir.empty() && !options.printReport) {
        usage();
        return 2;
    }
    return tessera::content::makeContent(options);
}
