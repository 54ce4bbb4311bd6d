/*
 * Turns values into JSON text and joins finished pieces. Arrays and JsonObject insert their items
 * unchecked and unquoted, so plain text must go through jsonString first. JsonObject keeps its
 * fields in the order they were added and does not merge equal keys.
 */
#include "scenes/scene_dump_json.h"

#include "base/number_text.h"

#include <cmath>
#include <cstdio>

namespace tessera {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative and would pass
        // for control characters; as unsigned values they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n"; // the number labels are mostly newlines: keep them readable
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for the six characters of the escape and the closing zero.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string jsonNumber(int value) { return std::to_string(value); }

std::string jsonNumber(float value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "null";
    return formatFloat(value);
}

std::string jsonBool(bool value) { return value ? "true" : "false"; }

std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += items[i];
    }
    return out + ']';
}

std::string jsonArray(const std::vector<int>& items) {
    std::vector<std::string> parts;
    parts.reserve(items.size());
    for (int v : items) parts.push_back(jsonNumber(v));
    return jsonArray(parts);
}

std::string jsonArray(Vec2 v) { return jsonArray({jsonNumber(v.x), jsonNumber(v.y)}); }
std::string jsonArray(Vec3 v) { return jsonArray({jsonNumber(v.x), jsonNumber(v.y), jsonNumber(v.z)}); }
std::string jsonArray(Colour c) {
    return jsonArray({jsonNumber(c.r), jsonNumber(c.g), jsonNumber(c.b), jsonNumber(c.a)});
}

// Escapes the key but takes json as it is. Returning the object lets calls be chained.
JsonObject& JsonObject::field(std::string_view key, std::string json) {
    fields_.emplace_back(jsonString(key), std::move(json));
    return *this;
}

std::string JsonObject::text() const {
    std::string out = "{";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        out += i ? ",\n  " : "\n  ";
        out += fields_[i].first + ": " + fields_[i].second;
    }
    // Without fields the result is a bare pair of braces on one line.
    return out + (fields_.empty() ? "}\n" : "\n}\n");
}

} // namespace tessera
