#pragma once
// The keepsakes control of a screen: the timelapse GIF and the printable colouring sheet
// of a picture, made on a worker thread so the game stays responsive, and saved into the
// player's Pictures folder through the gallery saver. While one is being made the screen
// shows its progress; when it is done a toast says where it went.
#include "engine/game_object.h"
#include "export/picture_record.h"

#include <atomic>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <thread>

namespace tessera {

struct Image;

class Keepsakes : public Behaviour {
public:
    enum class Kind { Timelapse, Sheet };

    // Shown while a keepsake is made; its filled image follows the progress.
    GameObject* progressPanel = nullptr;
    Image* progressFill = nullptr;
    // The picture of the screen as it stands now; nothing when there is none.
    std::function<std::optional<PictureRecord>()> picture;
    // The timelapse is offered only while this says the picture is finished.
    GameObject* timelapseButton = nullptr;
    std::function<bool()> finished;

    // The controls' operations.
    void exportTimelapse() { makeFromScreen(Kind::Timelapse); }
    void printSheet() { makeFromScreen(Kind::Sheet); }

    // Starts making one; false while another is still on its way or without a picture.
    bool make(Kind kind, PictureRecord picture);
    bool busy() const { return job_ != nullptr; }
    float progress() const;
    const std::string& lastSaved() const { return lastSaved_; } // path of the last keepsake saved

    void update(float dt) override;
    // Leaving the screen waits for a keepsake on its way: it is written, not lost, and the
    // worker never outlives the services it saves through.
    void onDestroy() override;

private:
    struct Job {
        Kind kind;
        std::atomic<float> progress{0};
        std::atomic<bool> done{false};
        bool saved = false;
        std::string path;
        std::thread worker;
    };
    void finish();
    void makeFromScreen(Kind kind);

    std::shared_ptr<Job> job_;
    std::string lastSaved_;
};

} // namespace tessera
