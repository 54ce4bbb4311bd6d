// The rewards' part of the dump: the stored tool counts on every scene, the daily streak
// on "Home".
#include "navigation/home.h"
#include "rewards/daily_reward.h"
#include "scenes/scene_dump.h"
#include "state/store_keys.h"

namespace tessera {

void dumpStoredCounts(Engine& engine, JsonObject& out) {
    out.field("hints", jsonNumber(keys::numberofHint.read(engine.prefs())))
        .field("buckets", jsonNumber(keys::numberofBucketPaint.read(engine.prefs())));
}

void dumpHomeFields(Engine& engine, JsonObject& out) {
    const Preferences& prefs = engine.prefs();
    const GameObject* camera = engine.find("Main Camera");
    const Home* home = camera ? camera->getBehaviour<Home>() : nullptr;
    out.field("rewardDay", prefs.hasKey(keys::RewardDay.name) ? jsonNumber(keys::RewardDay.read(prefs)) : "null")
        .field("claimable", jsonNumber(claimableDay(prefs, engine.services().clock->now())))
        .field("rewardPanelOpen", jsonBool(home && home->rewardpanel && home->rewardpanel->activeSelf()));
}

} // namespace tessera
