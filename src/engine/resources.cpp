/*
 * Maps relative resource names to files under one assets folder and hands out shared textures and
 * sprites. A sprite request goes through the texture loader, which resolves the name, decodes the
 * file and caches the result. Names that found nothing go into one set used by pictures and
 * sounds.
 */
#include "engine/resources.h"

#include "engine/files.h"
#include "base/log.h"

#include <filesystem>

namespace tessera {

namespace {

// Resource paths are relative and stay inside the assets folder.
bool allowed(const std::string& relative) {
    if (relative.empty()) return false;
    const std::filesystem::path p(relative);
    // A drive-qualified path such as "C:x" is not absolute on Windows, yet it would leave the
    // folder, so the root name is tested too.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

} // namespace

Resources::Resources(std::string assetsDir) : dir_(std::move(assetsDir)) {}

std::string Resources::locate(const std::string& relative, const char* extension) {
    if (!allowed(relative)) return {};
    const std::string full = dir_ + "/" + relative + extension;
    return Files::exists(full) ? full : std::string{};
}

std::string Resources::filePath(const std::string& relative) const {
    if (!allowed(relative)) return {};
    const std::string full = dir_ + "/" + relative;
    return Files::exists(full) ? full : std::string{};
}

// The assets never change while the game runs, so a missing or broken picture is
// remembered and not looked for again (the gallery asks for the same ones while scrolling).
TextureRef Resources::loadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (missing_.count(path)) return nullptr;
    const std::string file = locate(path, ".png");
    TextureRef texture;
    if (!file.empty()) {
        // The 1x1 texture is only something to decode into; it is kept when loadImage succeeds, so
        // a broken file ends up like an absent one.
        auto candidate = makeTexture(1, 1, TextureFormat::RGBA32);
        if (candidate->loadImage(Files::readAllBytes(file))) texture = candidate;
    }
    if (!texture) {
        missing_.insert(path);
        logLine("resources: no picture at \"" + path + "\"");
        return nullptr;
    }
    texture->filterMode = FilterMode::Point;
    textures_[path] = texture;
    return texture;
}

SpriteRef Resources::loadSprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    // A failure needs no entry here, because loadTexture already answers repeated requests from
    // missing_.
    TextureRef texture = loadTexture(path);
    if (!texture) return nullptr;
    SpriteRef sprite = makeSprite(texture, {0.5f, 0.5f}, 1);
    sprites_[path] = sprite;
    return sprite;
}

AudioClipRef Resources::loadAudioClip(const std::string& path) {
    // The .ogg file wins when both exist.
    for (const char* ext : {".ogg", ".wav"})
        if (std::string file = locate(path, ext); !file.empty())
            return std::make_shared<const AudioClip>(AudioClip{path, file});
    // The prefix keeps a missing sound from marking a picture of the same path as missing. The set
    // only limits the logging here; the files are probed on each call.
    if (missing_.insert("audio:" + path).second) logLine("resources: no sound at \"" + path + "\"");
    return nullptr;
}

} // namespace tessera
