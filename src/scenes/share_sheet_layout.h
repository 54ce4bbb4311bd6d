#pragma once
// The look of the game's share sheet: a card over the screen with the picture, the subject,
// the text with its link and one button per thing a desktop can do with them.
#include "engine/engine.h"
#include "platform/share.h"
#include "sharing/share_panel.h"

namespace tessera {

SharePanel& buildShareSheet(Engine& engine, const ShareContent& content);

} // namespace tessera
