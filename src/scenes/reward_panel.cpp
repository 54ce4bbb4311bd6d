/*
 * Draws the day cards' sprites in code, builds seven day buttons and wires them to the dailyReward
 * behaviour on the panel, which receives the row, the sprites, two colours and the close button
 * through its fields. Each button carries its grant as a RewardInfo, while its listener calls the
 * same GetReward without saying which day was pressed. DayRowLayout sets the positions of the
 * buttons and the size of the card on every update. The finished panel is stored in Home, which
 * the open and close buttons call and which must outlive them.
 */
#include "scenes/reward_panel.h"

#include "navigation/home.h"
#include "rewards/daily_reward.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera {

namespace {

// What one day pays. The place in kGrants is the day counted from zero, so entry 0 is labelled
// "Day 1".
struct DayGrant {
    RewardType type;
    int amount;
};

// Each day gives more than the one before it in its kind, and the seventh the most: a
// streak is worth keeping.
constexpr std::array<DayGrant, 7> kGrants{{{RewardType::Hints, 5},
                                           {RewardType::PaintBuckets, 3},
                                           {RewardType::Hints, 8},
                                           {RewardType::PaintBuckets, 5},
                                           {RewardType::Hints, 12},
                                           {RewardType::PaintBuckets, 8},
                                           {RewardType::PaintBuckets, 15}}};

constexpr Vec2 kDaySize{200, 250};
constexpr float kDayGap = 24;
constexpr Colour kClaimable{0.95f, 0.6f, 0.2f, 1};  // outlines of the day to claim
constexpr Colour kClaimed{0.36f, 0.68f, 0.42f, 1};  // outlines and mark of a claimed day
constexpr Colour kDot{0.9f, 0.3f, 0.3f, 1};
// A second row of days adds 274 (250 for the buttons, 24 for the gap), and the taller card gives
// 260 more.
constexpr float kTwoRowsCardHeight = 1000, kOneRowCardHeight = 740;

// A card of one colour with rounded corners and a soft edge, drawn stretched over a button.
SpriteRef cardSprite(Colour fill, Colour edge) {
    // 100 by 125 has the proportions of kDaySize, so stretching to 200 by 250 doubles both axes
    // and the corners stay round: the radius shows as 28 and the edge as 6. Change one size and
    // the other has to follow.
    constexpr int kW = 100, kH = 125;
    constexpr float kRadius = 14, kEdge = 3;
    TextureRef texture = makeTexture(kW, kH);
    texture->filterMode = FilterMode::Bilinear;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Signed distance to the rounded rectangle's edge, negative inside.
            const float qx = std::abs(x + 0.5f - kW / 2.0f) - (kW / 2.0f - kRadius);
            const float qy = std::abs(y + 0.5f - kH / 2.0f) - (kH / 2.0f - kRadius);
            // The first term counts outside the inner box, the second inside it. At x 0, y 62
            // (middle of the left side) qx is 13.5 and qy -48.5, so the distance is 13.5 - 14 =
            // -0.5, just inside. At the corner pixel 0, 0 both are 13.5, giving 19.1 - 14 = 5.1,
            // well outside.
            const float distance = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                   std::min(std::max(qx, qy), 0.0f) - kRadius;
            // Pixels outside the shape take the edge colour too, so filtering along the rim blends
            // with that colour and not with the fill.
            Colour c = -distance < kEdge ? edge : fill;
            // Fades over one pixel: a distance of -0.5 keeps the full alpha, 0 gives half and 0.5
            // gives none.
            c.a *= std::clamp(0.5f - distance, 0.0f, 1.0f);
            texture->setPixel(x, y, c);
        }
    texture->apply();
    return makeSprite(texture);
}

// [0] the day's name, [1] its grant (shown until claimed), [2] the claimed mark.
void buildDayContent(GameObject& button, int day) {
    GameObject* content = makeElement(button, "content", RectLayout::stretch());
    GameObject* name = makeImage(*content, "day", RectLayout::fixed({150, 54}), Colour::white(), ImageShape::Rounded, 27);
    name->localPosition = {0, 78, 0};
    name->outline = Outline{Theme::track, 4};
    // The images laid over the button are taken out of raycasts, so that they don't catch the
    // press meant for it.
    name->image->raycastTarget = false;
    makeText(*name, "label", "Day " + std::to_string(day + 1), RectLayout::stretch(),
             {Theme::smallSize * 0.85f, Theme::text, Theme::fontBold});

    // Indexed without a check: day must be 0 to 6.
    const DayGrant grant = kGrants[day];
    GameObject* gift = makeImage(*content, "grant", RectLayout::fixed({136, 136}), Colour::white(), ImageShape::Circle);
    gift->localPosition = {0, -34, 0};
    gift->outline = Outline{Theme::track, 4};
    gift->image->raycastTarget = false;
    // Whatever is not Hints gets the tint icon, so a third kind of reward needs a case of its own
    // here.
    const char32_t icon = grant.type == RewardType::Hints ? Icon::lightbulb : Icon::tint;
    GameObject* mark = makeText(*gift, "icon", glyph(icon), RectLayout::fixed({120, 60}), {50, Theme::accent, Theme::iconFont});
    mark->localPosition = {0, 22, 0};
    GameObject* amount = makeText(*gift, "amount", "+" + std::to_string(grant.amount), RectLayout::fixed({120, 50}),
                                  {Theme::smallSize, Theme::text, Theme::fontBold});
    amount->localPosition = {0, -30, 0};

    GameObject* claimed = makeImage(*content, "claimed", RectLayout::fixed({120, 120}), kClaimed, ImageShape::Circle);
    claimed->localPosition = {0, -34, 0};
    claimed->image->raycastTarget = false;
    makeText(*claimed, "check", glyph(Icon::check), RectLayout::stretch(), {56, Theme::textOnAccent, Theme::iconFont});
    // Hidden from the start, since it sits on the same centre as the grant and would cover most of
    // it.
    claimed->setActive(false);
}

