#pragma once
// The daily reward: a row of seven day buttons, one claim a calendar day. Claims on
// consecutive days walk along the row, a gap of two days or more starts it again at day 1,
// and after the seventh the row starts over. The streak is two stored values, "RewardDay"
// (days claimed, 0..6) and "NextRewardDay" (the date of the last claim).
#include "base/colour.h"
#include "base/date_time.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/sprite.h"

#include <cstdint>

namespace tessera {

enum class RewardType : std::int32_t { Hints = 0, PaintBuckets = 1 };

// What one day button grants; set where the panel is laid out.
class RewardInfo : public Behaviour {
public:
    RewardInfo() = default;
    RewardInfo(RewardType type, std::int32_t count) : rewardType(type), amount(count) {}
    RewardType rewardType = RewardType::Hints;
    std::int32_t amount = 5;
};

// The claimable day without touching the store: the index of the day that can be claimed
// now, or -1; a broken streak gives 0. The home screen's dot and the dump read it.
std::int32_t claimableDay(const Preferences& prefs, LocalDateTime now);

// The panel's controller. Day button layout: the button (its image switched between the
// sprites) and as first child a content element with [0] an outlined element, [1] an
// outlined element shown while the day is not claimed, [2] the claimed mark.
class dailyReward : public Behaviour {
public:
    // --- set where the panel is laid out
    GameObject* rewardBtns = nullptr; // children: the day buttons, day 1 first
    SpriteRef PreviousDaySprite;      // a claimed day
    SpriteRef nextDaySprite;          // days to come (their laid-out image; nothing assigns it)
    SpriteRef currentDaySprite;       // the day that can be claimed now
    std::int32_t K = 0;               // index of the claimable day button
    GameObject* close = nullptr;
    Colour color{1, 1, 1, 1};         // outlines of the claimable day
    Colour color1{1, 1, 1, 1};        // outlines of a claimed day

    // "RewardDay": days claimed in the streak. A write above 6 stores 0; a stored value
    // outside 0..6 (a damaged store) reads as 0.
    std::int32_t NoOfDays() const;
    void setNoOfDays(std::int32_t days);
    // "NextRewardDay": the date of the last claim; unset, it is yesterday. A write stores today.
    LocalDateTime NextRewardDay() const;
    void setNextRewardDay();

    std::int32_t CurrentDay(); // the claimable day's index or -1; a broken streak is reset here
    void refresh();            // draws the row; runs whenever the panel comes on show
    void GetReward();          // the day buttons' action, on the pressed button

    void onShown() override { refresh(); }

private:
    LocalDateTime now() const;
    GameObject* dayButton(int index) const;
    void markClaimed(GameObject& button) const;
};

// The home screen's reward button: its dot shows while a day can be claimed.
class RewardDot : public Behaviour {
public:
    GameObject* dot = nullptr;
    void update(float dt) override;
};

} // namespace tessera
