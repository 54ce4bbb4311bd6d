#include "engine/preferences.h"

#include "engine/files.h"
#include "base/log.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

namespace tessera {

// One entry a line: "i<TAB>key<TAB>number" or "s<TAB>key<TAB>text", under a header line.
// Backslash, tab, newline and carriage return are escaped, so keys and texts may hold
// any character.
namespace {

constexpr const char* kHeader = "tessera-preferences 1";

std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::optional<std::int32_t> parseInt(std::string_view s) {
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// One entry line into `into`; false when the line is not one the store writes.
bool parseLine(std::string_view line, PreferenceText& into) {
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || tab1 != 1) return false;
    auto key = unescape(line.substr(2, tab2 - 2));
    const std::string_view value = line.substr(tab2 + 1);
    if (!key) return false;
    if (line[0] == 'i') {
        auto v = parseInt(value);
        if (!v) return false;
        into.strings.erase(*key);
        into.ints[*key] = *v;
        return true;
    }
    if (line[0] == 's') {
        auto v = unescape(value);
        if (!v) return false;
        into.ints.erase(*key);
        into.strings[*key] = *v;
        return true;
    }
    return false;
}

} // namespace

PreferenceText parsePreferences(std::string_view text) {
    PreferenceText out;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (number == 1) {
            if (line != kHeader) return out;
            out.recognised = true;
        } else if (!parseLine(line, out)) {
            out.badLines.push_back(number);
        }
    }
    return out;
}

std::string preferenceText(const std::map<std::string, std::int32_t>& ints,
                           const std::map<std::string, std::string>& strings) {
    std::string text = std::string(kHeader) + "\n";
    for (auto& [k, v] : ints) text += "i\t" + escape(k) + "\t" + std::to_string(v) + "\n";
    for (auto& [k, v] : strings) text += "s\t" + escape(k) + "\t" + escape(v) + "\n";
    return text;
}

namespace {

void keepAside(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (!Files::writeAllBytes(path + ".corrupt", bytes)) logLine("preferences: could not keep a copy of " + path);
}

} // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) { load(); }

// A file that is no store at all reads as empty; one with unreadable lines keeps every
// good line. Either way the file as found is kept beside it as ".corrupt", so nothing is
// lost for good: the copy of a partly read file goes once a save has carried the good lines on.
void Preferences::load() {
    if (!Files::exists(path_)) return;
    const auto bytes = Files::readAllBytes(path_);
    PreferenceText parsed = parsePreferences({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!parsed.recognised) {
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".corrupt", ec);
        logLine("preferences: " + path_ + " is unreadable, starting empty (kept as .corrupt)");
        return;
    }
    for (int line : parsed.badLines)
        logLine("preferences: skipped unreadable line " + std::to_string(line) + " of " + path_);
    if (!parsed.badLines.empty()) {
        keepAside(path_, bytes);
        partlyRead_ = true;
    }
    ints_ = std::move(parsed.ints);
    strings_ = std::move(parsed.strings);
}

std::int32_t Preferences::getInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

// A key holds one value: writing it as a number forgets a text under it, and the other way round.
void Preferences::setInt(const std::string& key, std::int32_t value) {
    auto it = ints_.find(key);
    if (it != ints_.end() && it->second == value) return;
    ints_[key] = value;
    strings_.erase(key);
    dirty_ = true;
}

std::string Preferences::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? defaultValue : it->second;
}

void Preferences::setString(const std::string& key, const std::string& value) {
    auto it = strings_.find(key);
    if (it != strings_.end() && it->second == value) return;
    strings_[key] = value;
    ints_.erase(key);
    dirty_ = true;
}

bool Preferences::hasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }

bool Preferences::save() {
    if (!dirty_) return true;
    if (!Files::writeText(path_, preferenceText(ints_, strings_))) return false;
    dirty_ = false;
    if (partlyRead_ && Files::deleteFile(path_ + ".corrupt")) partlyRead_ = false;
    return true;
}

// A failed write is retried a second later, not every frame.
void Preferences::tick(double nowSeconds) {
    if (!dirty_ || nowSeconds - lastSave_ < 1.0) return;
    lastSave_ = nowSeconds;
    save();
}

} // namespace tessera
