// The whole game headless, with the real content, under random taps, drags, pinches, wheel
// turns, back keys and clicks on whatever is shown, checking as it goes what must always
// hold. One random start reproduces a run exactly; it is printed first.
//
//   tessera_monkey [--events N] [--monkey-start S]
#include "data_folder_check.h"

#include "colouring/game_manager.h"
#include "scenes/scenes.h"
#include "state/global_values.h"
#include "support/headless.h"

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

const std::set<std::string> kScenes{"Home", "Category", "Gallery", "Main"};
constexpr int kScreenW = 1080, kScreenH = 1920;
// The folder check reads every file in full, so it runs only at events 500, 1000 and so on.
constexpr int kFolderCheckEvery = 500;

// Shown UI elements that do something when clicked, in hierarchy order.
void clickable(GameObject& object, std::vector<GameObject*>& out) {
    // A hidden or destroyed object ends the descent, so its children are not offered even when
    // they are active themselves.
    if (object.destroyed() || !object.activeSelf()) return;
    // A button counts only when something listens to its click, a toggle always.
    if (object.isUi() && ((object.button && !object.button->onClick.empty()) || object.toggle)) out.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i) clickable(*object.child(i), out);
}

// Plays one game at a time and replaces it when it quits. Every choice is drawn from the one
// generator in random_, which restarts do not reseed, so adding, removing or reordering a draw
// changes everything that follows for a given start.
class Monkey {
  public:
    explicit Monkey(unsigned start) : random_(start) { restart(); }

    // One event and the frames it takes; the problem when an invariant broke.
    std::string event(int index) {
        act();
        // A quit ends the event without the checks below. If it falls on event 500, the next
        // periodic folder check comes at event 1000.
        if (headless_->engine().quitRequested()) {
            ++restarts_;
            restart();
            return {};
        }
        std::string problem = invariants();
        if (problem.empty() && index % kFolderCheckEvery == 0) problem = checkDataFolder(headless_->dataDir(), filesChecked_);
        return problem;
    }

    std::string finalCheck() { return checkDataFolder(headless_->dataDir(), filesChecked_); }
    const std::deque<std::string>& recent() const { return recent_; }
    const std::map<std::string, int>& scenesSeen() const { return scenesSeen_; }
    int restarts() const { return restarts_; }
    int framesRun() const { return frames_; }
    int filesChecked() const { return filesChecked_; }

  private:
    void restart() {
        // The old game is destroyed before the global values are reset and the new one is built.
        // Without this line make_unique would build the new game while the old one still existed.
        headless_.reset();
        GlobalValues::resetForNewRun();
        HeadlessOptions options;
        options.useRealAssets = true;
        headless_ = std::make_unique<Headless>(options);
        registerScenes(headless_->engine());
        headless_->engine().loadScene("Home");
        // Lets the scene settle for ten frames before the first event acts on it.
        frames(10);
    }

