#pragma once
// The colour-blind aid's symbols: one Font Awesome 4.7 glyph per colour number, shapes
// that stay apart at a few pixels (no check mark: that is a finished colour's).
#include <string>

namespace tessera {

char32_t colourSymbol(int colourNumber); // repeats after the last symbol
std::string colourSymbolText(int colourNumber); // the same as UTF-8
int colourSymbolCount();

} // namespace tessera
