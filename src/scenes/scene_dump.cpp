/*
 * Describes the current scene as one flat JSON object, and finds a shown element by name so that a
 * pointer can be aimed at it. dumpScene walks the roots for clickable names, then lets the reward,
 * share sheet and per-scene functions append to the same JsonObject, so the order of the calls is
 * the order of the fields. Both walks over the tree stop at a destroyed or inactive object and so
 * leave out everything below it.
 */
#include "scenes/scene_dump.h"

#include "sharing/game_share_sheet.h"

#include <map>

namespace tessera {

namespace {

using SceneFields = void (*)(Engine&, JsonObject&);

// Per scene, what it adds after the common fields.
const std::map<std::string, SceneFields>& sceneFields() {
    // The keys must match the names given to registerScene. A scene without an entry still gets
    // the common fields.
    static const std::map<std::string, SceneFields> table{
        {"Main", dumpMainFields},
        {"Gallery", dumpGalleryFields},
        {"Home", dumpHomeFields},
    };
    return table;
}

std::string resultName(std::optional<ShareResult> result) {
    if (!result) return "";
    switch (*result) {
    case ShareResult::Shared: return "shared";
    case ShareResult::NotShared: return "notShared";
    case ShareResult::Undetermined: return "undetermined";
    }
    return "";
}

// The game's own share sheet, on every screen that can open it.
void dumpShareSheet(Engine& engine, JsonObject& out) {
    // When the service is another kind of ShareSheet, shareOpen still comes from the interface,
    // while the text and the last result stay empty.
    const ShareSheet& sheet = *engine.services().shareSheet;
    const auto* own = dynamic_cast<const GameShareSheet*>(&sheet);
    const SharePanel* open = own ? own->open() : nullptr;
    out.field("shareOpen", jsonBool(sheet.isOpen()))
        .field("shareText", jsonString(open ? open->content.text : ""))
        .field("lastShareResult", jsonString(own ? resultName(own->lastResult()) : ""));
}

// A button counts only once it has a listener, a toggle in any case. Whether the button is
// interactable plays no part.
bool hasClickAction(const GameObject& object) {
    return (object.button && !object.button->onClick.empty()) || object.toggle;
}

// Hierarchy order: an object before its children, hidden subtrees left out.
void collectClickable(const GameObject& object, std::vector<std::string>& names) {
    if (object.destroyed() || !object.activeSelf()) return;
    // Quoted here already, because jsonArray joins its items as they are.
    if (object.isUi() && hasClickAction(object)) names.push_back(jsonString(object.name));
    for (int i = 0; i < object.childCount(); ++i) collectClickable(*object.child(i), names);
}

// Depth first from `object`: the first shown UI element called `name`.
GameObject* shownElementNamed(GameObject& object, const std::string& name) {
    // A hidden match only ends the search in its own subtree; a shown element of the same name
    // further on is still found.
    if (object.destroyed() || !object.activeSelf()) return nullptr;
    if (object.name == name && object.isUi()) return &object;
    for (int i = 0; i < object.childCount(); ++i)
        if (auto* found = shownElementNamed(*object.child(i), name)) return found;
    return nullptr;
}

} // namespace

std::optional<Vec2> shownElementCentre(Engine& engine, const std::string& name) {
    for (GameObject* root : engine.roots())
        if (GameObject* element = shownElementNamed(*root, name)) {
            const Vec2 centre = engine.view().canvasToScreen(element->worldRect().centre());
            // Turns the y axis over: on a screen 1920 high, y 1800 from the bottom becomes 120
            // from the top.
            return Vec2{centre.x, static_cast<float>(engine.view().screenHeight()) - centre.y};
        }
    return std::nullopt;
}

std::string dumpScene(Engine& engine) {
    std::vector<std::string> shown;
    for (const GameObject* root : engine.roots()) collectClickable(*root, shown);

    JsonObject out;
    out.field("scene", jsonString(engine.sceneName()))
        .field("screen", jsonArray(std::vector<int>{engine.view().screenWidth(), engine.view().screenHeight()}))
        .field("shown", jsonArray(shown));
    dumpRewardFields(engine, out);
    dumpShareSheet(engine, out);
    if (const auto it = sceneFields().find(engine.sceneName()); it != sceneFields().end()) it->second(engine, out);
    return out.text();
}

} // namespace tessera
