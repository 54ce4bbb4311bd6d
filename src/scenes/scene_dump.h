#pragma once
// The state of the current scene as JSON, for scripted runs and their checks: the scene,
// the screen, the clickable elements on show, and fields of the scene's own controller.
#include "engine/engine.h"
#include "scenes/scene_dump_json.h"

#include <optional>
#include <string>

namespace tessera {

std::string dumpScene(Engine& engine);

// The centre of the first shown UI element called `name` (depth first), in screen pixels
// with the origin at the top left, as a pointer would press it; nullopt when none is shown.
std::optional<Vec2> shownElementCentre(Engine& engine, const std::string& name);

// The fields one scene adds to its dump. A scene with fields of its own adds a function
// here and a line to the table in scene_dump.cpp.
void dumpMainFields(Engine& engine, JsonObject& out);
void dumpGalleryFields(Engine& engine, JsonObject& out);
void dumpHomeFields(Engine& engine, JsonObject& out);
// Every scene: the stored hint and paint-bucket counts; and the invite's state where the
// screen has one.
void dumpRewardFields(Engine& engine, JsonObject& out);

} // namespace tessera
