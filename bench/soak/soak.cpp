// 500 visits of one picture in one run: open it, resume, colour a cell, leave to the
// gallery. Prints the resident memory after visit 50 and visit 500; growth beyond 2 MB
// between them is a leak somewhere on that road (exit 1).
//
//   tessera_soak [--visits N]
#include "colouring/game_manager.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

namespace tessera {
namespace {

constexpr long kAllowedGrowth = 2 * 1024 * 1024;
int colouredCells = 0; // as the picture stood when it was last left

long residentBytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * ::sysconf(_SC_PAGESIZE);
}

GameObject* shownNamed(GameObject& object, const std::string& name) {
    if (object.destroyed() || !object.activeSelf()) return nullptr;
    if (object.isUi() && object.name == name) return &object;
    for (int i = 0; i < object.childCount(); ++i)
        if (GameObject* found = shownNamed(*object.child(i), name)) return found;
    return nullptr;
}

bool clickIfShown(Headless& h, const std::string& name) {
    for (GameObject* root : h.engine().roots())
        if (GameObject* found = shownNamed(*root, name)) {
            h.click(*found);
            return true;
        }
    return false;
}

// One visit: the gallery's cell opens the picture, the hint brings a cell to the middle,
// a tap colours it, back saves and returns to the gallery. False when it never got in.
bool visit(Headless& h) {
    clickIfShown(h, "picture0");
    h.seconds(1);
    if (h.engine().sceneName() != "Main") return false;
    if (clickIfShown(h, "yes")) h.seconds(2.1f); // the tools wait after a resume
    clickIfShown(h, "hint");
    h.seconds(1.2f);
    h.press(540, 960);
    h.release();
    h.frames(3);
    if (GameObject* camera = h.engine().find("Main Camera"))
        if (auto* gm = camera->getBehaviour<GameManager>()) colouredCells = gm->totalColorPixels;
    clickIfShown(h, "back");
    h.frames(20);
    return h.engine().sceneName() == "Gallery";
}

} // namespace
} // namespace tessera

int main(int argc, char** argv) {
    using namespace tessera;
    int visits = 500;
    if (argc == 3 && std::string(argv[1]) == "--visits") visits = std::atoi(argv[2]);
    const int early = std::min(50, visits);
    HeadlessOptions options;
    options.useRealAssets = true;
    Headless h(options);
    registerScenes(h.engine());
    h.engine().prefs().setInt("IsUserLearning", 1); // no tutorial video before the first visit
    GlobalValues::currentCategory = 3;
    h.engine().loadScene("Gallery");
    h.frames(10);
    long atEarly = 0;
    for (int i = 1; i <= visits; ++i) {
        if (!visit(h)) {
            std::cerr << "soak: visit " << i << " did not go from the gallery to the picture and back\n";
            return 2;
        }
        if (i == early) atEarly = residentBytes();
    }
    const long atEnd = residentBytes();
    const long growth = atEnd - atEarly;
    std::printf("soak: resident memory %.2f MB after visit %d, %.2f MB after visit %d: %+.2f MB; %d cells coloured\n",
                atEarly / 1048576.0, early, atEnd / 1048576.0, visits, growth / 1048576.0, colouredCells);
    return growth > kAllowedGrowth ? 1 : 0;
}
