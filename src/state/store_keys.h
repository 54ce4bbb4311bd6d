#pragma once
// Every integer the game keeps in the preference store, with the default a key reads as
// until it is first written: the one list of what is stored between runs.
#include "engine/preferences.h"

#include <cstdint>

namespace tessera {

struct StoreKey {
    const char* name;
    std::int32_t fallback;

    std::int32_t read(const Preferences& prefs) const { return prefs.getInt(name, fallback); }
    void write(Preferences& prefs, std::int32_t value) const { prefs.setInt(name, value); }
};

namespace keys {
inline constexpr StoreKey IsUserLearning{"IsUserLearning", 0};          // the tutorial was shown
inline constexpr StoreKey numberofHint{"numberofHint", 10};             // stored hint count
inline constexpr StoreKey numberofBucketPaint{"numberofBucketPaint", 10}; // stored paint-bucket count
inline constexpr StoreKey ColoredButton{"ColoredButton", 0};            // colours completed, all pictures
inline constexpr StoreKey numberofColorButtonCompleted{"numberofColorButtonCompleted", 0}; // decides the award
inline constexpr StoreKey RewardDay{"RewardDay", 0};                    // days of the daily-reward streak
inline constexpr StoreKey InviteStatus{"InviteStatus", 0};              // today's invite reward claimed
inline constexpr StoreKey RewardDate{"RewardDate", 0};                  // day of the month of that claim
inline constexpr StoreKey IsMusicOn{"IsMusicOn", 1};
inline constexpr StoreKey IsSoundOn{"IsSoundOn", 1};
inline constexpr StoreKey musicIdentifier{"musicIdentifier", 0};        // the chosen track, Music/<n>
inline constexpr StoreKey remindLater{"remindLater", 0};                // the rating question was answered yes
inline constexpr StoreKey counter{"counter", 0};                        // file number of the next camera picture
inline constexpr StoreKey colourBlindAid{"colourBlindAid", 0};          // symbols beside the numbers, outlined cells

inline constexpr StoreKey all[] = {IsUserLearning, numberofHint, numberofBucketPaint, ColoredButton,
                                   numberofColorButtonCompleted, RewardDay, InviteStatus, RewardDate,
                                   IsMusicOn, IsSoundOn, musicIdentifier, remindLater, counter, colourBlindAid};
} // namespace keys

// The texts the game keeps: local dates and times, written as "2026-12-24T22:00:00".
namespace textKeys {
inline constexpr const char* NextRewardDay = "NextRewardDay";   // midnight of the last daily-reward claim
inline constexpr const char* lastRewardTime = "lastRewardTime"; // the invite claim, or the last check before one
} // namespace textKeys

} // namespace tessera
