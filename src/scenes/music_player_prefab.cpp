#include "scenes/music_player_prefab.h"

#include "presentation/music_manager.h"

namespace tessera {

namespace {

// Missing clips leave the source silent.
AudioSource& addSource(Engine& engine, GameObject& player, const char* name, const char* clip, bool loop) {
    GameObject* object = player.addChild(name);
    AudioSource& source = object->audio.emplace();
    if (clip) source.clip = engine.resources().loadAudioClip(clip);
    source.mute = true;
    source.loop = loop;
    return source;
}

} // namespace

GameObject* createMusicPlayer(Engine& engine) {
    GameObject* player = engine.createObject("Music");
    // The background track is chosen by the player itself when it starts.
    AudioSource& background = addSource(engine, *player, "Background", nullptr, true);
    AudioSource& click = addSource(engine, *player, "Click", "Sounds/click", false);
    AudioSource& colorButton = addSource(engine, *player, "ColorButton", "Sounds/pick", false);
    AudioSource& completion = addSource(engine, *player, "Completion", "Sounds/completion", false);

    auto& manager = player->addBehaviour<MusicManager>();
    manager.backgroundSource = &background;
    manager.clickSource = &click;
    manager.colorButtonSource = &colorButton;
    manager.completionSource = &completion;
    manager.completion = completion.clip;
    manager.success = engine.resources().loadAudioClip("Sounds/success");
    return player;
}

} // namespace tessera
