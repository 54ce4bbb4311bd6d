#pragma once
// The game's own share sheet, for a desktop that has none: the picture, the subject, the
// text with its link, and what a desktop can really do with them. It reports Shared as soon
// as one action has worked, NotShared when it closes (or its screen goes) without one.
#include "engine/game_object.h"
#include "platform/share.h"

#include <string>

namespace tessera {

class SharePanel : public Behaviour {
public:
    // --- set by the layout
    GameObject* panel = nullptr;     // the dimmer with the card as child 0
    Text* status = nullptr;          // a line saying what the last action did

    ShareContent content;
    ShareResultHandler result;

    void onDestroy() override;

    void copyTextAndLink();
    void copyPicture();
    void saveToPictures();
    void showInFolder();
    void closeShareSheet();

    bool reported() const { return reported_; }
    const std::string& savedPath() const { return savedPath_; }
    // The folder of a saved file as a file:// address the file manager opens.
    static std::string folderUrl(const std::string& filePath);

private:
    void worked(const std::string& message);
    void failed(const std::string& message);
    void report(ShareResult r);
    bool save();

    bool reported_ = false;
    bool closing_ = false;
    std::string savedPath_;
};

} // namespace tessera