// Seven in a row where the canvas is wide enough, else four over three; the card follows.
class DayRowLayout final : public Behaviour {
public:
    // Both are set by buildRewardPanel after the behaviour is added; update does nothing while
    // either is null.
    GameObject* card = nullptr;
    GameObject* row = nullptr;

    void update(float) override {
        if (!card || !row) return;
        const int count = row->childCount();
        // For seven days: 7 * 200 + 6 * 24 = 1544, plus a margin inside the card on each side. The
        // canvas must offer two margins more, so that the card also keeps clear of the screen's
        // edges.
        const float oneRowWidth = count * kDaySize.x + (count - 1) * kDayGap + 2 * Theme::margin;
        const bool oneRow = engine().view().canvasSize().x >= oneRowWidth + 2 * Theme::margin;
        // Rounded up, so the first line takes the odd button: seven give 4 and 3.
        const int perRow = oneRow ? count : (count + 1) / 2;
        for (int i = 0; i < count; ++i) {
            // inLine is the number of buttons in this button's line, the last line being shorter:
            // min(4, 7 - 4) = 3.
            const int line = i / perRow, inLine = std::min(perRow, count - line * perRow);
            // Centres each line by its own count. Four buttons stand at -336, -112, 112 and 336,
            // three at -224, 0 and 224; the two lines lie at y 137 and -137.
            const float x = (i % perRow - (inLine - 1) * 0.5f) * (kDaySize.x + kDayGap);
            const float y = oneRow ? 0 : (line == 0 ? 0.5f : -0.5f) * (kDaySize.y + kDayGap);
            row->child(i)->localPosition = {x, y, 0};
        }
        const float width = oneRow ? oneRowWidth : perRow * kDaySize.x + (perRow - 1) * kDayGap + 2 * Theme::margin;
        // 860 is the width of the title and the note, so the card never gets narrower than its
        // text, however few buttons the row has.
        card->rect->sizeDelta = {std::max(width, 860.0f), oneRow ? kOneRowCardHeight : kTwoRowsCardHeight};
    }
};

} // namespace

void buildRewardButton(GameObject& ui, Home& home) {
    GameObject* button = makeIconButton(
        ui, "OpenRewardPanel", Icon::gift, [&home] { home.OpenRewardPanel(); },
        RectLayout::fixed({Theme::iconButton, Theme::iconButton}, {0, 1}));
    button->localPosition = {100, -100, 0};
    GameObject* dot = makeImage(*button, "dot", RectLayout::fixed({38, 38}, {1, 1}), kDot, ImageShape::Circle);
    dot->localPosition = {-14, -14, 0};
    dot->outline = Outline{Theme::background, 4};
    dot->image->raycastTarget = false;
    // The behaviour gets the dot by pointer, as the dot is a child of the button it sits on.
    button->addBehaviour<RewardDot>().dot = dot;
}

void buildRewardPanel(GameObject& ui, Home& home) {
    GameObject* panel = makePanel(ui, "rewardpanel", {960, kTwoRowsCardHeight});
    GameObject* card = panel->child(0);
    GameObject* title = makeText(*card, "title", "Daily reward", RectLayout::fixed({860, 100}, {0.5f, 1}),
                                 {Theme::titleSize, Theme::text, Theme::fontBold});
    title->localPosition = {0, -100, 0};
    GameObject* note = makeText(*card, "note", "Come back every day: day 7 gives the most",
                                RectLayout::fixed({860, 70}, {0.5f, 1}), {Theme::smallSize, Theme::textMuted});
    note->localPosition = {0, -180, 0};

    auto& reward = panel->addBehaviour<dailyReward>();
    GameObject* row = makeElement(*card, "rewardBtns", RectLayout::fixed({10, 10}));
    row->localPosition = {0, -20, 0};
    for (int day = 0; day < static_cast<int>(kGrants.size()); ++day) {
        GameObject* button = makeElement(*row, "GetReward" + std::to_string(day + 1), RectLayout::fixed(kDaySize));
        // The image has to exist before the loop further down assigns the sprites through it.
        button->image.emplace();
        button->button.emplace().addListener([&reward] { reward.GetReward(); });
        button->addBehaviour<RewardInfo>(kGrants[day].type, kGrants[day].amount);
        buildDayContent(*button, day);
    }
    reward.rewardBtns = row;
    // Each sprite is drawn once and shared by the buttons that show it. All buttons begin as a day
    // still to come.
    reward.nextDaySprite = cardSprite(Colour::white(), Theme::track);
    reward.currentDaySprite = cardSprite({1, 0.95f, 0.82f, 1}, kClaimable);
    reward.PreviousDaySprite = cardSprite({0.9f, 0.96f, 0.9f, 1}, kClaimed);
    for (int i = 0; i < row->childCount(); ++i) row->child(i)->image->sprite = reward.nextDaySprite;
    // The same colours as the edges of the current and previous day's sprites; change them
    // together.
    reward.color = kClaimable;
    reward.color1 = kClaimed;

    GameObject* close = makeButton(
        *card, "closeRewardPanel", "Close", [&home] { home.closeRewardPanel(); },
        RectLayout::fixed({420, Theme::buttonHeight}, {0.5f, 0}));
    close->localPosition = {0, 110, 0};
    reward.close = close;

    auto& layout = panel->addBehaviour<DayRowLayout>();
    layout.card = card;
    layout.row = row;
    home.rewardpanel = panel;
}

} // namespace tessera
