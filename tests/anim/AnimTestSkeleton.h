/*
 * Parses one JSON skeleton and puts it on new objects for the tests to play. The objects from
 * MakeSkeleton share the same constant data, and tests take their expected values from its
 * numbers, so a changed duration, event time or bone offset changes what they must expect.
 */
#pragma once
// A small skeleton for the animation tests: exact durations and event times.
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace animtest {

inline std::shared_ptr<const engine::SkeletonData> TestData() {
    // Parsed on the first call and kept. Mix 0 switches animations without a blend. At rest the
    // hand is at (1, 2), 2 units along an arm that sits at x 1 turned by 90 degrees; one1 turns
    // the arm to 0 and ends with the hand at (3, 0).
    static auto data = engine::SkeletonData::FromJson(engine::json::parse(R"({
      "name": "unit", "mix": 0,
      "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
                 {"name": "hand", "parent": "arm", "x": 2} ],
      "slots": [ {"name": "body", "bone": "root", "attachment": "a",
                  "attachments": [ {"name": "a", "type": "circle"}, {"name": "b", "type": "circle"} ]},
                 {"name": "head", "bone": "arm", "attachment": "h",
                  "attachments": [ {"name": "h", "type": "circle"} ]} ],
      "animations": [
        {"name": "loop2", "duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}]}}},
        {"name": "one1", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]}}},
        {"name": "evt", "duration": 1, "events": [ {"time": 0.3, "name": "hit", "int": 4, "float": 2.5, "string": "x"},
                                                   {"time": 0.75, "name": "SetHitDataIndex", "int": 10} ]},
        {"name": "start0", "duration": 1, "events": [ {"time": 0, "name": "go"} ]},
        {"name": "half", "duration": 0.5},
        {"name": "zero"}
      ] })"), "unit");
    return data;
}

/// An object with a SkeletonAnimation on the test data.
inline engine::SkeletonAnimation* MakeSkeleton(const char* name = "skel") {
    auto* go = engine::GameObject::Create(name);
    auto* skel = go->AddComponent<engine::SkeletonAnimation>();
    // Set at once, so state() and skeleton() can be used before the first frame.
    skel->SetSkeletonData(TestData());
    return skel;
}

}  // namespace animtest
