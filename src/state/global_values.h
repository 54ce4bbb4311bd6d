#pragma once
// The one place where the screens leave their choices for each other, the fixed picture
// catalogue and the in-memory thumbnails. One instance per app run (all static); scene
// changes keep it. Only the ColoredButton counter is stored (in the preference store).
#include "engine/preferences.h"
#include "engine/sprite.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessera {

struct GlobalValues {
    static inline bool isCameraSelected = false;
    static inline int numberofModelsCompleted = 0;
    static inline std::vector<std::string> categories{"Apps", "Internet Company", "Search Engines", "Softwares", "Others"};
    static inline std::vector<int> totalModels{11, 13, 5, 43, 11};
    static inline std::vector<int> selectedModelsIndex{0, 0, 0, 0, 0};
    static inline int numberofScreenOpen = 0;
    static inline int selectedCameraModelIndex = 0;
    static inline int currentCategory = 0;
    static inline int deleteIdentifier = 0;
    static inline int totalCells = 0;
    static inline int currentModel = 0;
    static inline bool isMusicActive = false;
    static inline float verticalPosition = 1.0f;
    static inline std::vector<SpriteRef> cameraList;
    static inline std::vector<int> cameraListTrack;
    static inline std::vector<std::map<int, SpriteRef>> spritesDictionary;

    // One empty thumbnail map per category.
    static void initializeListOfList();
    // Sets totalCells to the number of pictures of the current set and returns the number
    // of gallery rows (two pictures a row).
    static int requiredDataBlocks();

    // Colours completed over all pictures, kept under "ColoredButton".
    static std::int32_t ColoredButton(const Preferences& prefs);
    static void setColoredButton(Preferences& prefs, std::int32_t value);

    // Back to the values of a fresh app start (a new run; tests start each case with it).
    static void resetForNewRun();
};

} // namespace tessera
