/*
 * Keeps the run's shared static choices consistent: it sizes the gallery for the current set,
 * passes one counter through to the preference store and puts the rest back to start values.
 */
#include "state/global_values.h"

#include "state/store_keys.h"

#include <cmath>

namespace tessera {

// Appends to what is there, so it expects an empty list, as resetForNewRun leaves it.
void GlobalValues::initializeListOfList() {
    for (std::size_t i = 0; i < totalModels.size(); ++i) spritesDictionary.emplace_back();
}

int GlobalValues::requiredDataBlocks() {
    // A category outside totalModels throws here, before totalCells changes.
    const int count = isCameraSelected ? static_cast<int>(cameraList.size()) : totalModels.at(currentCategory);
    totalCells = count;
    // Rounds up so that an odd last picture gets its row: 11 pictures give 5.5, hence 6 rows.
    return static_cast<int>(std::ceil(static_cast<float>(count) * 0.5f));
}

std::int32_t GlobalValues::ColoredButton(const Preferences& prefs) { return keys::ColoredButton.read(prefs); }

void GlobalValues::setColoredButton(Preferences& prefs, std::int32_t value) { keys::ColoredButton.write(prefs, value); }

void GlobalValues::resetForNewRun() {
    isCameraSelected = false;
    numberofModelsCompleted = 0;
    categories = {"Apps", "Internet Company", "Search Engines", "Softwares", "Others"};
    totalModels = {11, 13, 5, 43, 11};
    selectedModelsIndex = {0, 0, 0, 0, 0};
    numberofScreenOpen = 0;
    selectedCameraModelIndex = 0;
    currentCategory = 0;
    deleteIdentifier = 0;
    totalCells = 0;
    currentModel = 0;
    isMusicActive = false;
    verticalPosition = 1.0f;
    cameraList.clear();
    cameraListTrack.clear();
    spritesDictionary.clear();
}

} // namespace tessera
