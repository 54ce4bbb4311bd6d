/*
 * Builds the share sheet on a canvas of its own, from the picture and the texts of a ShareContent,
 * and returns the SharePanel that runs it. The buttons call that SharePanel by reference, so it
 * must live as long as they do; it sits on the root object above them. Once the parts are in place
 * it is given the panel and the status text, and the panel is shown with its opening animation.
 */
#include "scenes/share_sheet_layout.h"

#include "engine/files.h"
#include "presentation/animation_manager.h"
#include "scenes/ui_kit.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr int kSheetOrder = 100; // over every screen's own canvas
constexpr Vec2 kCard{940, 1560};
constexpr float kPicture = 400;
constexpr float kRowHeight = 118, kRowGap = 18;

// The shared file, fitted into a square box with its own proportions, pixels kept sharp.
void buildPicture(GameObject& card, const std::string& file) {
    GameObject* frame = makeImage(card, "picture", RectLayout::fixed({kPicture + 40, kPicture + 40}, {0.5f, 1}),
                                  Theme::track, ImageShape::Rounded, 20);
    frame->localPosition = {0, -430, 0};
    frame->image->raycastTarget = false;
    // The size is only a start: the real width and height are read after loadImage. If the bytes
    // cannot be loaded, the empty frame stays and the rest of the sheet is built as usual.
    TextureRef picture = makeTexture(1, 1);
    if (!picture->loadImage(Files::readAllBytes(file))) return;
    picture->filterMode = FilterMode::Point;
    picture->apply();
    // Scales the longer side to 400, up or down: a 40 by 20 picture becomes 400 by 200, an 800 by
    // 1600 one 200 by 400. The frame is 40 larger, which leaves at least 20 on each side.
    const float scale = kPicture / static_cast<float>(std::max(picture->width(), picture->height()));
    GameObject* image = makeImage(*frame, "image", RectLayout::fixed({picture->width() * scale, picture->height() * scale}),
                                  Colour::white());
    image->image->sprite = makeSprite(picture);
    image->image->raycastTarget = false;
}

// The message, and under it each further line (the link) on a line of its own, made small
// enough to fit: a link has no spaces to wrap at.
void buildText(GameObject& card, const std::string& text) {
    GameObject* box = makeImage(card, "textBox", RectLayout::fixed({820, 200}, {0.5f, 1}), Theme::background,
                                ImageShape::Rounded, 20);
    box->localPosition = {0, -770, 0};
    box->image->raycastTarget = false;
    const auto feed = text.find('\n');
    // Without a newline feed is npos, and substr then takes the whole text as the message.
    const std::string message = text.substr(0, feed);
    // The test is needed: npos + 1 wraps round to 0, and the message would appear a second time as
    // the link.
    std::string rest = feed == std::string::npos ? "" : text.substr(feed + 1);
    while (!rest.empty() && rest.back() == '\n') rest.pop_back();
    makeText(*box, "shareText", message, RectLayout::fixed({760, 80}, {0.5f, 1}),
             {Theme::smallSize, Theme::text, Theme::font, TextAlign::Left})
        ->localPosition = {0, -60, 0};
    constexpr float kEmsPerCharacter = 0.58f; // DejaVu Sans, a little over its average
    // 60 characters are taken to be 34.8 ems wide, so 760 / 34.8 gives a size of about 21.8 if
    // that is below the cap. The count is in bytes over all remaining lines, so accented letters
    // or several lines only make the text smaller. At least 1 is used, as an empty rest would
    // divide by zero.
    const float size = std::min(Theme::smallSize * 0.9f, 760 / (kEmsPerCharacter * std::max<std::size_t>(rest.size(), 1)));
    makeText(*box, "shareLink", rest, RectLayout::fixed({760, 80}, {0.5f, 1}), {size, Theme::accent, Theme::font, TextAlign::Left})
        ->localPosition = {0, -140, 0};
}

// One row of the action list: the object's name, what the button shows, and the SharePanel method
// it runs.
struct SheetAction {
    const char* name;
    char32_t icon;
    const char* label;
    void (SharePanel::*run)();
};

void buildActions(GameObject& card, SharePanel& panel, bool canCopyImage) {
    std::vector<SheetAction> actions{{"copyTextAndLink", Icon::link, "Copy text and link", &SharePanel::copyTextAndLink}};
    if (canCopyImage) actions.push_back({"copyPicture", Icon::copy, "Copy picture", &SharePanel::copyPicture});
    actions.push_back({"saveToPictures", Icon::download, "Save to Pictures", &SharePanel::saveToPictures});
    actions.push_back({"showInFolder", Icon::folderOpen, "Show in folder", &SharePanel::showInFolder});
    // The top edge of the next button, measured down from the top of the card. With a height of
    // 118 and a gap of 18 the centres fall at -959, -1095, -1231 and -1367, so leaving out the
    // copy button moves the later ones up without a hole.
    float y = -900;
    for (const SheetAction& a : actions) {
        // Copies the method pointer out of the entry, because the list is gone when this function
        // returns, long before a press.
        GameObject* button = makeButton(card, a.name, a.label, [&panel, run = a.run] { (panel.*run)(); },
                                        RectLayout::fixed({780, kRowHeight}, {0.5f, 1}), false);
        button->localPosition = {0, y - kRowHeight * 0.5f, 0};
        GameObject* mark = makeText(*button, "icon", glyph(a.icon), RectLayout::fixed({110, kRowHeight}, {0, 0.5f}),
                                    {Theme::iconSize * 0.8f, Theme::accent, Theme::iconFont});
        mark->localPosition = {70, 0, 0};
        y -= kRowHeight + kRowGap;
    }
}

} // namespace

SharePanel& buildShareSheet(Engine& engine, const ShareContent& content) {
    GameObject* root = makeCanvas(engine, "shareSheet", kSheetOrder);
    auto& sheet = root->addBehaviour<SharePanel>();
    GameObject* panel = makePanel(*root, "sharePanel", kCard);
    GameObject* card = panel->child(0);
    makeText(*card, "title", "Share", RectLayout::fixed({800, 100}, {0.5f, 1}),
             {Theme::titleSize, Theme::text, Theme::fontBold})
        ->localPosition = {0, -90, 0};
    makeText(*card, "subject", content.subject, RectLayout::fixed({800, 70}, {0.5f, 1}),
             {Theme::smallSize, Theme::textMuted})
        ->localPosition = {0, -165, 0};
    GameObject* close = makeIconButton(*card, "closeShareSheet", Icon::times, [&sheet] { sheet.closeShareSheet(); },
                                       RectLayout::fixed({100, 100}, {1, 1}));
    close->localPosition = {-80, -80, 0};
    buildPicture(*card, content.filePath);
    buildText(*card, content.text);
    // The clipboard is asked once, while building; the sheet keeps the same buttons for as long as
    // it is open.
    buildActions(*card, sheet, engine.services().clipboard->canCopyImage());
    // Starts empty and is kept apart from the actions: its centre lies 60 above the card's lower
    // edge, at -1500 from the top, while four buttons end at -1426.
    GameObject* status = makeText(*card, "shareStatus", "", RectLayout::fixed({800, 70}, {0.5f, 0}),
                                  {Theme::smallSize, Theme::accent, Theme::fontBold});
    status->localPosition = {0, 60, 0};
    sheet.panel = panel;
    // A pointer into the status element itself, valid only while that element keeps its text.
    sheet.status = &*status->text;
    panel->setActive(true);
    AnimationManager().panelOpenAnimation(*panel);
    return sheet;
}

} // namespace tessera
