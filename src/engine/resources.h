#pragma once
// The app's read-only resources by path ("List/3/Grey/7", "Music/0"), from the assets
// folder. A missing resource yields nothing. Pictures load once per run and are shared.
#include "base/audio_source.h"
#include "engine/sprite.h"

#include <map>
#include <set>
#include <string>

namespace tessera {

class Resources {
public:
    explicit Resources(std::string assetsDir);
    const std::string& assetsDir() const { return dir_; }

    // PNG pictures: a sprite over the whole texture, centre pivot, one pixel per unit.
    SpriteRef loadSprite(const std::string& path);
    TextureRef loadTexture(const std::string& path);
    // "Music/0" finds Music/0.ogg or Music/0.wav.
    AudioClipRef loadAudioClip(const std::string& path);
    // A file of the assets folder by its own name (fonts, videos); empty when missing.
    std::string filePath(const std::string& relative) const;

private:
    std::string dir_;
    std::map<std::string, TextureRef> textures_;
    std::map<std::string, SpriteRef> sprites_;
    std::set<std::string> missing_; // looked for once, logged once
    std::string locate(const std::string& relative, const char* extension); // "" when absent or not allowed
};

} // namespace tessera
