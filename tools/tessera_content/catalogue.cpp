/*
 * Turns the catalogue text into categories and picture entries, one line at a time, and stops at
 * the first malformed line with a message naming it. A category line opens a group, and the
 * picture lines after it belong to that group until the next one, so the order of lines decides
 * both category and index. When the whole text has been read, the result is compared with the
 * names and picture counts in GlobalValues, and it is handed out only if they agree.
 */
#include "catalogue.h"

#include "drawing.h"
#include "state/global_values.h"

#include <sstream>

namespace tessera::content {

namespace {

// std::stoul stops quietly at the first character it cannot use, so the count of used characters
// must cover the whole word: U+1F4F1 passes, U+1F4Fx does not. It throws when there is no digit or
// the number is too large, and both end as no value.
std::optional<char32_t> parseCodePoint(const std::string& word) {
    if (word.size() < 3 || word.compare(0, 2, "U+") != 0) return std::nullopt;
    try {
        std::size_t used = 0;
        const unsigned long value = std::stoul(word.substr(2), &used, 16);
        if (used != word.size() - 2 || value > 0x10FFFF) return std::nullopt;
        return static_cast<char32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string rest(std::istringstream& words) {
    std::string text;
    std::getline(words >> std::ws, text);
    return text;
}

// The game's catalogue is the one truth: the tool only fills it.
std::optional<std::string> checkAgainstGame(const Catalogue& catalogue) {
    const auto& names = GlobalValues::categories;
    if (catalogue.categoryNames != names) return "the categories differ from the game's";
    std::vector<int> counts(names.size(), 0);
    // The comparison of names above makes every entry.category a valid index into counts.
    for (const auto& entry : catalogue.entries) ++counts[entry.category];
    for (std::size_t c = 0; c < names.size(); ++c)
        if (counts[c] != GlobalValues::totalModels[c])
            return "category " + std::to_string(c) + " has " + std::to_string(counts[c]) + " pictures, the game expects " +
                   std::to_string(GlobalValues::totalModels[c]);
    return std::nullopt;
}

} // namespace

std::optional<Catalogue> parseCatalogue(const std::string& text, std::string* error) {
    Catalogue catalogue;
    auto fail = [&](const std::string& why) -> std::optional<Catalogue> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::istringstream lines(text);
    std::string line;
    int index = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        const std::string where = "catalogue line " + std::to_string(number) + ": ";
        if (first == "category") {
            int c = -1;
            std::string tint;
            words >> c >> tint;
            if (c != static_cast<int>(catalogue.categoryNames.size())) return fail(where + "categories must count up from 0");
            const auto colour = parseHexColour(tint);
            if (!colour) return fail(where + "expected the tile tint as #rrggbb");
            catalogue.categoryTints.push_back(*colour);
            catalogue.categoryNames.push_back(rest(words));
            index = 0;
            continue;
        }
        if (catalogue.categoryNames.empty()) return fail(where + "picture before the first category");
        CatalogueEntry entry;
        entry.category = static_cast<int>(catalogue.categoryNames.size()) - 1;
        entry.index = index++;
        if (first == "drawing") words >> entry.drawing;
        else if (auto cp = parseCodePoint(first)) entry.codePoint = *cp;
        else return fail(where + "expected U+XXXX or \"drawing FILE\"");
        // A drawing line without a file name ends up here too, because the stream stays failed
        // after the first read that finds nothing.
        if (!(words >> entry.longSide >> entry.maxColours) || entry.longSide < 1 || entry.maxColours < 1)
            return fail(where + "expected the long side and the number of colours");
        std::string title = rest(words);
        for (auto [prefix, kind] : {std::pair{"tile:", Backdrop::Tile}, std::pair{"disc:", Backdrop::Disc}})
            if (title.rfind(prefix, 0) == 0) {
                const std::size_t end = title.find(' ');
                // Both prefixes are five characters long, hence the 5. For "disc:#f9c6d3
                // headphone" the space is at 12, so the tint is the seven characters from 5 and
                // the title starts at 13.
                const auto tint = parseHexColour(title.substr(5, end == std::string::npos ? end : end - 5));
                if (!tint) return fail(where + "expected " + prefix + "#rrggbb");
                entry.backdrop = kind;
                entry.backdropTint = *tint;
                title = end == std::string::npos ? "" : title.substr(end + 1);
            }
        entry.title = title;
        catalogue.entries.push_back(entry);
    }
    if (auto mismatch = checkAgainstGame(catalogue)) return fail(*mismatch);
    return catalogue;
}

} // namespace tessera::content
