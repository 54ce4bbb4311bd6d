#pragma once
// The few JSON pieces the scene dump writes: escaped strings, numbers in their shortest
// exact form, arrays and one flat object, one field a line.
#include "base/colour.h"
#include "base/geometry.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessera {

std::string jsonString(std::string_view text);
std::string jsonNumber(int value);
std::string jsonNumber(float value);   // not finite: null
std::string jsonBool(bool value);
std::string jsonArray(const std::vector<std::string>& items);
std::string jsonArray(const std::vector<int>& items);
std::string jsonArray(Vec2 v);
std::string jsonArray(Vec3 v);
std::string jsonArray(Colour c);

class JsonObject {
public:
    JsonObject& field(std::string_view key, std::string json);
    std::string text() const; // ends with a newline

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace tessera
