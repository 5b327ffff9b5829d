/*
 * Runs a small state machine given as JSON and checks the state it reports, the poses it writes to
 * the scene objects and the log. Most tests call Advance with exact times so that poses can be
 * worked out by hand; one steps real frames through the CVStateAnimator wrapper. Setting a
 * parameter or trigger only records it, and the transition follows in the next Advance, whereas
 * Play switches at once. The last test uses the wrapper with no state machine at all.
 */
#include <gtest/gtest.h>

#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "framework/anim/CVStateAnimator.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Idle and Point loop, while Banner runs once and names Idle as its successor. Point has no
// tracks, so entering it changes only the reported state. The transition from "*" applies in
// whatever state the machine is.
const char* kMachine = R"({
  "defaultState": "Idle",
  "parameters": [ { "name": "StateIndex", "type": "int", "default": 0 }, { "name": "Go", "type": "trigger" } ],
  "states": [
    { "name": "Idle", "length": 2, "loop": true,
      "tracks": [ { "path": "Hand", "property": "position",
                    "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [10, 4] }, { "time": 2, "value": [0, 0] } ] } ] },
    { "name": "Banner", "length": 1, "next": "Idle",
      "tracks": [ { "path": "", "property": "scale", "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 2, "curve": "stepped" }, { "time": 1, "value": 1 } ] },
                  { "path": "Hand", "property": "active", "keys": [ { "time": 0, "value": false } ] } ] },
    { "name": "Point", "length": 0.5, "loop": true }
  ],
  "transitions": [ { "from": "*", "to": "Point", "param": "StateIndex", "equals": 2 },
                   { "from": "Point", "to": "Idle", "param": "StateIndex", "equals": 0 },
                   { "from": "Idle", "to": "Banner", "param": "Go" } ]
})";

// Gives each test a fresh root with a child called "Hand", the name the position and active tracks
// use as their path, and a state machine already holding the controller.
struct StateAnimatorTest : ::testing::Test {
    testsupport::Harness h;
    GameObject* root = nullptr;
    GameObject* hand = nullptr;
    StateAnimator* anim = nullptr;
    void SetUp() override {
        root = GameObject::Create("Tutorial");
        hand = GameObject::Create("Hand", root->transform());
        anim = root->AddComponent<StateAnimator>();
        anim->SetController(StateMachineData::FromJson(json::parse(kMachine), "test"));
    }
    // States are reported by the hash of their name, so expected names are hashed the same way.
    uint32_t H(const char* n) { return Mathf::NameHash(n); }
};

}  // namespace

TEST_F(StateAnimatorTest, DefaultStatePlaysAndSamplesTracks) {
    // The default state is current as soon as the controller is set, before any Advance.
    auto info = anim->GetCurrentStateInfo(0);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.nameHash, H("Idle"));
    // Halfway between the keys (0, 0) at 0 s and (10, 4) at 1 s gives (5, 2).
    anim->Advance(0.5f);
    EXPECT_NEAR(hand->transform()->localPosition().x, 5.0f, 1e-4);
    EXPECT_NEAR(hand->transform()->localPosition().y, 2.0f, 1e-4);
    anim->Advance(2.0f);  // 2.5 s into a 2 s loop: wrapped pose, growing normalised time
    EXPECT_NEAR(hand->transform()->localPosition().x, 5.0f, 1e-4);
    EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 1.25f, 1e-5);
}

TEST_F(StateAnimatorTest, OneShotEndsOnceAndFollowsNext) {
    std::vector<std::string> ended;
    auto sub = anim->onStateEnd.Subscribe([&](const std::string& n) { ended.push_back(n); });
    anim->Play("Banner");
    // Play applies the pose at time 0 itself; the hand is hidden without an Advance.
    EXPECT_FALSE(hand->activeSelf());
    anim->Advance(0.6f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.0f);  // stepped: holds until the next key
    // 0.6 + 0.5 = 1.1 s passes Banner's length of 1 s, so this one call reports the end and moves
    // on to Idle. Idle has no scale track, which leaves Banner's last scale in place.
    anim->Advance(0.5f);
    EXPECT_EQ(ended, std::vector<std::string>{"Banner"});
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, H("Idle"));
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1.0f);  // the end pose was applied first
    EXPECT_FLOAT_EQ(anim->GetStateLength("Banner"), 1.0f);
}

