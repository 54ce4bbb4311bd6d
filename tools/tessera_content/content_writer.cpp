/*
 * Runs the tool from the catalogue to the finished assets folder. makeContent reads the catalogue,
 * builds the pictures and the audio in memory and measures them for the report; only then does it
 * touch the output folder. An unusable catalogue or an empty picture set ends the run at once,
 * while a broken content rule or a failed write is remembered and the remaining files are still
 * written. The exit code and the stamp file depend on what was remembered.
 */
#include "content_writer.h"

#include "app_icon.h"
#include "audio_set.h"
#include "compose.h"
#include "engine/files.h"
#include "picture_set.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tessera::content {

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writePng(const std::string& path, const RgbaImage& image) {
    return Files::writeAllBytes(path, toTexture(image)->encodeToPNG());
}

// Besides the text, this decides allKept: a single picture for which brokenRules returns any text
// clears it. font may be null, and the report then says it was not used.
std::string makeReport(const std::vector<BuiltPicture>& pictures, const std::vector<AudioFile>& audio,
                       const EmojiFont* font, const ContentOptions& options, bool* allKept) {
    std::string report = "Tessera content report\n\nSources\n";
    report += "  Noto Color Emoji (SIL Open Font License 1.1), " + (font ? font->version() : std::string("not used")) + "\n";
    if (!options.fontPackage.empty()) report += "  Debian package " + options.fontPackage + "\n";
    report += "  drawings, music and sounds: made by this tool\n\nPictures\n";
    std::vector<PictureMeasure> measures;
    *allKept = true;
    for (const auto& p : pictures) {
        report += "  " + reportLine(p.measure) + "\n";
        if (const std::string broken = brokenRules(p.measure); !broken.empty()) {
            report += "    BROKEN: " + broken + "\n";
            *allKept = false;
        }
        measures.push_back(p.measure);
    }
    report += "\nAudio\n";
    for (const auto& a : audio) report += "  " + a.describe() + "\n";
    report += "\n" + summaryLine(measures) + "\n" + colourVisionLine(measures) + "\n";
    return report;
}

bool writeAll(const std::string& out, const std::vector<BuiltPicture>& pictures, const Catalogue& catalogue,
              const std::vector<AudioFile>& audio, const std::string& report) {
    bool ok = true;
    std::vector<std::pair<RgbaImage, RgbaImage>> pairs;
    // "category picture title" a line: the names the printable sheets carry.
    std::string titles;
    for (const auto& p : pictures) {
        titles += std::to_string(p.entry.category) + " " + std::to_string(p.entry.index) + " " + p.entry.title + "\n";
        Files::createDirectory(out + "/List/" + std::to_string(p.entry.category) + "/Color");
        Files::createDirectory(out + "/List/" + std::to_string(p.entry.category) + "/Grey");
        // The write must stand before "&& ok": the other way round, the first failure would make
        // && skip the later writes. Here each file is tried, and ok still ends up false.
        ok = Files::writeAllBytes(out + "/" + colourPath(p.entry) + ".png", p.colourPng) && ok;
        ok = Files::writeAllBytes(out + "/" + greyPath(p.entry) + ".png", p.greyPng) && ok;
        pairs.emplace_back(p.colour, p.grey);
    }
    // Each category is shown by its first picture.
    Files::createDirectory(out + "/Category");
    constexpr int kTileSide = 256;
    for (std::size_t c = 0; c < catalogue.categoryNames.size(); ++c)
        for (const auto& p : pictures)
            if (p.entry.category == static_cast<int>(c) && p.entry.index == 0)
                ok = writePng(out + "/Category/" + std::to_string(c) + ".png",
                              categoryTile(p.colour, catalogue.categoryTints[c], kTileSide)) && ok;
    const std::vector<AppIcon> icons = makeAppIcons(pictures, catalogue);
    ok = !icons.empty() && ok;
    Files::createDirectory(out + "/Icons");
    for (const auto& icon : icons) ok = writePng(out + "/Icons/" + std::to_string(icon.side) + ".png", icon.image) && ok;
    for (const auto& a : audio) {
        Files::createDirectory(out + "/" + a.folder());
        // The bytes are tested first, so a sound whose encoder failed writes no file but still
        // makes the result false.
        ok = !a.bytes.empty() && Files::writeAllBytes(out + "/" + a.path, a.bytes) && ok;
    }
    ok = Files::writeText(out + "/List/titles.txt", titles) && ok;
    ok = Files::writeText(out + "/content-report.txt", report) && ok;
    ok = writePng(out + "/contact-sheet.png", contactSheet(pairs)) && ok;
    return ok;
}

} // namespace

int makeContent(const ContentOptions& options) {
    std::string error;
    const auto catalogue = parseCatalogue(readText(options.sourceDir + "/catalogue.txt"), &error);
    if (!catalogue) {
        std::fprintf(stderr, "tessera_content: %s\n", error.c_str());
        return 1;
    }
    // A font that cannot be opened does not end the run here: buildPictures receives a null
    // pointer for it.
    const auto font = EmojiFont::open(options.fontPath);
    const auto pictures = buildPictures(*catalogue, font.get(), options.sourceDir + "/drawings", &error);
    if (pictures.empty()) {
        std::fprintf(stderr, "tessera_content: %s\n", error.c_str());
        return 1;
    }
    const std::vector<AudioFile> audio = makeAudio();
    bool allKept = false;
    const std::string report = makeReport(pictures, audio, font.get(), options, &allKept);
    if (options.printReport) std::fputs(report.c_str(), stdout);
    if (!allKept) std::fputs("tessera_content: some pictures break the content rules (see the report)\n", stderr);

    // Without an output folder the run ends after the measuring, and its exit code still tells
    // whether the rules were kept.
    if (!options.outDir.empty()) {
        // The files are written even when allKept is false, so the pictures can be looked at, but
        // such a run leaves the stamp unwritten and returns 1.
        if (!writeAll(options.outDir, pictures, *catalogue, audio, report)) {
            std::fprintf(stderr, "tessera_content: could not write every file under %s\n", options.outDir.c_str());
            return 1;
        }
        // The stamp tells the build that a complete, rule-keeping set is in place.
        if (allKept && !options.stampFile.empty()) Files::writeText(options.stampFile, "done\n");
    }
    return allKept ? 0 : 1;
}

} // namespace tessera::content
