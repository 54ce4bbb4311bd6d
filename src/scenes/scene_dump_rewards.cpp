// The rewards' part of the dump: the stored tool counts on every scene, the daily streak
// on "Home", the invite where the screen has one.
#include "navigation/home.h"
#include "rewards/daily_reward.h"
#include "rewards/invite.h"
#include "scenes/scene_dump.h"
#include "state/store_keys.h"

namespace tessera {

// The stored counts are written before the camera is looked up, so they appear even on a scene
// without an Invite.
void dumpRewardFields(Engine& engine, JsonObject& out) {
    out.field("hints", jsonNumber(keys::numberofHint.read(engine.prefs())))
        .field("buckets", jsonNumber(keys::numberofBucketPaint.read(engine.prefs())));
    const GameObject* camera = engine.find("Main Camera");
    const Invite* invite = camera ? camera->getBehaviour<Invite>() : nullptr;
    if (!invite) return;
    // Asks activeInHierarchy, so a hidden parent also means no countdown; the text is then
    // reported as empty, even if the label still holds an old one.
    const bool counting = invite->timerHolder && invite->timerHolder->activeInHierarchy() && invite->inviteHolderText;
    out.field("inviteStatus", jsonNumber(keys::InviteStatus.read(engine.prefs())))
        .field("inviteEnabled", jsonBool(invite->inviteBtn && invite->inviteBtn->button &&
                                         invite->inviteBtn->button->interactable))
        .field("countdown", jsonString(counting ? invite->inviteHolderText->text : ""));
}

void dumpHomeFields(Engine& engine, JsonObject& out) {
    const Preferences& prefs = engine.prefs();
    const GameObject* camera = engine.find("Main Camera");
    const Home* home = camera ? camera->getBehaviour<Home>() : nullptr;
    // null tells a reward day that was never stored from a stored 0. The claimable day is worked
    // out from the clock service, so it follows whatever time that clock gives.
    out.field("rewardDay", prefs.hasKey(keys::RewardDay.name) ? jsonNumber(keys::RewardDay.read(prefs)) : "null")
        .field("claimable", jsonNumber(claimableDay(prefs, engine.services().clock->now())))
        .field("rewardPanelOpen", jsonBool(home && home->rewardpanel && home->rewardpanel->activeSelf()))
        .field("colourBlindAid", jsonBool(keys::colourBlindAid.read(prefs) != 0));
}

} // namespace tessera
