#pragma once
// Just enough JSON to read the scene dumps back in the tests: objects, arrays, strings
// (with \uXXXX below U+0800), numbers, true, false, null. Throws on malformed input.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessera::test {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObjectMap = std::map<std::string, JsonValue>;

struct JsonValue {
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObjectMap>> v;

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
    bool boolean() const { return std::get<bool>(v); }
    double number() const { return std::get<double>(v); }
    const std::string& string() const { return std::get<std::string>(v); }
    const JsonArray& array() const { return *std::get<std::shared_ptr<JsonArray>>(v); }
    const JsonObjectMap& object() const { return *std::get<std::shared_ptr<JsonObjectMap>>(v); }
    bool has(const std::string& key) const { return object().count(key) > 0; }
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](std::size_t i) const { return array().at(i); }

    std::vector<double> numbers() const;       // an array of numbers
    std::vector<std::string> strings() const;  // an array of strings
};

JsonValue parseJson(std::string_view text);

} // namespace tessera::test
