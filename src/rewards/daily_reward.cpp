/*
 * Works out from the stored streak and claim date which day can be claimed, draws the row to
 * match, and pays the grant when that day's button is pressed. claimableDay only reads the store,
 * while CurrentDay also resets a broken streak in it. refresh has to run before GetReward, because
 * it enables the button and sets the K that a claim relies on. A claim then stores today's date,
 * which leaves no day claimable until the date moves on.
 */
#include "rewards/daily_reward.h"

#include "engine/engine.h"
#include "rewards/stored_time.h"
#include "state/store_keys.h"

namespace tessera {

namespace {

constexpr std::int32_t kDays = 7;

// Parts sit under the button's first child; the helpers below skip one that comes back null.
GameObject* content(GameObject& button, int index) {
    GameObject* holder = button.child(0);
    return holder ? holder->child(index) : nullptr;
}

void showPart(GameObject& button, int index, bool shown) {
    if (GameObject* part = content(button, index)) part->setActive(shown);
}

void setOutline(GameObject& button, int index, Colour colour) {
    GameObject* part = content(button, index);
    if (part && part->outline) part->outline->colour = colour;
}

void setLook(GameObject& button, const SpriteRef& sprite, Colour outline) {
    if (button.image) button.image->sprite = sprite;
    setOutline(button, 0, outline);
    setOutline(button, 1, outline);
}

void setClickable(GameObject& button, bool clickable) {
    if (button.button) button.button->interactable = clickable;
}

std::int32_t storedDays(const Preferences& prefs) {
    const std::int32_t days = keys::RewardDay.read(prefs);
    return days >= 0 && days < kDays ? days : 0;
}

// The fallback of yesterday makes the gap 1 on a fresh store, so the first day can be claimed at
// once. Dropping the time of day makes a claim at 23:50 one day old at 00:10.
LocalDateTime lastClaim(const Preferences& prefs, LocalDateTime now) {
    return readStoredTime(prefs, textKeys::NextRewardDay, now.date().addDays(-1)).date();
}

// Whole calendar days from the last claim to today; both are midnights.
std::int64_t daysSinceClaim(const Preferences& prefs, LocalDateTime now) {
    return (now.date() - lastClaim(prefs, now)) / LocalDateTime::kDay;
}

} // namespace

// With 3 days stored, a last claim yesterday gives 3, one today or in the future gives -1, and one
// two days ago gives 0.
std::int32_t claimableDay(const Preferences& prefs, LocalDateTime now) {
    const std::int64_t days = daysSinceClaim(prefs, now);
    if (days == 1) return storedDays(prefs);
    return days < 1 ? -1 : 0;
}

LocalDateTime dailyReward::now() const { return engine().services().clock->now(); }

std::int32_t dailyReward::NoOfDays() const { return storedDays(engine().prefs()); }

void dailyReward::setNoOfDays(std::int32_t days) { keys::RewardDay.write(engine().prefs(), days <= 6 ? days : 0); }

LocalDateTime dailyReward::NextRewardDay() const { return lastClaim(engine().prefs(), now()); }

void dailyReward::setNextRewardDay() { writeStoredTime(engine().prefs(), textKeys::NextRewardDay, now().date()); }

std::int32_t dailyReward::CurrentDay() {
    const std::int64_t days = daysSinceClaim(engine().prefs(), now());
    if (days == 1) return NoOfDays();
    if (days < 1) return -1; // claimed today, or the device date went back
    setNoOfDays(0);          // the streak is broken: written at once, claim or not
    return NoOfDays();
}

GameObject* dailyReward::dayButton(int index) const { return rewardBtns ? rewardBtns->child(index) : nullptr; }

void dailyReward::markClaimed(GameObject& button) const {
    showPart(button, 1, false);
    showPart(button, 2, true);
    setLook(button, PreviousDaySprite, color1);
}

// A day past the streak keeps the look it last had; only its two marks are switched.
void dailyReward::refresh() {
    // Called before the loop because it may reset the streak that NoOfDays reads there.
    const std::int32_t index = CurrentDay();
    for (int i = 0; rewardBtns && i < rewardBtns->childCount(); ++i) {
        GameObject& button = *dayButton(i);
        setClickable(button, false);
        if (i < NoOfDays()) {
            markClaimed(button);
        } else {
            showPart(button, 1, true);
            showPart(button, 2, false);
        }
    }
    // The loop has already drawn this day as unclaimed, since its index equals NoOfDays; only its
    // look and click are added.
    GameObject* today = index >= 0 ? dayButton(index) : nullptr;
    if (!today) return;
    setClickable(*today, true);
    setLook(*today, currentDaySprite, color);
    K = index;
}

void dailyReward::GetReward() {
    GameObject* pressed = engine().focused();
    // Only a day button of this row can claim, and only while it is the claimable one.
    if (!pressed || pressed->parent() != rewardBtns || !pressed->button || !pressed->button->interactable) return;
    // Turned off before anything is granted, so a second press fails the test above.
    setClickable(*pressed, false);
    showPart(*pressed, 1, false);
    showPart(*pressed, 2, true);
    if (GameObject* today = dayButton(K)) setLook(*today, PreviousDaySprite, color1);
    // Claiming the seventh day passes 6 + 1 = 7, which is stored as 0.
    setNoOfDays(NoOfDays() + 1);
    setNextRewardDay();

    // A button laid out without its grant gives the unset one: 5 hints.
    const RewardInfo unset;
    const RewardInfo* info = pressed->getBehaviour<RewardInfo>();
    if (!info) info = &unset;
    const StoreKey& key = info->rewardType == RewardType::Hints ? keys::numberofHint : keys::numberofBucketPaint;
    // Adds to the current count: 3 hints and a grant of 5 are stored as 8.
    key.write(engine().prefs(), key.read(engine().prefs()) + info->amount);
}

void RewardDot::update(float) {
    // Asked again on each update, so the dot follows a claim or a change of date without resetting
    // the streak.
    if (dot) dot->setActive(claimableDay(engine().prefs(), engine().services().clock->now()) >= 0);
}

} // namespace tessera
