#pragma once
// Reads the thumbnails a gallery needs into GlobalValues before the gallery opens, then
// loads "Gallery" itself. Lives on the persistent music player, so a pass that is still
// reading survives the scene change its caller asked for.
#include "engine/game_object.h"
#include "engine/routine.h"

#include <optional>
#include <string>

namespace tessera {

class LoadingScript : public Behaviour {
  public:
    int currentIndex = 0; // the picture the category pass is at; 0 whenever no pass runs

    // The category pass: one saved thumbnail file after the other, one read in flight.
    void loadAllSprites();
    // Waits a frame (the read is "in flight"), reads the file and carries the pass on.
    Routine loadingSprite(std::string path);
    void loadAllCameraSprites();
    // The first half of loadAllCameraSprites: every camera picture of the data folder into
    // cameraList and cameraListTrack, by file number, without changing the scene.
    void readCameraPictures();
    void deleteTextureFromPersistentDataPath();

    // The loader of the run, a component of the music player's object (added there when
    // missing); nullptr while there is no player.
    static LoadingScript* of(Engine& engine);

  private:
    std::string dataPath() const;
    void mendBuiltInThumbnail(const std::string& thumbnail);
    void mendCameraThumbnail(const std::string& thumbnail, const std::string& greyFile);
    void finishPass();
    int passCategory_ = 0;
    bool reading_ = false;
};

// Opens the gallery of the current category, through the category pass while its map is
// still empty; the same for the camera pictures while cameraList is empty.
void openCategoryGallery(Engine& engine);
void openCameraGallery(Engine& engine);

// A thumbnail sprite: the whole texture, centre pivot, one texel per unit, point filtering.
SpriteRef makeThumbnail(TextureRef texture);

// A camera picture's file number from its file name ("12.png" -> 12). Only the names the
// game writes count: decimal digits without a leading zero.
std::optional<int> cameraFileNumber(const std::string& fileName);

} // namespace tessera
