#pragma once
// One row of the gallery: two cells, cell u being child u of the row. A cell is a button
// whose child 0 is the picture image (named with its picture index) and whose child 1 is
// the delete button, shown in camera mode only.
#include "engine/game_object.h"

#include <array>

namespace tessera {

struct Data;

class CellView : public Behaviour {
  public:
    std::array<GameObject*, 2> galleryImages{}; // the two picture images, the first cell's first

    void SetData(const Data& data);

    // The row view's CellView; a view fresh from the template gets one here, with a
    // ButtonListener on each cell wired to its buttons (templates carry no behaviours).
    static CellView& of(GameObject& row);

  private:
    void fill(GameObject& image, int k) const;
};

} // namespace tessera
