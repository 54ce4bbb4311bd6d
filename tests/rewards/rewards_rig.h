/*
 * Drives the daily reward panel on the loaded home scene: the helpers look the live objects up
 * afresh on each call, and clicks go through the headless engine. A test sets the clock, opens the
 * panel, claims a day and closes the panel, with time run after opening and closing before the
 * next step. The localTime helper also serves the invite tests.
 */
#pragma once
// The home screen from its real layout with a clock the test sets and moves.
#include "navigation/home.h"
#include "platform/doubles.h"
#include "rewards/daily_reward.h"
#include "scenes/scenes.h"
#include "support/headless.h"

#include <gtest/gtest.h>

namespace tessera::testing {

inline LocalDateTime localTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return LocalDateTime::fromCivil({y, mo, d, h, mi, s, ms});
}

struct HomeRewardRig {
    // Declared before headless, which keeps a pointer to it and to the analytics.
    ScriptedClock clock{localTime(2026, 12, 24, 10)};
    RecordingAnalytics analytics;
    Headless headless{HeadlessOptions{.services = {.analytics = &analytics, .clock = &clock}}};
    Engine& engine = headless.engine();

    HomeRewardRig() {
        // The scenes must be registered before one can be loaded by name.
        registerScenes(engine);
        engine.loadScene("Home");
        headless.seconds(0.1f);
    }

    Home& home() const { return *engine.find("Main Camera")->getBehaviour<Home>(); }
    dailyReward& reward() const { return *home().rewardpanel->getBehaviour<dailyReward>(); }
    GameObject& day(int index) const { return *reward().rewardBtns->child(index); }
    bool clickable(int index) const { return day(index).button->interactable; }
    // The child positions follow the layout, so reordering a day's children breaks this and
    // grantShown. activeSelf reads the object's own switch, whether or not the panel is open.
    bool markedClaimed(int index) const { return day(index).child(0)->child(2)->activeSelf(); }
    bool grantShown(int index) const { return day(index).child(0)->child(1)->activeSelf(); }
    int clickableCount() const {
        int n = 0;
        for (int i = 0; i < reward().rewardBtns->childCount(); ++i) n += clickable(i);
        return n;
    }

    void open() {
        ASSERT_TRUE(headless.click("OpenRewardPanel"));
        headless.seconds(0.4f);
    }
    void close() {
        ASSERT_TRUE(headless.click("closeRewardPanel"));
        headless.seconds(0.3f);
    }
    // The click's result is ignored, so a test may also try a day that cannot be claimed.
    void claim(int index) { headless.click(day(index)); }
    // Opens the panel on that day, claims the day it offers and closes it again.
    void claimOn(LocalDateTime when) {
        clock.set(when);
        open();
        claim(reward().K);
        close();
    }
    int stored(const char* key, int fallback) const { return engine.prefs().getInt(key, fallback); }
};

} // namespace tessera::testing
