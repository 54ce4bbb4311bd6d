#pragma once
// What must hold of the data folder at any moment the game is not writing: every PNG
// decodes, the preference store reads whole, nothing was set aside as damaged and no
// temporary file of a write is left.
#include <string>

namespace tessera {

// The first problem found, or an empty text; `filesChecked` counts the files looked at.
std::string checkDataFolder(const std::string& data, int& filesChecked);

} // namespace tessera
