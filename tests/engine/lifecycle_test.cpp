/*
 * Checks when the engine calls component hooks and what object searches and Ref handles return
 * around activation and destruction. Tracer components write "id:hook" entries through a global
 * pointer into the list of the running test, and the tests compare that list with the exact
 * expected order. Frames advance only when a test calls Step on the harness, so entries recorded
 * before a Step come from the call itself. Most comparisons clear the list first to look at one
 * phase alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Global because the hooks take no argument that could lead to the fixture; null while no test is
// collecting, in which case Trace drops the entry.
std::vector<std::string>* gTrace = nullptr;

class Tracer : public Component {
public:
    explicit Tracer(std::string i = "") : id(std::move(i)) {}
    std::string id;
    void Trace(const char* hook) {
        if (gTrace) gTrace->push_back(id + ":" + hook);
    }
    void Awake() override { Trace("Awake"); }
    void OnEnable() override { Trace("OnEnable"); }
    void Start() override { Trace("Start"); }
    void Update() override { Trace("Update"); }
    void LateUpdate() override { Trace("LateUpdate"); }
    void OnDisable() override { Trace("OnDisable"); }
    void OnDestroy() override { Trace("OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    testsupport::Harness h;
    std::vector<std::string> trace;
    void SetUp() override { gTrace = &trace; }
    // Members are destroyed in reverse order, so trace goes before h. Clearing the pointer first
    // keeps a hook that runs while the harness shuts down from writing into a dead list.
    void TearDown() override { gTrace = nullptr; }
    Tracer* Add(GameObject* g, const std::string& id) {
        // On an active object Awake and OnEnable run inside this call, before the id is set, and
        // are recorded as ":Awake" and ":OnEnable". Tests that need those names add to an inactive
        // object or pass the id to AddComponent.
        auto* t = g->AddComponent<Tracer>();
        t->id = id;
        return t;
    }
};

TEST_F(LifecycleTest, ThreeLevelTreeRunsHooksInDocumentedOrder) {
    // Build the tree inactive so that the hooks run together on activation.
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    Add(root, "root");
    Add(mid, "mid");
    Add(leaf, "leaf");
    EXPECT_TRUE(trace.empty());  // nothing wakes on an inactive object
    root->SetActive(true);
    // Waking goes object by object, parent first: root gets both hooks before mid gets its first.
    EXPECT_EQ(trace, (std::vector<std::string>{"root:Awake", "root:OnEnable", "mid:Awake", "mid:OnEnable",
                                               "leaf:Awake", "leaf:OnEnable"}));
    trace.clear();
    h.Step();
    // The frame works in passes instead: Start for the whole tree, then Update, then LateUpdate.
    EXPECT_EQ(trace, (std::vector<std::string>{"root:Start", "mid:Start", "leaf:Start", "root:Update", "mid:Update",
                                               "leaf:Update", "root:LateUpdate", "mid:LateUpdate",
                                               "leaf:LateUpdate"}));
    trace.clear();
    GameObject::Destroy(root);
    EXPECT_TRUE(trace.empty());  // destruction waits for the end of the frame
    h.Step();
    // The doomed tree still gets a full Update and LateUpdate, with no second Start. Then each
    // object is disabled and destroyed, parent before child.
    EXPECT_EQ(trace, (std::vector<std::string>{"root:Update", "mid:Update", "leaf:Update", "root:LateUpdate",
                                               "mid:LateUpdate", "leaf:LateUpdate", "root:OnDisable",
                                               "root:OnDestroy", "mid:OnDisable", "mid:OnDestroy",
                                               "leaf:OnDisable", "leaf:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Spawns once; otherwise the second Step would add another object and its entries to
            // the trace.
            if (done) return;
            done = true;
            auto* g = GameObject::Create("spawned");
            g->AddComponent<Tracer>("spawned");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    h.Step();
    // Awake and OnEnable come at once, while Start waits for the next frame even though the object
    // was made during Update.
    EXPECT_EQ(trace, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable"}));
    trace.clear();
    h.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"spawned:Start", "spawned:Update", "spawned:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroyAndDestroyImmediate) {
    GameObject* a = GameObject::Create("a");
    Tracer* ta = Add(a, "a");
    Ref<GameObject> ra(a);
    Ref<Tracer> rta(ta);
    GameObject::Destroy(a);
    EXPECT_TRUE(ra);  // still alive until the frame ends
    h.Step();
    EXPECT_FALSE(ra);
    // Destroying the object also clears handles to its components, not just the one to the object.
    EXPECT_FALSE(rta);
    EXPECT_EQ(rta.get(), nullptr);

    GameObject* b = GameObject::Create("b");
    Ref<GameObject> rb(b);
    GameObject::DestroyImmediate(b);
    // No Step lies between, so the handle must be cleared by the call itself.
    EXPECT_FALSE(rb);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotAwakeAgain) {
    GameObject* g = GameObject::Create("g");
    Add(g, "g");
    h.Step();
    trace.clear();
    g->SetActive(false);
    h.Step();  // no Update while inactive
    g->SetActive(true);
    // The Step in between left no Update entry, and coming back gives OnEnable without a second
    // Awake.
    EXPECT_EQ(trace, (std::vector<std::string>{"g:OnDisable", "g:OnEnable"}));
}

TEST_F(LifecycleTest, SearchesFindInactiveChildrenAndDerivedTypes) {
    struct Base : Component {};
    struct Derived : Base {};
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    b->AddComponent<Derived>();
    // This also hides b, which sits below a. Lookup by path still finds it, while component
    // searches need true to include inactive objects.
    a->SetActive(false);
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(root->GetComponentInChildren<Base>(false), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Base>(true), nullptr);
    // The search upwards begins at the object itself, and asking for the base type finds the
    // derived component.
    EXPECT_EQ(b->GetComponentInParent<Base>(), b->GetComponent<Derived>());
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 1u);
}

}  // namespace
