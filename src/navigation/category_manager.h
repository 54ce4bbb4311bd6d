#pragma once
// The category screen ("Category"): one cell per category in a vertical scrolling list,
// the scroll position kept across visits, the loading panel while thumbnails are read.
#include "engine/game_object.h"

namespace tessera {

class CategoryManager : public Behaviour {
  public:
    // --- scene references (set by the layout of "Category")
    const GameObject* cell = nullptr; // button with the picture as child 0, the name as child 1
    GameObject* parent = nullptr;     // the list's content; its parent is the scroll view
    GameObject* loadingPanel = nullptr;

    void start() override;          // instantiation(), then the kept scroll position
    void update(float dt) override; // the back key

    void instantiation();
    void categorySelection(GameObject& tappedCell);
    void back();

  private:
    ScrollView* scrollView() const;
    void keepScrollPosition();
};

} // namespace tessera
