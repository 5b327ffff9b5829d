/*
 * Checks how JSON files under an asset root become live objects, components and scenes. Each test
 * writes its files into a temporary directory, loads them through Instantiate or SceneManager,
 * then inspects the object tree, the captured log or the state of the load operation. The
 * component classes declared here register themselves by name before the tests run, and the JSON
 * picks them by that name. Asynchronous loads move on only as the harness steps frames, so the
 * number of steps decides which stage a test observes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct StatsAsset {
    int hp = 0;
    std::string name;
};
// A missing hp throws, while a missing name just becomes an empty string.
void from_json(const json& j, StatsAsset& s) {
    s.hp = j.at("hp").get<int>();
    s.name = j.value("name", "");
}

class Probe : public Component {
    OBOL_COMPONENT(Probe)
public:
    float speed = 1.0f;
    int count = 0;
    Color tint;
    Ref<GameObject> target;
    Ref<Probe> peer;
    std::shared_ptr<const StatsAsset> stats;
    // Has to be recorded during Awake: once Instantiate has returned, a test can no longer tell
    // whether target was bound before or after the wake.
    bool targetSeenInAwake = false;
    void Awake() override { targetSeenInAwake = static_cast<bool>(target); }
};
OBOL_REGISTER_COMPONENT(Probe)
void Probe::DescribeFields(ComponentType<Probe>& t) {
    // The strings are the JSON keys. Field reads a plain value, Ref takes a path to an object in
    // the template, and Asset takes a path under the asset root. For peer the path names an
    // object, and the reference binds to the Probe on it.
    t.Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("tint", &Probe::tint)
        .Ref("target", &Probe::target)
        .Ref("peer", &Probe::peer)
        .Asset("stats", &Probe::stats);
}

// Counts the wakes of every instance.
class WakeCounter : public Component {
    OBOL_COMPONENT(WakeCounter)
public:
    // Shared by all instances and carried over between tests, so a test must zero it before
    // counting.
    static inline int wakes = 0;
    void Awake() override { ++wakes; }
};
OBOL_REGISTER_COMPONENT(WakeCounter)
void WakeCounter::DescribeFields(ComponentType<WakeCounter>&) {}

}  // namespace

// A second class with Probe's bare name, as another folder might declare one: its registration
// (after Probe's, in this file's order) is refused.
namespace elsewhere {
class Probe : public Component {
    OBOL_COMPONENT(Probe)
public:
    std::string label;
};
OBOL_REGISTER_COMPONENT(Probe)
void Probe::DescribeFields(ComponentType<Probe>& t) { t.Field("label", &Probe::label); }
}  // namespace elsewhere

namespace {

// The harness is a member, so it exists before SetUp sets the asset root and is still alive when
// TearDown deletes the directory.
struct TemplateTest : ::testing::Test {
    testsupport::Harness h;
    std::string root = testsupport::Harness::MakeTempDir("obol-assets");
    // Creates the parent folders first because ofstream does not. The stream is a temporary, so
    // the file is flushed and closed before the next statement can load it.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(root + "/" + rel).parent_path());
        std::ofstream(root + "/" + rel) << text;
    }
    void SetUp() override { Resources::SetRoot(root); }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(TemplateTest, BuildsTreeWithObjectAndAssetReferences) {
    Write("Data/Stats.json", R"({"hp": 120, "name": "Gale"})");
    Write("Things/Fighter.json", R"({
      "name": "Fighter", "tag": "Player", "layer": 2, "position": [1, 2, 0],
      "components": [ {"type": "Probe", "speed": 2.5, "tint": "#FF000080", "target": "Body/Hand",
                       "peer": "Body", "stats": "Data/Stats"} ],
      "children": [
        {"name": "Body", "components": [ {"type": "Probe", "count": 7} ],
         "children": [ {"name": "Hand", "active": false} ]}
      ]})");
    // Asset paths are given without the .json extension.
    GameObject* g = Instantiate("Things/Fighter");
    ASSERT_NE(g, nullptr);
    auto* p = g->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g->tag(), "Player");
    EXPECT_EQ(g->layer(), 2);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 2.0f);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    // The last two hex digits of #FF000080 are alpha: 0x80 is 128, out of 255.
    EXPECT_FLOAT_EQ(p->tint.a, 128.0f / 255.0f);
    ASSERT_TRUE(p->target);
    // Body/Hand is followed from the object holding the component: its child Body, then that one's
    // child Hand. Being inactive does not keep Hand from being found.
    EXPECT_EQ(p->target->name(), "Hand");
    EXPECT_FALSE(p->target->activeSelf());
    EXPECT_TRUE(p->targetSeenInAwake);  // references are resolved before anything wakes
    ASSERT_TRUE(p->peer);
    // The root's own Probe has count 0, so 7 shows that peer is the one on Body.
    EXPECT_EQ(p->peer->count, 7);
    ASSERT_TRUE(p->stats);
    EXPECT_EQ(p->stats->hp, 120);
    // A second instance shares the cached asset but has its own objects.
    GameObject* g2 = Instantiate("Things/Fighter");
    // Comparing the shared pointers tests for the same asset instance, not merely equal contents.
    EXPECT_EQ(g2->GetComponent<Probe>()->stats, p->stats);
    EXPECT_NE(g2->GetComponent<Probe>()->target.get(), p->target.get());
}

TEST_F(TemplateTest, BadFieldsAreLoggedAndSkipped) {
    // One template with five separate faults: a value of the wrong type, an unknown key, a path to
    // no object, an asset without a file and an unregistered component type. Each must cost only
    // its own entry, so the object and its valid count survive.
    Write("Things/Bad.json", R"({"name": "Bad", "components": [
        {"type": "Probe", "speed": "fast", "count": 3, "nosuch": 1, "target": "Missing/Child", "stats": "Data/None"},
        {"type": "NotARealType"} ]})");
    GameObject* g = Instantiate("Things/Bad");
    ASSERT_NE(g, nullptr);
    auto* p = g->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 1.0f);  // default kept
    EXPECT_EQ(p->count, 3);           // the good field still applied
    EXPECT_FALSE(p->target);
    EXPECT_FALSE(p->stats);
    EXPECT_TRUE(h.log().Contains("Things/Bad: field 'speed' of Probe"));
    EXPECT_TRUE(h.log().Contains("Things/Bad: field 'nosuch' of Probe: no such field"));
    EXPECT_TRUE(h.log().Contains("refers to a missing object 'Missing/Child'"));
    EXPECT_TRUE(h.log().Contains("missing asset: Data/None.json"));
    EXPECT_TRUE(h.log().Contains("unknown component type 'NotARealType'"));
}

TEST_F(TemplateTest, ADuplicateTypeNameIsRefusedAndTheFirstTypeKept) {
    // The clash between the two Probe classes happens during static initialisation, before this
    // test's harness exists, so it is checked through this list and not through the log.
    const auto& refused = ComponentRegistry::RefusedNames();
    EXPECT_EQ(std::count(refused.begin(), refused.end(), "Probe"), 1);
    Write("Things/Dup.json", R"({"name": "Dup", "components": [{"type": "Probe", "count": 2}]})");
    GameObject* g = Instantiate("Things/Dup");
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g->GetComponent<Probe>()->count, 2);
    EXPECT_EQ(g->GetComponent<elsewhere::Probe>(), nullptr);

    // A registration made while the game runs is refused the same way, with an error line.
    EXPECT_FALSE(ComponentRegistry::Register(
        "Probe", [] { return std::make_unique<elsewhere::Probe>(); }, [](std::vector<FieldInfo>&) {}));
    EXPECT_TRUE(h.log().Contains("[Components] a second component type is registered as 'Probe'"));
    // Both classes go by the name Probe, so only the type of a created instance tells whose
    // factory was kept.
    EXPECT_NE(dynamic_cast<Probe*>(ComponentRegistry::Find("Probe")->create().get()), nullptr);
    // The same class is accepted under an unused name: it is the name that must be unique.
    EXPECT_TRUE(ComponentRegistry::Register(
        "TemplateTestFreshName", [] { return std::make_unique<elsewhere::Probe>(); },
        [](std::vector<FieldInfo>&) {}));
}

TEST_F(TemplateTest, MissingMalformedAndUnsafePathsGiveNullAndOneLine) {
    Write("Things/Broken.json", "{ not json");
    EXPECT_EQ(Instantiate("Things/Nope"), nullptr);
    EXPECT_EQ(Instantiate("Things/Nope"), nullptr);
    EXPECT_EQ(h.log().Count("Things/Nope"), 1);  // failures are cached: one line per path
    EXPECT_EQ(Instantiate("Things/Broken"), nullptr);
    EXPECT_TRUE(h.log().Contains("Things/Broken: malformed JSON"));
    // One path climbs out of the asset root and the other is absolute; each is refused with its
    // own log line.
    EXPECT_EQ(Instantiate("../etc/passwd"), nullptr);
    EXPECT_EQ(Instantiate("/etc/passwd"), nullptr);
    EXPECT_EQ(h.log().Count("refused asset path"), 2);
}

TEST_F(TemplateTest, NestedTemplateAndAsyncSceneLoad) {
    Write("Things/Leaf.json", R"({"name": "Leaf", "components": [{"type": "Probe", "count": 1}]})");
    // The position in this list is the build index, so Zero is 0 and One is 1.
    Write("Scenes/SceneList.json", R"(["Zero", "One"])");
    Write("Scenes/Zero.json", R"({"objects": [{"name": "A"}]})");
    std::string objs;
    // Builds entries such as {"template": "Things/Leaf", "name": "L0"}, with a comma before all
    // but the first. The name given here replaces Leaf, which lets the test find single roots.
    for (int i = 0; i < 20; ++i) objs += std::string(i ? "," : "") + R"({"template": "Things/Leaf", "name": "L)" + std::to_string(i) + "\"}";
    Write("Scenes/One.json", "{\"objects\": [" + objs + "]}");
    ASSERT_NE(SceneManager::LoadScene(0), nullptr);
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    int frames = 0;
    // The frame cap turns a load that never ends into a failed assertion below instead of a hang.
    while (!op->isDone && frames < 20) {
        EXPECT_EQ(GameObject::Find("L0"), nullptr);  // nothing is visible before the load completes
        h.Step();
        ++frames;
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_GE(frames, 3);  // spread over frames: read, then 8 roots per frame
    GameObject* l5 = GameObject::Find("L5");
    ASSERT_NE(l5, nullptr);
    // The count comes from the Leaf template, since the scene entry sets only a name.
    EXPECT_EQ(l5->GetComponent<Probe>()->count, 1);
    Scene* one = SceneManager::GetSceneByBuildIndex(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->roots().size(), 20u);
    // A persistent object survives unloading its scene.
    GameObject::DontDestroyOnLoad(l5);
    auto un = SceneManager::UnloadSceneAsync(one);
    h.Step();
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(GameObject::Find("L6"), nullptr);
    EXPECT_EQ(GameObject::Find("L5"), l5);
    // A belongs to scene Zero, which the additive load left in place and the unload must not
    // touch.
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

// A load called off before it finishes, at any of its steps, leaves nothing: no scene, none of
// the objects built so far, no wake and no completion, however many frames follow. A load
// queued behind it still arrives, once; what has finished cannot be called off.
TEST_F(TemplateTest, ACancelledSceneLoadNeverArrives) {
    Write("Scenes/SceneList.json", R"(["Zero", "One"])");
    Write("Scenes/Zero.json", R"({"objects": [{"name": "A"}]})");
    std::string objs;
    // Each root brings a child and a wake counter, so a cancelled load that leaves part of a tree
    // behind shows in the object count, and one that wakes early shows in wakes.
    for (int i = 0; i < 20; ++i)
        objs += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) +
                R"(", "components": [{"type": "WakeCounter"}], "children": [{"name": "Child"}]})";
    Write("Scenes/One.json", "{\"objects\": [" + objs + "]}");
    ASSERT_NE(SceneManager::LoadScene(0), nullptr);
    h.Step();
    // Taken with only scene Zero loaded; every cancelled load must return to exactly this number.
    const size_t objects = Engine::ObjectCount();
    WakeCounter::wakes = 0;
    // 0: still queued; 1: its template read; 2 and 3: 8 and 16 of the 20 roots built.
    for (int steps : {0, 1, 2, 3}) {
        SCOPED_TRACE(steps);
        auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
        bool completed = false;
        op->completed = [&completed] { completed = true; };
        h.Step(steps);
        // Guards the premise of the round: the cancel has to hit a load still in progress.
        ASSERT_FALSE(op->isDone);
        EXPECT_TRUE(SceneManager::CancelLoad(op));
        EXPECT_TRUE(op->isDone && op->cancelled);
        // A cancelled operation already counts as done, so a second cancel reports false.
        EXPECT_FALSE(SceneManager::CancelLoad(op));
        // Far more frames than the load needs, so one that was still running would show up in the
        // checks below.
        h.Step(30);
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
        EXPECT_EQ(Engine::ObjectCount(), objects);
        EXPECT_EQ(WakeCounter::wakes, 0);
        EXPECT_FALSE(completed);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Zero");
    }
    auto first = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    auto second = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    // Two steps bring the first load to 8 built roots while the second waits behind it.
    h.Step(2);
    EXPECT_TRUE(SceneManager::CancelLoad(first));
    ASSERT_TRUE(h.StepUntil([&second] { return second->isDone; }, 20));
    EXPECT_FALSE(second->cancelled);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Exactly 20 wakes means one scene's worth of roots: none from the cancelled load and none
    // woken twice.
    EXPECT_EQ(WakeCounter::wakes, 20);
    EXPECT_FALSE(SceneManager::CancelLoad(second));
    auto unload = SceneManager::UnloadSceneAsync(1);
    // Asked before the step that completes the unload, so it is refused for being an unload and
    // not for being finished.
    EXPECT_FALSE(SceneManager::CancelLoad(unload));
    EXPECT_FALSE(SceneManager::CancelLoad(nullptr));
    h.Step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
}

}  // namespace
