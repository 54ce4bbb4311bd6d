/*
 * Shows messages on a toast and counts frames until its opacity group hides them again. Show sets
 * the text and opacity at once and leaves a hide for later, and a newer message does not cancel a
 * hide that is already due. The toast registers itself in a static pointer when it is created and
 * clears it when it is destroyed.
 */
#include "presentation/toast.h"
#include "presentation_rig.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Eighths of a second add up exactly to the delays.
constexpr float kDt = 0.125f;

class ToastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Toast::current = nullptr;
        openEmptyScene(headless.engine());
        object = headless.engine().createObject("toast");
        object->opacityGroup.emplace();
        object->addChild("background");
        object->child(0)->addChild("label")->text.emplace();
        // Added last, because the toast looks for its label while it is being added, and the
        // children must exist by then.
        toast = &object->addBehaviour<Toast>();
    }

    // Anything short of full opacity counts as hidden.
    bool shown() const { return object->opacityGroup->alpha == 1.0f; }
    const std::string& label() const { return object->child(0)->child(0)->text->text; }

    Headless headless;
    GameObject* object = nullptr;
    Toast* toast = nullptr;
};

TEST_F(ToastTest, ACreatedToastIsCurrentHiddenAndKnowsItsLabel) {
    EXPECT_EQ(Toast::current, toast);
    EXPECT_FALSE(shown());
    EXPECT_EQ(toast->toast_Text, &*object->child(0)->child(0)->text);
}

TEST_F(ToastTest, AMessageShowsAtOnceAndHidesAfterItsDelay) {
    toast->Show("Already colored ", 1.5f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(label(), "Already colored ");
    // 1.5 / 0.125 = 12 frames: still shown after 11, hidden by the twelfth.
    for (int i = 0; i < 11; ++i)
        headless.frame(kDt);
    EXPECT_TRUE(shown());
    headless.frame(kDt);
    EXPECT_FALSE(shown());
}

TEST_F(ToastTest, TheFirstMessagesHideEndsASecondOneShownASecondLater) {
    toast->Show("first", 1.5f);
    // Eight frames are one second, so the first hide is 0.5 s or four frames away. The second text
    // is seen after three of them and is gone on the fourth.
    for (int i = 0; i < 8; ++i)
        headless.frame(kDt);
    toast->Show("Saved to Gallery ", 1.5f);
    EXPECT_EQ(label(), "Saved to Gallery ");
    int framesShown = 0;
    // Two seconds also cover the second message's own delay, so its late hide must not bring the
    // toast back.
    for (int i = 0; i < 16; ++i) {
        headless.frame(kDt);
        if (shown()) ++framesShown;
    }
    EXPECT_EQ(framesShown, 3) << "0.5 s: the second text shows until the first hide is due";
    EXPECT_FALSE(shown());
}

TEST_F(ToastTest, AToastLaidOutWithoutAnOpacityGroupStillHides) {
    GameObject* bare = headless.engine().createObject("bare toast");
    Toast& plain = bare->addBehaviour<Toast>();
    EXPECT_EQ(plain.toast_Text, nullptr);
    plain.Show("no label", 0.25f);
    // The object was built without a group, so the toast must have added one before this read.
    EXPECT_EQ(bare->opacityGroup->alpha, 1.0f);
    headless.frame(kDt);
    headless.frame(kDt);
    EXPECT_EQ(bare->opacityGroup->alpha, 0.0f);
}

TEST_F(ToastTest, ADestroyedToastIsNoLongerCurrent) {
    headless.engine().destroy(object);
    headless.frame();
    EXPECT_EQ(Toast::current, nullptr);
}

} // namespace
} // namespace tessera
