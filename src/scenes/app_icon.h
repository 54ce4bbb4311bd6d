#pragma once
// The app's icon as a small pixel picture: what the invitation shares.
#include "base/texture.h"

namespace tessera {

TextureRef appIconPicture();

} // namespace tessera
