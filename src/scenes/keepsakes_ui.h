#pragma once
// The timelapse and colouring-sheet controls: on the colouring screen's finished view and
// preview, and the progress card shown while one is made.
#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "export/keepsake_menu.h"
#include "export/keepsakes.h"

namespace tessera {

// Adds a Keepsakes to the colouring screen, its two controls ("exportTimelapse",
// "printSheet") to the finished view's icons and its progress card to `ui`.
Keepsakes& buildColouringKeepsakes(Engine& engine, GameObject& ui, GameManager& gm);

// The gallery's long-press menu of a picture ("keepsakePanel" with "printSheet",
// "exportTimelapse" for finished pictures and "closeKeepsakePanel") on `ui`, the canvas.
void buildGalleryKeepsakes(GameObject& ui);

// The progress card every screen with keepsakes shows: hidden, above the bottom edge.
void buildKeepsakeProgress(GameObject& ui, Keepsakes& keepsakes);

// The picture open on the colouring screen as it stands, copied for the worker.
std::optional<PictureRecord> pictureOnScreen(Engine& engine, const GameManager& gm);

} // namespace tessera
