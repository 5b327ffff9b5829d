#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "tests/physics/PhysicsTestUtil.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

std::vector<std::string>* gEvents = nullptr;

// Writes "receiver:Kind:other" for each trigger callback ("null" for a destroyed other).
class Recorder : public Component {
public:
    std::string label;
    void Note(const char* kind, Collider2D* other) {
        if (gEvents)
            gEvents->push_back(label + ":" + kind + ":" + (other ? other->gameObject()->name() : std::string("null")));
    }
    void OnTriggerEnter2D(Collider2D* other) override { Note("Enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("Exit", other); }
};

using Events = std::vector<std::string>;

struct TriggersTest : ::testing::Test {
    testsupport::Harness h;
    Events events;
    void SetUp() override { gEvents = &events; }
    void TearDown() override { gEvents = nullptr; }

    Recorder* Listen(GameObject* g, const std::string& label) {
        auto* r = g->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    // One frame (one fixed step at the harness's rate); returns the events it produced.
    Events Step() {
        events.clear();
        h.Step();
        return events;
    }
};

TEST_F(TriggersTest, EnterStayExitAsABodyMovesThroughATrigger) {
    GameObject* area = Place("area", {0, 0});
    Box(area, {4, 4}, true);
    Listen(area, "area");
    GameObject* body = Place("body", {10, 0});
    Capsule(body, {1, 2});
    Listen(body, "body");

    EXPECT_EQ(Step(), Events{});
    body->transform()->SetPosition({2.2f, 0, 0});  // the capsule's edge at 1.7 is inside
    EXPECT_EQ(Step(), (Events{"area:Enter:body", "body:Enter:area"}));
    EXPECT_EQ(Step(), (Events{"area:Stay:body", "body:Stay:area"}));
    EXPECT_EQ(Step(), (Events{"area:Stay:body", "body:Stay:area"}));
    body->transform()->SetPosition({2.6f, 0, 0});  // edge at 2.1: just out
    EXPECT_EQ(Step(), (Events{"area:Exit:body", "body:Exit:area"}));
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggersTest, ContactsAreComputedAfterFixedUpdate) {
    // A component that moves its object in FixedUpdate is seen by the same step's contacts.
    struct Mover : Component {
        void FixedUpdate() override { transform()->SetPosition({0, 0, 0}); }
    };
    GameObject* area = Place("area", {0, 0});
    Circle(area, 1, true);
    Listen(area, "area");
    GameObject* shot = Place("shot", {50, 0});
    Circle(shot, 1);
    shot->AddComponent<Mover>();
    EXPECT_EQ(Step(), Events{"area:Enter:shot"});
}

TEST_F(TriggersTest, DisablingOneSideSendsExitToTheOtherOnly) {
    GameObject* area = Place("area", {0, 0});
    Box(area, {4, 4}, true);
    Listen(area, "area");
    GameObject* body = Place("body", {1, 0});
    BoxCollider2D* bodyBox = Box(body, {1, 1});
    Listen(body, "body");
    EXPECT_EQ(Step(), (Events{"area:Enter:body", "body:Enter:area"}));

    bodyBox->SetEnabled(false);
    EXPECT_EQ(Step(), Events{"area:Exit:body"});
    EXPECT_EQ(Step(), Events{});
    bodyBox->SetEnabled(true);
    EXPECT_EQ(Step(), (Events{"area:Enter:body", "body:Enter:area"}));

    // Off and on again between two steps still ends the old contact and starts a new one.
    bodyBox->SetEnabled(false);
    bodyBox->SetEnabled(true);
    EXPECT_EQ(Step(), (Events{"area:Exit:body", "area:Enter:body", "body:Enter:area"}));
}

TEST_F(TriggersTest, DeactivatingTheTriggerObjectSendsExitToTheBodyOnly) {
    GameObject* area = Place("area", {0, 0});
    Box(area, {4, 4}, true);
    Listen(area, "area");
    GameObject* body = Place("body", {1, 0});
    Circle(body, 0.5f);
    Listen(body, "body");
    Step();
    area->SetActive(false);
    EXPECT_EQ(Step(), Events{"body:Exit:area"});
    area->SetActive(true);  // the area's collider is now the later one: the body hears first
    EXPECT_EQ(Step(), (Events{"body:Enter:area", "area:Enter:body"}));
}

TEST_F(TriggersTest, DestroyingOneSideSendsExitWithNullToTheSurvivor) {
    GameObject* area = Place("area", {0, 0});
    Box(area, {4, 4}, true);
    Listen(area, "area");
    GameObject* body = Place("body", {1, 0});
    Circle(body, 0.5f);
    Listen(body, "body");
    Step();
    GameObject::Destroy(body);  // takes effect at the end of this frame
    EXPECT_EQ(Step(), (Events{"area:Stay:body", "body:Stay:area"}));
    EXPECT_EQ(Step(), Events{"area:Exit:null"});
    EXPECT_EQ(Step(), Events{});

    // Destroying only the collider component ends the contact the same way.
    GameObject* other = Place("other", {-1, 0});
    CircleCollider2D* c = Circle(other, 0.5f);
    Listen(other, "other");
    EXPECT_EQ(Step(), (Events{"area:Enter:other", "other:Enter:area"}));
    GameObject::DestroyImmediate(c);
    EXPECT_EQ(Step(), Events{"area:Exit:null"});
}

TEST_F(TriggersTest, ResizingATriggerStartsAndEndsContacts) {
    // The growing beam: the box grows forward until it reaches a body.
    GameObject* beam = Place("beam", {0, 0});
    BoxCollider2D* box = Box(beam, {1, 1}, true);
    Listen(beam, "beam");
    GameObject* body = Place("body", {10, 0});
    Capsule(body, {2, 6});
    EXPECT_EQ(Step(), Events{});
    box->SetSize({19, 1});  // front edge at 9.5: inside the body, which starts at 9
    box->SetOffset({9, 0});
    EXPECT_EQ(Step(), Events{"beam:Enter:body"});
    EXPECT_EQ(Step(), Events{"beam:Stay:body"});
    box->SetSize({1, 1});
    box->SetOffset({0, 0});
    EXPECT_EQ(Step(), Events{"beam:Exit:body"});
}

TEST_F(TriggersTest, CollisionMatrixDecidesWhichLayersTouch) {
    int player = LayerMask::NameToLayer("PLAYER");
    int npc = LayerMask::NameToLayer("NPC");
    int skill = LayerMask::NameToLayer("SKILL");
    ASSERT_TRUE(player >= 0 && npc >= 0 && skill >= 0);
    // The shipped matrix: fighters' bodies never touch each other; skills touch bodies.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(player, npc));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(skill, npc));

    GameObject* p = Place("p", {0, 0}, 0, {1, 1}, player);
    Box(p, {2, 2}, true);
    Listen(p, "p");
    GameObject* n = Place("n", {1, 0}, 0, {1, 1}, npc);
    Box(n, {2, 2});
    Listen(n, "n");
    EXPECT_EQ(Step(), Events{});
    p->SetLayer(skill);
    EXPECT_EQ(Step(), (Events{"p:Enter:n", "n:Enter:p"}));
    Physics2D::IgnoreLayerCollision(skill, npc);
    EXPECT_EQ(Step(), (Events{"p:Exit:n", "n:Exit:p"}));
    Physics2D::IgnoreLayerCollision(skill, npc, false);
    EXPECT_EQ(Step(), (Events{"p:Enter:n", "n:Enter:p"}));
}

TEST_F(TriggersTest, OnlyPairsWithATriggerOnDifferentObjectsTouch) {
    GameObject* a = Place("a", {0, 0});
    Box(a, {2, 2});
    Listen(a, "a");
    GameObject* b = Place("b", {0.5f, 0});
    Circle(b, 1);
    Listen(b, "b");
    EXPECT_EQ(Step(), Events{});  // two solid colliders report nothing
    Circle(a, 3, true);  // a trigger on a: touches b, but not a's own box
    EXPECT_EQ(Step(), (Events{"b:Enter:a", "a:Enter:b"}));  // b's collider is the earlier one
    // Two triggers report their pair once.
    GameObject* c = Place("c", {20, 0});
    Circle(c, 1, true);
    Listen(c, "c");
    GameObject* d = Place("d", {21, 0});
    Circle(d, 1, true);
    Listen(d, "d");
    EXPECT_EQ(Step(), (Events{"c:Enter:d", "d:Enter:c", "b:Stay:a", "a:Stay:b"}));  // enters before stays
}

TEST_F(TriggersTest, DisabledComponentsHearNothingAndHandlersMayChangeTheWorld) {
    GameObject* beam = Place("beam", {0, 0});
    Box(beam, {10, 2}, true);
    Recorder* quiet = Listen(beam, "quiet");
    quiet->SetEnabled(false);
    // The beam clears a blast the moment it enters, as the energy beams do.
    struct Clearer : Component {
        void OnTriggerEnter2D(Collider2D* other) override {
            if (other->gameObject()->CompareTag("KI_BLAST")) other->gameObject()->SetActive(false);
        }
    };
    beam->AddComponent<Clearer>();
    Listen(beam, "beam");
    GameObject* blast = Place("blast", {2, 0});
    blast->SetTag("KI_BLAST");
    Circle(blast, 0.5f);
    Listen(blast, "blast");
    GameObject* body = Place("body", {-2, 0});
    Circle(body, 0.5f);
    Listen(body, "body");
    // The blast is cleared inside the beam's first handler: it hears no Enter itself, and the
    // contact ends with an Exit to the beam on the next step.
    EXPECT_EQ(Step(), (Events{"beam:Enter:blast", "beam:Enter:body", "body:Enter:beam"}));
    EXPECT_EQ(Step(), (Events{"beam:Exit:blast", "beam:Stay:body", "body:Stay:beam"}));
    EXPECT_FALSE(blast->activeSelf());
}

}  // namespace