TEST_F(StateAnimatorTest, ParametersDriveTransitionsAndTriggersAreConsumed) {
    anim->SetInteger("StateIndex", 2);
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, H("Point"));
    // StateIndex is still 2 here. The result of 0.1 / 0.5 = 0.2 shows that Point began at 0 when
    // it was entered, without the earlier 0.1 s, and was not started again.
    anim->Advance(0.1f);  // "any state" does not re-enter its own target
    EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5);
    anim->SetInteger("StateIndex", 0);
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, H("Idle"));
    anim->SetTrigger("Go");
    anim->Advance(0.1f);
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, H("Banner"));
    // Taking the transition clears the trigger; a flag left set would fire again on the next
    // return to Idle.
    EXPECT_FALSE(anim->GetBool("Go"));
}

TEST_F(StateAnimatorTest, UnknownStateIsLoggedOnceAndChangesNothing) {
    anim->Advance(0.3f);
    anim->Play("Nope");
    // The same unknown state is asked for by name and then by hash, yet only one line is logged.
    anim->Play(H("Nope"));
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, H("Idle"));
    // Still 0.3 / 2 = 0.15, so the failed calls did not restart Idle either.
    EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.15f, 1e-5);
    EXPECT_EQ(h.log().Count("no state with hash"), 1);
}

TEST_F(StateAnimatorTest, FrameUpdateUsesSpeedAndEnabledFlag) {
    auto* cv = root->AddComponent<Corvid::CVStateAnimator>();
    cv->SetPlaySpeed(2);
    h.Step(45);  // one second of frames at speed 2 = 2 s = one whole loop
    EXPECT_NEAR(cv->normalizedTime(), 1.0f, 1e-3);
    // Turning the status off disables the state machine component itself, so frames no longer move
    // its time, but the speed set earlier is kept.
    cv->SetStatus(false);
    EXPECT_FALSE(anim->enabled());
    h.Step(10);
    EXPECT_NEAR(cv->normalizedTime(), 1.0f, 1e-3);
    EXPECT_FLOAT_EQ(cv->playSpeed(), 2.0f);
    cv->SetStatus(true);
    cv->Play("Point", false, true);
    EXPECT_EQ(anim->GetCurrentStateInfo().nameHash, H("Point"));
    EXPECT_FLOAT_EQ(cv->normalizedTime(), 0.0f);

    // The state machine goes while the animator stays: the animator sees it gone.
    GameObject::Destroy(anim);
    // A frame is stepped before looking, so that the removal has taken effect. The fixture's own
    // pointer to the component must not be used from here on.
    h.Step();
    EXPECT_EQ(cv->mAnimator.get(), nullptr);
    EXPECT_FALSE(cv->status());
    EXPECT_FLOAT_EQ(cv->playSpeed(), 0.0f);
    // Nothing is checked after these calls; they only have to return without a state machine to
    // act on.
    cv->Play("Idle", true, false);
    cv->SetPlaySpeed(3);
}

// Uses a plain TEST, since the fixture would add the state machine whose absence is the point
// here.
TEST(CVStateAnimatorTest, WithoutStateMachineEverythingIsSafe) {
    testsupport::Harness h;
    auto* cv = GameObject::Create("x")->AddComponent<Corvid::CVStateAnimator>();
    cv->Play("Idle", true, false);
    cv->SetPlaySpeed(3);
    EXPECT_FLOAT_EQ(cv->normalizedTime(), 0.0f);
    EXPECT_FALSE(cv->status());
    EXPECT_FLOAT_EQ(cv->playSpeed(), 0.0f);
}
