#pragma once
// The whole run of the tool: pictures, category tiles, audio, the report and the
// contact sheet, written into the assets folder.
#include <string>

namespace tessera::content {

struct ContentOptions {
    std::string outDir;      // empty: make and measure only
    std::string sourceDir;   // holds catalogue.txt and drawings/
    std::string fontPath;
    std::string fontPackage; // e.g. "fonts-noto-color-emoji 2.042-0+deb12u1", for the report
    std::string stampFile;
    bool printReport = false;
};

// 0 when every resource was made and keeps the content rules, 1 otherwise.
int makeContent(const ContentOptions& options);

} // namespace tessera::content
