/*
 * Checks that colliders described in a JSON template arrive as working components. One template is
 * instantiated, its children are found by name, and their sizes, offsets and flags are compared
 * with the JSON. Overlap queries then show that the shapes also sit where the root's position and
 * their own offsets put them.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/resources/Template.h"
#include "tests/physics/PhysicsTestUtil.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct ColliderTemplateTest : ::testing::Test {
    testsupport::Harness h;
};

TEST_F(ColliderTemplateTest, CollidersAreBuiltFromTemplates) {
    Template t("test/Fighter", json::parse(R"([{
        "name": "Fighter", "layer": "NPC", "position": [50, 0, 0],
        "children": [
          {"name": "BODY", "components": [
              {"type": "CapsuleCollider2D", "size": [4, 12], "offset": [0, 6], "direction": "Vertical"}]},
          {"name": "ATK_COLLIDER", "components": [
              {"type": "BoxCollider2D", "size": [7, 3], "offset": [3.5, 5], "isTrigger": true, "enabled": false}]},
          {"name": "Orb", "components": [
              {"type": "CircleCollider2D", "radius": 2, "isTrigger": true},
              {"type": "CapsuleCollider2D", "direction": "Sideways"}]}
        ]}])"));
    GameObject* root = Instantiate(t);
    ASSERT_NE(root, nullptr);
    auto* body = root->transform()->Find("BODY")->gameObject()->GetComponent<CapsuleCollider2D>();
    auto* atk = root->transform()->Find("ATK_COLLIDER")->gameObject()->GetComponent<BoxCollider2D>();
    auto* orb = root->transform()->Find("Orb")->gameObject()->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(body && atk && orb);
    EXPECT_EQ(body->size(), Vec2(4, 12));
    EXPECT_EQ(body->offset(), Vec2(0, 6));
    EXPECT_FALSE(body->isTrigger());
    EXPECT_EQ(atk->size(), Vec2(7, 3));
    EXPECT_TRUE(atk->isTrigger());
    EXPECT_FALSE(atk->enabled());
    EXPECT_EQ(orb->radius(), 2.0f);
    EXPECT_EQ(h.log().Count("direction"), 1);  // the bad direction is logged and left Vertical
    // Orb carries two colliders, so the capsule is fetched by its type; it exists despite its
    // unusable direction.
    auto* bad = root->transform()->Find("Orb")->gameObject()->GetComponent<CapsuleCollider2D>();
    EXPECT_EQ(bad->direction(), CapsuleDirection2D::Vertical);

    // The body stands on the root's position; the disabled attack box is not found.
    EXPECT_EQ(Physics2D::OverlapCircle({50, 6}, 0.1f, Physics2D::AllLayers), body);
    // The box centre is the root's x of 50 plus the offset 3.5, at height 5. The body is 4 wide
    // and reaches only from 48 to 52, so it cannot answer for the disabled box here.
    EXPECT_EQ(Physics2D::OverlapCircle({53.5f, 5}, 0.1f, Physics2D::AllLayers), nullptr);
    // Enabling has to take effect for the next query, with no frame stepped between.
    atk->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapCircle({53.5f, 5}, 0.1f, Physics2D::AllLayers), atk);
}

}  // namespace
