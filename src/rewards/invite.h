#pragma once
// The invite reward of the colouring screen: the invite button opens the share sheet with
// the app's invitation, and a share reported as done grants 4 hints and 2 paint buckets
// once a calendar day. While claimed, a countdown shows the time left until 24 hours
// after the claim.
#include "base/date_time.h"
#include "base/texture.h"
#include "engine/components.h"
#include "engine/game_object.h"

#include <string>

namespace tessera {

class GameManager;

class Invite : public Behaviour {
public:
    // --- set where the screen is laid out
    TextureRef icon;                    // the picture every invitation shares
    GameObject* timerHolder = nullptr;  // the countdown, shown only while claimed
    Text* inviteHolderText = nullptr;
    GameObject* inviteBtn = nullptr;
    GameManager* gameManager = nullptr; // looked up when the screen is created

    std::string prefLasRewardTime = "lastRewardTime";
    LocalDateTime nextRewardTime;       // 24 hours after the claim
    LocalDateTime currentRewardTime;    // the last status check

    void awake() override;
    void update(float dt) override; // the status check, every frame
    void onDestroy() override;      // a share that ends after the screen has gone grants nothing

    void RewardStatus();
    void RewardOnInvite(const TextureRef& texture); // the invite button; the picture is not used
    void InviteFriend(const TextureRef& texture);   // the picture is not used: `icon` is shared
    void ClaimReward();                             // run by the next completed share

private:
    LocalDateTime now() const;
    void setButtonEnabled(bool enabled);
};

} // namespace tessera
