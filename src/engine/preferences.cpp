#include "engine/preferences.h"

#include "engine/files.h"
#include "base/log.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>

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

struct Parsed {
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> strings;
};

std::optional<Parsed> parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    Parsed p;
    while (std::getline(in, line)) {
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || tab1 != 1) return std::nullopt;
        auto key = unescape(std::string_view(line).substr(2, tab2 - 2));
        const std::string_view value = std::string_view(line).substr(tab2 + 1);
        if (!key) return std::nullopt;
        if (line[0] == 'i') {
            auto v = parseInt(value);
            if (!v) return std::nullopt;
            p.ints[*key] = *v;
        } else if (line[0] == 's') {
            auto v = unescape(value);
            if (!v) return std::nullopt;
            p.strings[*key] = *v;
        } else {
            return std::nullopt;
        }
    }
    return p;
}

} // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) { load(); }

// A corrupt store reads as empty; the broken file is kept aside rather than overwritten
// by the next save, so nothing is lost for good.
void Preferences::load() {
    if (!Files::exists(path_)) return;
    const auto bytes = Files::readAllBytes(path_);
    auto parsed = parse(std::string(bytes.begin(), bytes.end()));
    if (!parsed) {
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".corrupt", ec);
        logLine("preferences: " + path_ + " is unreadable, starting empty (kept as .corrupt)");
        return;
    }
    ints_ = std::move(parsed->ints);
    strings_ = std::move(parsed->strings);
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
    std::string text = std::string(kHeader) + "\n";
    for (auto& [k, v] : ints_) text += "i\t" + escape(k) + "\t" + std::to_string(v) + "\n";
    for (auto& [k, v] : strings_) text += "s\t" + escape(k) + "\t" + escape(v) + "\n";
    if (!Files::writeText(path_, text)) return false;
    dirty_ = false;
    return true;
}

// A failed write is retried a second later, not every frame.
void Preferences::tick(double nowSeconds) {
    if (!dirty_ || nowSeconds - lastSave_ < 1.0) return;
    lastSave_ = nowSeconds;
    save();
}

} // namespace tessera
