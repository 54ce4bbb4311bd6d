#include "scenes/music_player_prefab.h"

#include "colouring/game_manager.h"
#include "navigation/photo_inbox.h"
#include "presentation/music_manager.h"
#include "presentation/toast.h"
#include "scenes/ui_kit.h"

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

// A photo dropped on the colouring screen: its colouring is kept first, as leaving does.
bool keepColouring(Engine& engine) {
    GameObject* camera = engine.sceneName() == "Main" ? engine.find("Main Camera") : nullptr;
    GameManager* game = camera ? camera->getBehaviour<GameManager>() : nullptr;
    return !game || game->saveVisit();
}

// The inbox of photos from outside, with a toast over every screen.
void addPhotoInbox(GameObject& player) {
    GameObject* ui = player.addChild("PhotoCanvas");
    ui->canvas = CanvasRoot{100};
    ui->rect = RectLayout::stretch();
    GameObject* toast = makeToast(*ui, 260);
    auto& inbox = player.addBehaviour<PhotoInbox>();
    inbox.toast = toast->getBehaviour<Toast>();
    inbox.beforeLeaving = keepColouring;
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
    addPhotoInbox(*player);
    return player;
}

} // namespace tessera
