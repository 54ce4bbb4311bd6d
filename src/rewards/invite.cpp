#include "rewards/invite.h"

#include "colouring/game_manager.h"
#include "engine/engine.h"
#include "rewards/stored_time.h"
#include "sharing/sharing.h"
#include "state/store_keys.h"

namespace tessera {

namespace {

constexpr int kInviteHints = 4;
constexpr int kInviteBuckets = 2;

} // namespace

LocalDateTime Invite::now() const { return engine().services().clock->now(); }

void Invite::awake() {
    if (!gameManager)
        if (GameObject* camera = engine().find("Main Camera")) gameManager = camera->getBehaviour<GameManager>();
    const LocalDateTime start = now();
    nextRewardTime = readStoredTime(engine().prefs(), prefLasRewardTime, start.addDays(-2)).addDays(1);
    currentRewardTime = start;
}

void Invite::update(float) { RewardStatus(); }

void Invite::onDestroy() { Sharing::AppShared.removeOwner(this); }

void Invite::setButtonEnabled(bool enabled) {
    if (inviteBtn && inviteBtn->button) inviteBtn->button->interactable = enabled;
}

// While available this rewrites the stored time every frame: the store keeps it in memory
// and writes its file at most once a second.
void Invite::RewardStatus() {
    Preferences& prefs = engine().prefs();
    const std::int32_t status = keys::InviteStatus.read(prefs);
    if (status == 1) {
        if (timerHolder) timerHolder->setActive(true);
        currentRewardTime = now();
        // The claim lasts the calendar day, not 24 hours; the button stays as it is.
        if (keys::RewardDate.read(prefs) != currentRewardTime.dayOfMonth()) {
            keys::InviteStatus.write(prefs, 0);
            RewardStatus();
            return;
        }
        setButtonEnabled(false);
        if (currentRewardTime < nextRewardTime) {
            currentRewardTime = now();
            if (inviteHolderText) inviteHolderText->text = countdownText(nextRewardTime - currentRewardTime);
        } else {
            setButtonEnabled(true);
        }
    } else if (status == 0) {
        if (timerHolder) timerHolder->setActive(false);
        const LocalDateTime time = now();
        writeStoredTime(prefs, prefLasRewardTime, time);
        nextRewardTime = time.addDays(1);
    }
}

void Invite::RewardOnInvite(const TextureRef& texture) {
    engine().services().analytics->designEvent("InviteFriendEvent", 0.0f);
    if (keys::InviteStatus.read(engine().prefs()) != 0) {
        RewardStatus();
        return;
    }
    // Registered before the sheet opens: a sheet that answers at once must find it there.
    Sharing::AppShared.set([this] { ClaimReward(); }, this);
    InviteFriend(texture);
}

void Invite::InviteFriend(const TextureRef&) {
    if (Sharing::sharing) Sharing::sharing->ShareScreenshotWithText(icon, false);
}

void Invite::ClaimReward() {
    if (!gameManager) return; // nothing to grant through: the claim stays for another day
    gameManager->Reward(0, kInviteHints);
    gameManager->Reward(1, kInviteBuckets);
    Preferences& prefs = engine().prefs();
    keys::InviteStatus.write(prefs, 1);
    setButtonEnabled(false);
    const LocalDateTime time = now();
    writeStoredTime(prefs, prefLasRewardTime, time);
    nextRewardTime = time.addDays(1);
    keys::RewardDate.write(prefs, time.dayOfMonth());
}

} // namespace tessera
