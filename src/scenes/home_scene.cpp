/*
 * Lays out the home screen and connects it to Home. The Home behaviour is created first because
 * the builders that follow, apart from the background, are given it, to call from button actions
 * or to store toggles, panels and the app picture in. Taps go from those actions into Home, or
 * straight to the tutorial's VideoTutorial and the preference store. Later children of the canvas
 * draw over earlier ones, so the build order is also the stacking order.
 */
#include "scenes/home_scene.h"

#include "state/store_keys.h"

#include "navigation/home.h"
#include "scenes/app_icon.h"
#include "navigation/scrolback.h"
#include "presentation/video_tutorial.h"
#include "scenes/music_player_prefab.h"
#include "scenes/reward_panel.h"
#include "scenes/ui_kit.h"
#include "sharing/sharing.h"

#include <array>

namespace tessera {

namespace {

constexpr int kTracks = 3;
constexpr float kTile = 120;

// Soft squares of the palette's colours scattered over the paper, one screen wide; the
// background drifts across it.
SpriteRef backgroundPattern() {
    constexpr int kW = 18, kH = 32;
    constexpr std::array<Colour, 4> kColours{{{0.29f, 0.56f, 0.89f, 0.16f},
                                              {0.95f, 0.55f, 0.35f, 0.16f},
                                              {0.45f, 0.75f, 0.45f, 0.16f},
                                              {0.85f, 0.45f, 0.7f, 0.16f}}};
    TextureRef texture = makeTexture(kW, kH);
    // Keeps each of the 18 by 32 pixels a sharp-edged square when the picture is stretched over
    // the screen; smoothing would blur them together.
    texture->filterMode = FilterMode::Point;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Fixed arithmetic gives the same scatter at every start. h runs from 0 to 10; 0 to 3
            // pick a colour and the rest stay clear: x 2, y 0 gives 14 % 11 = 3, the fourth
            // colour, while x 1, y 0 gives 7, clear.
            const int h = (x * 7 + y * 13 + (x * y) % 5) % 11;
            texture->setPixel(x, y, h < 4 ? kColours[h] : Colour::clear());
        }
    texture->apply();
    return makeSprite(texture);
}

void buildBackground(GameObject& ui) {
    GameObject* drift = makeImage(ui, "background", RectLayout::stretch(), Colour::white());
    drift->image->sprite = backgroundPattern();
    drift->image->raycastTarget = false;
    drift->addBehaviour<Scrolback>();
}

// Three tiles that fill in turn, then the brush pops in; the name stands above.
GameObject* buildTitle(GameObject& ui, Home& home) {
    GameObject* name =
        makeText(ui, "name", "Tessera", RectLayout::fixed({900, 170}, {0.5f, 1}), {130, Theme::text, Theme::fontBold});
    name->localPosition = {0, -330, 0};
    GameObject* title = makeElement(ui, "title", RectLayout::fixed({4 * kTile + 3 * 30, kTile}, {0.5f, 1}));
    title->localPosition = {0, -540, 0};
    const std::array<Colour, 3> colours{{{0.29f, 0.56f, 0.89f, 1}, {0.95f, 0.55f, 0.35f, 1}, {0.45f, 0.75f, 0.45f, 1}}};
    for (int i = 0; i < 3; ++i) {
        GameObject* tile = makeImage(*title, "fill" + std::to_string(i), RectLayout::fixed({kTile, kTile}, {0, 0.5f}),
                                     colours[i], ImageShape::Rounded, 24);
        // Centres fall at 60, 210 and 360 in a row of 4 * 120 + 3 * 30 = 570; the brush below
        // takes the fourth place at 510.
        tile->localPosition = {kTile * 0.5f + i * (kTile + 30), 0, 0};
        tile->image->fillMethod = FillMethod::Vertical;
        // Tiles start unfilled and the brush at scale 0, so neither shows until something animates
        // them, which is left to the AnimationManager added to the title below.
        tile->image->setFillAmount(0);
        tile->image->raycastTarget = false;
    }
    GameObject* icon =
        makeImage(*title, "icon", RectLayout::fixed({kTile, kTile}, {0, 0.5f}), Theme::text, ImageShape::Circle);
    icon->localPosition = {kTile * 0.5f + 3 * (kTile + 30), 0, 0};
    icon->localScale = {0, 0, 0};
    icon->image->raycastTarget = false;
    makeText(*icon, "glyph", glyph(Icon::paintBrush), RectLayout::stretch(),
             {Theme::iconSize, Theme::textOnAccent, Theme::iconFont});
    title->addBehaviour<AnimationManager>().title = title;
    // No part of the title: the picture is drawn once here and kept in Home.
    home.icon = appIconPicture();
    return title;
}

// A wide button with a glyph at its left end.
GameObject* wideButton(GameObject& ui, const std::string& name, char32_t icon, const std::string& label, Action action,
                       float y, bool primary) {
    GameObject* button = makeButton(ui, name, label, std::move(action), RectLayout::fixed({640, 160}), primary);
    button->localPosition = {0, y, 0};
    // Anchored to the left edge, the glyph covers 30 to 150 of the button's 640. It is added after
    // makeButton's own label, which stays child 0.
    GameObject* mark = makeText(*button, "icon", glyph(icon), RectLayout::fixed({120, 160}, {0, 0.5f}),
                                {Theme::iconSize, primary ? Theme::textOnAccent : Theme::text, Theme::iconFont});
    mark->localPosition = {90, 0, 0};
    return button;
}

// Share the app, like the maker's page, rate the app: round buttons with a caption.
void buildShareRow(GameObject& ui, Home& home) {
    struct Entry {
        const char* name;
        char32_t icon;
        const char* caption;
        Action action;
    };
    const Entry entries[] = {
        {"shareUs", Icon::share, "Share", [&home] { home.shareUs(); }},
        {"likeUs", Icon::thumbsUp, "Like us", [&home] { home.likeUs(); }},
        {"rateUs", Icon::star, "Rate us", [&home] { home.rateUs(); }},
    };
    GameObject* row = makeElement(ui, "shareRow", RectLayout::fixed({640, 220}));
    row->localPosition = {0, -610, 0};
    for (int i = 0; i < 3; ++i) {
        const Entry& e = entries[i];
        GameObject* button = makeIconButton(*row, e.name, e.icon, e.action,
                                            RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {0.5f, 1}));
        // Columns lie 230 apart around the centre, at -230, 0 and 230, so the 220-wide captions
        // keep 10 between them.
        button->localPosition = {(i - 1) * 230.0f, -Theme::iconButton * 0.5f, 0};
        GameObject* caption = makeText(*row, std::string(e.name) + "Caption", e.caption,
                                       RectLayout::fixed({220, 60}, {0.5f, 0}), {Theme::smallSize, Theme::textMuted});
        caption->localPosition = {(i - 1) * 230.0f, 30, 0};
    }
}

