#include "navigation/loading_script.h"

#include "engine/engine.h"
#include "engine/files.h"
#include "base/log.h"
#include "presentation/music_manager.h"
#include "state/composed_picture.h"
#include "state/global_values.h"

#include <algorithm>
#include <charconv>

namespace tessera {

namespace {

constexpr const char* kGreyFolder = "/Camera/Greyscale/";
constexpr const char* kThumbnailFolder = "/Camera/List/";
constexpr const char* kColourFolder = "/Camera/Color/";

// Empty bytes or bytes that are no picture give nothing; the latter leave one log line.
TextureRef decodeThumbnail(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    if (bytes.empty()) return nullptr;
    TextureRef texture = makeTexture(1, 1);
    if (!texture->loadImage(bytes)) {
        logLine("thumbnail " + path + " is no picture; left out");
        return nullptr;
    }
    return texture;
}

} // namespace

SpriteRef makeThumbnail(TextureRef texture) {
    texture->filterMode = FilterMode::Point;
    texture->apply();
    return makeSprite(std::move(texture), {0.5f, 0.5f}, 1);
}

std::optional<int> cameraFileNumber(const std::string& fileName) {
    constexpr std::string_view kExtension = ".png";
    if (fileName.size() <= kExtension.size() || !fileName.ends_with(kExtension)) return std::nullopt;
    const std::string_view digits(fileName.data(), fileName.size() - kExtension.size());
    // Only the names the game writes: "0", or digits without a leading zero. A sign would
    // let "-0.png" stand for picture 0 too.
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 0) return std::nullopt;
    return number;
}

// A run that skipped the home screen (a picture opened from the command line) has a
// player without a loader: it gets one here, so the later screens still find it.
LoadingScript* LoadingScript::of(Engine& engine) {
    GameObject* music =
        MusicManager::musicController ? &MusicManager::musicController->gameObject() : engine.find("Music");
    if (!music) return nullptr;
    if (auto* loader = music->getBehaviour<LoadingScript>()) return loader;
    return &music->addBehaviour<LoadingScript>();
}

// Without a player (a screen built on its own) there is no loader: the gallery opens with
// what is in memory.
void openCategoryGallery(Engine& engine) {
    LoadingScript* loader = LoadingScript::of(engine);
    if (loader && GlobalValues::spritesDictionary.at(GlobalValues::currentCategory).empty())
        loader->loadAllSprites();
    else
        engine.loadScene("Gallery");
}

void openCameraGallery(Engine& engine) {
    LoadingScript* loader = LoadingScript::of(engine);
    if (loader && GlobalValues::cameraList.empty())
        loader->loadAllCameraSprites();
    else
        engine.loadScene("Gallery");
}

std::string LoadingScript::dataPath() const { return engine().files().persistentDataPath(); }

// "List/c/m.png" beside "List/c/mc.png": a kill between the two writes of a visit must not
// leave the gallery showing an older colouring than the picture opens with.
void LoadingScript::mendBuiltInThumbnail(const std::string& thumbnail) {
    const std::string progress = thumbnail.substr(0, thumbnail.size() - 4) + "c.png";
    if (!thumbnailIsBehind(progress, thumbnail)) return;
    const std::string grey = "List/" + std::to_string(passCategory_) + "/Grey/" + std::to_string(currentIndex);
    if (SpriteRef sprite = engine().resources().loadSprite(grey); sprite && sprite->texture)
        mendThumbnail(progress, thumbnail, *sprite->texture);
}

void LoadingScript::mendCameraThumbnail(const std::string& thumbnail, const std::string& greyFile) {
    const std::string progress = thumbnail.substr(0, thumbnail.size() - 4) + "c.png";
    if (!thumbnailIsBehind(progress, thumbnail)) return;
    Texture grey(1, 1, TextureFormat::RGB24);
    if (grey.loadImage(Files::readAllBytes(greyFile))) mendThumbnail(progress, thumbnail, grey);
}

void LoadingScript::loadAllSprites() {
    if (reading_) return; // one pass at a time; the running one ends in the gallery anyway
    if (currentIndex == 0) passCategory_ = GlobalValues::currentCategory;
    const int count = GlobalValues::totalModels.at(passCategory_);
    for (; currentIndex < count; ++currentIndex) {
        const std::string path =
            dataPath() + "/List/" + std::to_string(passCategory_) + "/" + std::to_string(currentIndex) + ".png";
        mendBuiltInThumbnail(path);
        if (Files::exists(path)) {
            reading_ = true;
            engine().startRoutine(gameObject(), loadingSprite(path));
            return;
        }
    }
    finishPass();
}

Routine LoadingScript::loadingSprite(std::string path) {
    co_await WaitNextFrame{};
    const auto bytes = Files::readAllBytes(path);
    if (TextureRef texture = decodeThumbnail(bytes, path))
        GlobalValues::spritesDictionary.at(passCategory_)[currentIndex] = makeThumbnail(std::move(texture));
    reading_ = false;
    ++currentIndex;
    if (currentIndex < GlobalValues::totalModels.at(passCategory_))
        loadAllSprites();
    else
        finishPass();
}

void LoadingScript::finishPass() {
    currentIndex = 0;
    engine().loadScene("Gallery");
}

// Listed by file number, so the camera gallery keeps one order from run to run whatever
// order the file system lists the folder in.
void LoadingScript::loadAllCameraSprites() {
    readCameraPictures();
    engine().loadScene("Gallery");
}

void LoadingScript::readCameraPictures() {
    const std::string greyFolder = dataPath() + kGreyFolder;
    std::vector<std::pair<int, std::string>> pictures;
    if (Files::directoryExists(greyFolder)) {
        for (const std::string& name : Files::listPng(greyFolder)) {
            if (auto number = cameraFileNumber(name))
                pictures.emplace_back(*number, name);
            else
                logLine("camera picture " + greyFolder + name + " has no file number; left out");
        }
    }
    std::sort(pictures.begin(), pictures.end());
    for (const auto& [number, name] : pictures) {
        const std::string thumbnail = dataPath() + kThumbnailFolder + name;
        mendCameraThumbnail(thumbnail, greyFolder + name);
        const std::string source = Files::exists(thumbnail) ? thumbnail : greyFolder + name;
        TextureRef texture = decodeThumbnail(Files::readAllBytes(source), source);
        GlobalValues::cameraListTrack.push_back(number);
        GlobalValues::cameraList.push_back(makeThumbnail(texture ? texture : makeTexture(1, 1)));
    }
}

void LoadingScript::deleteTextureFromPersistentDataPath() {
    auto& track = GlobalValues::cameraListTrack;
    auto& list = GlobalValues::cameraList;
    const int position = GlobalValues::deleteIdentifier;
    if (position < 0 || position >= static_cast<int>(track.size()) || track.size() != list.size()) {
        logLine("no camera picture at position " + std::to_string(position) + " to delete");
        return;
    }
    const std::string id = std::to_string(track[position]);
    const std::string data = dataPath();
    Files::deleteFile(data + kGreyFolder + id + ".png");
    Files::deleteFile(data + kColourFolder + id + ".png");
    if (Files::exists(data + kThumbnailFolder + id + ".png")) {
        Files::deleteFile(data + kThumbnailFolder + id + ".png");
        Files::deleteFile(data + kThumbnailFolder + id + "c.png");
    }
    Files::deleteFile(data + kThumbnailFolder + id + ".order");
    track.erase(track.begin() + position);
    list.erase(list.begin() + position);
}

} // namespace tessera
