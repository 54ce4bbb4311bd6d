#pragma once
// With the colour-blind aid on, the selected colour's uncoloured cells also get a
// high-contrast outline (dark outside, light inside) round each patch of them, so the
// selection does not hang on the highlight's grey alone. A layer over the picture, a few
// texels a cell, redrawn only round the cells that joined or left the selection.
#include "engine/game_object.h"

#include <cstdint>
#include <vector>

namespace tessera {

class GameManager;

class SelectionOutline : public Behaviour {
public:
    static constexpr int kMaxLayerSide = 1024; // texels; big pictures get fewer a cell

    GameManager* gameManager = nullptr;
    bool on = false; // the stored colour-blind aid setting, read when the screen is made

    void awake() override;
    void update(float dt) override;
    const GameObject* layer() const { return layer_; }
    int texelsPerCell() const { return k_; }

private:
    bool makeLayer();
    bool selectionMoved() const;
    void follow();                 // marks what changed and redraws round it
    void drawCell(int x, int y);
    bool selected(int x, int y) const;

    GameObject* layer_ = nullptr;
    TextureRef texture_;
    int w_ = 0, h_ = 0, k_ = 1;
    std::vector<std::uint8_t> selected_, next_, redraw_;
    const std::vector<int>* list_ = nullptr;
    std::size_t size_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace tessera