void buildButtons(GameObject& ui, Home& home) {
    // The wide buttons are 160 high and 210 apart, leaving 50 between them. The lowest ends at
    // -440 and the share row starts at -500.
    wideButton(
        ui, "Play", Icon::play, "Play", [&home] { home.Play(); }, 60, true);
    wideButton(
        ui, "cameraRoll", Icon::camera, "My photos", [&home] { home.cameraRoll(); }, -150, false);
    wideButton(
        ui, "openTutorialPanel", Icon::lightbulb, "How to play",
        [&home] {
            // The panel is looked up at the tap, since buildTutorialPanel runs after this and
            // home.tutorialPanel is not yet set while the buttons are made. If the panel or its
            // VideoTutorial is absent, the tap does nothing.
            if (auto* video = home.tutorialPanel ? home.tutorialPanel->getBehaviour<VideoTutorial>() : nullptr)
                video->openTutorialPanel();
        },
        -360, false);
    buildShareRow(ui, home);
    GameObject* cog = makeIconButton(
        ui, "setting", Icon::cog, [&home] { home.setting(); },
        RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {1, 1}));
    cog->localPosition = {-100, -100, 0};
}

// y runs from the card's top edge to the label's centre, so lower lines have larger negative
// values.
GameObject* cardText(GameObject& card, const std::string& name, const std::string& text, float y,
                     const TextStyle& style) {
    GameObject* label = makeText(card, name, text, RectLayout::fixed({760, 100}, {0.5f, 1}), style);
    label->localPosition = {0, y, 0};
    return label;
}

// A labelled switch row of the settings card.
Toggle* switchRow(GameObject& card, const std::string& name, const std::string& label, float y,
                  std::function<void(bool)> changed) {
    // The label covers -340 to 80 from the card's centre and the switch 180 to 340, so the row is
    // centred as a whole.
    GameObject* text = makeText(card, name + "Label", label, RectLayout::fixed({420, 100}, {0.5f, 1}),
                                {Theme::bodySize, Theme::text, Theme::font, TextAlign::Left});
    text->localPosition = {-130, y, 0};
    GameObject* toggle = makeSwitch(card, name, std::move(changed), RectLayout::fixed({160, 84}, {0.5f, 1}));
    toggle->localPosition = {260, y, 0};
    return &*toggle->toggle;
}

// Symbols beside the numbers and outlined cells; the colouring screen reads it when it opens.
void addColourBlindAidRow(GameObject& card, float y) {
    Engine& engine = *card.engine();
    Toggle* aid = switchRow(card, "colourBlindAid", "Colour-blind aid", y, [&engine](bool on) {
        // Unlike music and sound, this setting skips Home and is written to the store at each
        // change.
        keys::colourBlindAid.write(engine.prefs(), on ? 1 : 0);
    });
    // Any stored value but 0 shows as on, though changes are written as 1 or 0.
    aid->setIsOn(keys::colourBlindAid.read(engine.prefs()) != 0);
}

