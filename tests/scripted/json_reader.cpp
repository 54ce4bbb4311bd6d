/*
 * Parses by recursive descent: parseValue chooses by the first character, and objects and arrays
 * call it again for their contents, all moving one shared position forward. Malformed input throws
 * with that position, so no half-built value gets out. The reader keeps just a view, so the text
 * must live until parsing ends, while the result owns its strings.
 */
#include "json_reader.h"

#include <charconv>
#include <cstdlib>

namespace tessera::test {

// A missing key throws with its name, so a failed test says which field the dump lacked.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    const auto& fields = object();
    const auto it = fields.find(key);
    if (it == fields.end()) throw std::runtime_error("no field '" + key + "'");
    return it->second;
}

std::vector<double> JsonValue::numbers() const {
    std::vector<double> out;
    for (const auto& item : array()) out.push_back(item.number());
    return out;
}

std::vector<std::string> JsonValue::strings() const {
    std::vector<std::string> out;
    for (const auto& item : array()) out.push_back(item.string());
    return out;
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    JsonValue document() {
        JsonValue value = parseValue();
        skipSpace();
        // Trailing white space is fine, but "1 2" is refused here.
        if (pos_ != s_.size()) fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("bad JSON at " + std::to_string(pos_) + ": " + what);
    }
    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
    }
    // Skips white space and throws at the end of the text, so callers can use the character
    // without a check of their own.
    char peek() {
        skipSpace();
        if (pos_ >= s_.size()) fail("unexpected end");
        return s_[pos_];
    }
    bool consume(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    void expect(char c) {
        if (!consume(c)) fail(std::string("expected '") + c + "'");
    }
    bool literal(std::string_view word) {
        // substr shortens itself near the end of the text, so a cut-off word simply fails to
        // match.
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    JsonValue parseValue() {
        const char c = peek();
        if (c == '{') return parseObject();
        if (c == '[') return parseArray();
        if (c == '"') return {parseString()};
        if (literal("true")) return {true};
        if (literal("false")) return {false};
        if (literal("null")) return {nullptr};
        // Anything unrecognised ends here, so its error speaks of a value and not of a number.
        return parseNumber();
    }

    JsonValue parseObject() {
        // The map is held by shared_ptr, so copies of the JsonValue share it.
        auto fields = std::make_shared<JsonObjectMap>();
        expect('{');
        // The empty object is settled first. After a comma a key must follow, so {"a":1,} fails.
        if (consume('}')) return {fields};
        do {
            if (peek() != '"') fail("expected a key");
            // A repeated key keeps its last value.
            std::string key = parseString();
            expect(':');
            (*fields)[key] = parseValue();
        } while (consume(','));
        expect('}');
        return {fields};
    }

    JsonValue parseArray() {
        auto items = std::make_shared<JsonArray>();
        expect('[');
        if (consume(']')) return {items};
        do {
            items->push_back(parseValue());
        } while (consume(','));
        expect(']');
        return {items};
    }

    std::string parseString() {
        expect('"');
        std::string out;
        // Reads the characters directly and not through peek, which would swallow spaces inside
        // the string.
        while (pos_ < s_.size() && s_[pos_] != '"') {
            const char c = s_[pos_++];
            // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as
            // control characters without the cast.
            if (static_cast<unsigned char>(c) < 0x20) fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) fail("unfinished escape");
            const char e = s_[pos_++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': out += utf8(hex4()); break;
            default: fail("unknown escape");
            }
        }
        // Also catches text that ended before the closing quote.
        expect('"');
        return out;
    }

    unsigned hex4() {
        if (pos_ + 4 > s_.size()) fail("short \\u escape");
        unsigned code = 0;
        const auto [end, ec] = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, code, 16);
        // from_chars stops at the first character that is no hex digit, so "00g1" succeeds with
        // two digits and is caught by the end check.
        if (ec != std::errc{} || end != s_.data() + pos_ + 4) fail("bad \\u escape");
        pos_ += 4;
        return code;
    }

    std::string utf8(unsigned code) {
        if (code < 0x80) return std::string(1, static_cast<char>(code));
        // Two-byte UTF-8: U+00E9 becomes C3 A9.
        if (code < 0x800) return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        fail("\\u escapes above U+07FF are not needed here");
    }

    JsonValue parseNumber() {
        const char* begin = s_.data() + pos_;
        double value = 0;
        // from_chars ignores the locale, so the decimal sign is a point everywhere.
        const auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), value);
        if (ec != std::errc{} || end == begin) fail("expected a value");
        pos_ += static_cast<std::size_t>(end - begin);
        return {value};
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

} // namespace

JsonValue parseJson(std::string_view text) { return Reader(text).document(); }

} // namespace tessera::test
