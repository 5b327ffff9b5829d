/*
 * Drives an image's alpha, fill and position from a state machine read from JSON. An integer
 * parameter starts the Tap state from any state, its keys are sampled as time advances, and its
 * end leads back to Idle. The test then adds a canvas group and replays Tap to see where alpha
 * goes.
 */
#include <gtest/gtest.h>

#include "engine/anim/StateAnimator.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIAnimProperties.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

TEST(UIAnimatorTest, NamedStatesWithClipLengthsAndAnIntegerParameterDriveUIProperties) {
    testsupport::Harness h;
    // The tracks name their targets by string, so these names are registered before any clip
    // plays.
    RegisterUIAnimProperties();
    Canvas* c = uitest::MakeCanvas();
    Image* hand = uitest::MakeImage(c->transform(), "Hand", {80, 80});
    hand->type = Image::Type::Filled;
    auto data = StateMachineData::FromJson(json::parse(R"({
      "defaultState": "Idle",
      "parameters": [ { "name": "StateIndex", "type": "int", "default": 0 } ],
      "states": [
        { "name": "Idle", "length": 1, "loop": true },
        { "name": "Tap", "length": 0.5, "loop": false, "next": "Idle",
          "tracks": [ { "path": "", "property": "alpha", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] },
                      { "path": "", "property": "fill", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] },
                      { "path": "", "property": "anchoredPosition",
                        "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [100, 50] } ] } ] }
      ],
      "transitions": [ { "from": "*", "to": "Tap", "param": "StateIndex", "equals": 1 } ] })"),
                                         "test");
    ASSERT_NE(data, nullptr);
    auto* anim = hand->gameObject()->AddComponent<StateAnimator>();
    anim->SetController(data);
    EXPECT_FLOAT_EQ(anim->GetStateLength("Tap"), 0.5f);
    anim->SetInteger("StateIndex", 1);
    h.Step();
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, Mathf::NameHash("Tap"));
    // Cleared once Tap has begun; left at 1, the transition from any state would still match after
    // Tap ends.
    anim->SetInteger("StateIndex", 0);
    anim->Advance(0.25f);
    // A quarter second into the half-second clip is halfway, so alpha and fill are near 0.5 and x
    // near 50. The tolerances leave room for time already spent in the step above.
    EXPECT_NEAR(hand->color.a, 0.5f, 0.06f);
    EXPECT_NEAR(hand->fillAmount(), 0.5f, 0.06f);
    auto* rt = hand->rectTransform();
    EXPECT_NEAR(rt->anchoredPosition().x, 50.0f, 6.0f);
    // Idle has no tracks, so nothing overwrites the fill of 1 from Tap's last key.
    anim->Advance(0.5f);  // past the end: back to Idle with the last pose
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, Mathf::NameHash("Idle"));
    EXPECT_FLOAT_EQ(hand->fillAmount(), 1.0f);
    // With a canvas group on the object, alpha keys go to the group.
    auto* group = hand->gameObject()->AddComponent<CanvasGroup>();
    anim->Play("Tap", -1, 0.0f);
    // Advancing by zero applies the keys at time 0 without moving past them.
    anim->Advance(0.0f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4f);
}