    float x() { return std::uniform_real_distribution<float>(0, kScreenW)(random_); }
    float y() { return std::uniform_real_distribution<float>(0, kScreenH)(random_); }
    // Both ends are included: upTo(3) gives 0, 1, 2 or 3, so an index into a list needs size - 1.
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(random_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) headless_->frame();
        frames_ += n;
    }

    // Called before the action runs, so the scene written down is the one the event started on.
    // Only the last 12 entries are kept for the failure report.
    void note(std::string what) {
        recent_.push_back(headless_->engine().sceneName() + ": " + std::move(what));
        if (recent_.size() > 12) recent_.pop_front();
    }

    void act() {
        Headless& h = *headless_;
        std::ostringstream what;
        // Twenty equally likely values, so the number of case labels is the weight: 6 in 20 for a
        // click, 4 for a tap, 3 for a drag, 2 each for a pinch, the wheel and waiting, and 1 for
        // the back key.
        switch (upTo(19)) {
        case 0: case 1: case 2: case 3: case 4: case 5: { // a click on something shown
            std::vector<GameObject*> targets;
            for (GameObject* root : h.engine().roots()) clickable(*root, targets);
            // With nothing to click the event does nothing and leaves no note, but the invariants
            // are still checked.
            if (targets.empty()) break;
            GameObject* target = targets[upTo(static_cast<int>(targets.size()) - 1)];
            what << "click " << target->name;
            note(what.str());
            h.click(*target);
            // Input calls go straight to the harness and not through frames(), so their frames are
            // added by hand here and in the cases below.
            frames_ += 2;
            frames(upTo(30));
            return;
        }
        case 6: case 7: case 8: case 9: { // a tap, or a hold before the release
            const float px = x(), py = y();
            what << "tap " << px << " " << py;
            note(what.str());
            h.press(px, py);
            // One tap in four is held for 30 frames before the release.
            frames(upTo(3) == 0 ? 30 : 0);
            h.release();
            frames_ += 2;
            return;
        }
        case 10: case 11: case 12: { // a drag
            float px = x(), py = y();
            what << "drag from " << px << " " << py;
            note(what.str());
            h.press(px, py);
            // Makes 1 to 9 moves of -80 to 80 in each direction. The position is not clamped, so a
            // drag may run off the screen.
            for (int i = upTo(8); i >= 0; --i) h.move(px += upTo(160) - 80, py += upTo(160) - 80);
            h.release();
            // A flat figure, however many moves the drag made.
            frames_ += 12;
            return;
        }
        case 13: case 14: { // a pinch
            const Vec2 centre{x(), y()};
            // These are distances from the centre to each finger, so the fingers are 40 to 640
            // apart.
            const float from = 20.0f + upTo(300), to = 20.0f + upTo(300);
            what << "pinch at " << centre.x << " " << centre.y;
            note(what.str());
            // Seven steps from the first distance to the last: from 20 to 320, step 3 gives d =
            // 170, with the fingers 340 apart.
            for (int i = 0; i <= 6; ++i) {
                const float d = from + (to - from) * i / 6.0f;
                h.touches({centre.x - d, centre.y}, {centre.x + d, centre.y});
            }
            h.lift();
            frames_ += 8;
            return;
        }
        case 15: case 16: { // wheel turns, over a random point
            // Gives -2 to 2 in halves, zero included.
            const float steps = (upTo(8) - 4) * 0.5f;
            what << "wheel " << steps;
            note(what.str());
            h.move(x(), y());
            h.wheel(steps);
            frames_ += 2;
            return;
        }
        case 17: // the back key
            note("back");
            h.backKey();
            frames(1 + upTo(20));
            return;
        default: // the game on its own a while
            note("wait");
            frames(1 + upTo(90));
            return;
        }
    }

    std::string invariants() {
        Engine& engine = headless_->engine();
        const std::string scene = engine.sceneName();
        // Counted once for each event that did not end in a quit, and before the name is checked,
        // so an unexpected scene is counted too.
        ++scenesSeen_[scene];
        if (!kScenes.count(scene)) return "the scene is '" + scene + "'";
        if (scene != "Main") return {};
        GameObject* camera = engine.find("Main Camera");
        GameManager* gm = camera ? camera->getBehaviour<GameManager>() : nullptr;
        // Without a manager in the scene there are no counts to compare.
        if (!gm) return {};
        if (gm->totalColorPixels < 0 || gm->totalColorPixels > gm->totalPixels)
            return "totalColorPixels " + std::to_string(gm->totalColorPixels) + " of " + std::to_string(gm->totalPixels);
        // The cells still listed for a colour may not outnumber its count: 6 listed cells with a
        // count of 5 is a problem. The mapping may be shorter than the count list, hence the bound
        // on i before it is indexed.
        for (std::size_t i = 0; i < gm->colorCountList.size(); ++i)
            if (gm->colorCountList[i] < 0 || (i < gm->mapping.size() && static_cast<int>(gm->mapping[i].size()) > gm->colorCountList[i]))
                return "colour " + std::to_string(i) + " has a negative or impossible count of cells left";
        return {};
    }

    std::mt19937 random_;
    std::unique_ptr<Headless> headless_;
    std::deque<std::string> recent_;
    std::map<std::string, int> scenesSeen_;
    int restarts_ = 0, frames_ = 0, filesChecked_ = 0;
};

} // namespace
} // namespace tessera

int main(int argc, char** argv) {
    int events = 100000;
    unsigned start = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--events") events = std::atoi(argv[i + 1]);
        else if (a == "--monkey-start") start = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::cerr << "usage: tessera_monkey [--events N] [--monkey-start S]\n";
            return 2;
        }
    }
    // Flushed before the game starts, so the random start is known even if the run crashes.
    std::cout << "monkey: random start " << start << ", " << events << " events" << std::endl;
    tessera::Monkey monkey(start);
    for (int i = 1; i <= events; ++i) {
        std::string problem = monkey.event(i);
        // Covers the events since the last periodic check: with 1200 events, those after 1000. An
        // earlier problem is kept and not overwritten.
        if (problem.empty() && i == events) problem = monkey.finalCheck();
        if (problem.empty()) continue;
        std::cerr << "monkey: event " << i << " (random start " << start << "): " << problem << "\nthe last events:\n";
        for (const auto& line : monkey.recent()) std::cerr << "  " << line << "\n";
        return 1;
    }
    std::cout << "monkey: " << events << " events, " << monkey.framesRun() << " frames, " << monkey.restarts()
              << " restarts after a quit, " << monkey.filesChecked()
              << " files checked; events that ended on each scene:";
    for (const auto& [scene, count] : monkey.scenesSeen()) std::cout << " " << scene << " " << count;
    std::cout << std::endl;
    return 0;
}