void buildSettingPanel(GameObject& ui, Home& home) {
    GameObject* panel = makePanel(ui, "settingPanel", {860, 1090});
    GameObject* card = panel->child(0);
    cardText(*card, "title", "Settings", -100, {Theme::titleSize, Theme::text, Theme::fontBold});
    // Both callbacks drop the new state they are passed, so Home has to find it itself, for
    // instance through the toggle stored here. That pointer is set only after switchRow returns.
    // No starting state is set here.
    home.music = switchRow(*card, "music", "Music", -240, [&home](bool) { home.musicFunction(); });
    home.sound = switchRow(*card, "sound", "Sound effects", -370, [&home](bool) { home.soundFunction(); });
    addColourBlindAidRow(*card, -500);
    cardText(*card, "tracksTitle", "Music track", -650, {Theme::smallSize, Theme::textMuted});
    GameObject* tracks = makeElement(*card, "musicListTransform", RectLayout::fixed({760, 130}, {0.5f, 1}));
    tracks->localPosition = {0, -770, 0};
    // i is captured by value, as each action outlives its turn of the loop. Labels count from 1
    // and tracks from 0, so the button marked 3 calls musicSelection(2).
    for (int i = 0; i < kTracks; ++i) {
        GameObject* entry = makeButton(
            *tracks, "musicSelection" + std::to_string(i), std::to_string(i + 1),
            [&home, i] { home.musicSelection(i); }, RectLayout::fixed({200, 120}, {0.5f, 0.5f}), false);
        // i - 1 centres exactly three buttons, at -250, 0 and 250; another kTracks needs another
        // offset.
        entry->localPosition = {(i - 1) * 250.0f, 0, 0};
        entry->image->colour = Colour::white();
        entry->outline = Outline{Theme::track, 3};
    }
    home.musicListTransform = tracks;
    GameObject* close = makeButton(
        *card, "closeSettingPanel", "Done", [&home] { home.closeSettingPanel(); },
        RectLayout::fixed({420, Theme::buttonHeight}, {0.5f, 0}));
    close->localPosition = {0, 110, 0};
    home.settingPanel = panel;
}

void buildTutorialPanel(GameObject& ui, Home& home) {
    GameObject* panel = makePanel(ui, "tutorialPanel", {920, 1360});
    GameObject* card = panel->child(0);
    cardText(*card, "title", "How to play", -100, {Theme::titleSize, Theme::text, Theme::fontBold});
    GameObject* screen =
        makeImage(*card, "screen", RectLayout::fixed({820, 960}), Theme::track, ImageShape::Rounded, 20);
    screen->rawImage.emplace();
    screen->localPosition = {0, 20, 0};
    // The behaviour sits on the panel itself, not on the card, because "How to play" finds it with
    // getBehaviour on home.tutorialPanel.
    auto& video = panel->addBehaviour<VideoTutorial>();
    video.screen = &*screen->rawImage;
    GameObject* close = makeButton(
        *card, "closeTutorialPanel", "Got it", [&video] { video.closeTutorialPanel(); },
        RectLayout::fixed({420, Theme::buttonHeight}, {0.5f, 0}));
    close->localPosition = {0, 110, 0};
    home.tutorialPanel = panel;
}

void buildExitPanel(GameObject& ui, Home& home) {
    GameObject* panel = makePanel(ui, "exitPanel", {860, 520});
    GameObject* card = panel->child(0);
    cardText(*card, "question", "Leave Tessera?", -110, {Theme::titleSize * 0.8f, Theme::text, Theme::fontBold});
    GameObject* yes = makeButton(
        *card, "yes", "Quit", [&home] { home.yes(); }, RectLayout::fixed({340, Theme::buttonHeight}, {0.5f, 0}));
    yes->localPosition = {190, 120, 0};
    GameObject* no = makeButton(
        *card, "no", "Stay", [&home] { home.no(); }, RectLayout::fixed({340, Theme::buttonHeight}, {0.5f, 0}), false);
    no->localPosition = {-190, 120, 0};
    home.exitPanel = panel;
}

} // namespace

void buildHomeScene(Engine& engine) {
    engine.view().background = Theme::background;
    GameObject* camera = engine.createObject("Main Camera");
    auto& home = camera->addBehaviour<Home>();
    camera->addBehaviour<Sharing>();
    // The function is handed over, not called: this line creates no music player.
    home.musicPrefab = createMusicPlayer;

    GameObject* ui = makeCanvas(engine, "Canvas");
    buildBackground(*ui);
    buildTitle(*ui, home);
    buildButtons(*ui, home);
    buildSettingPanel(*ui, home);
    buildTutorialPanel(*ui, home);
    buildRewardButton(*ui, home);
    buildRewardPanel(*ui, home); // under the exit question, which the back key may show over it
    buildExitPanel(*ui, home);
}

} // namespace tessera
