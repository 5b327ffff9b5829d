#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct WideTransform : Transform {};

// Replacing an object's transform (as UI objects do) must take the old one out of the update
// lists, or the frame touches it after its memory is gone.
TEST(ReplaceTransformTest, OldTransformLeavesTheUpdateLists) {
    testsupport::Harness h;
    GameObject* g = GameObject::Create("g");
    size_t before = Engine::UpdateListSize();
    g->AddComponent<WideTransform>();
    EXPECT_EQ(Engine::UpdateListSize(), before);
    h.Step(2);
    EXPECT_NE(dynamic_cast<WideTransform*>(g->transform()), nullptr);
}

}  // namespace
