/*
 * Checks the framework's general helpers: components and managers with one instance, the queue
 * that carries work to the main thread, scene and child utilities, and small functions for text,
 * dates, lists and shuffling. Tests that need game objects or frames use a fixture holding a
 * harness, and they step it before checking destroyed objects or posted actions. Single instances
 * are registered when a component wakes and looked up without a search, so activation and
 * destruction decide what a lookup returns. Plain managers and launch values live in process-wide
 * state that RunState::ResetAll puts back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/DateTime.h"
#include "framework/DontDestroyOnLoad.h"
#include "framework/Extensions.h"
#include "framework/MainThreadDispatcher.h"
#include "framework/Singleton.h"
#include "framework/Utility.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace Corvid;

namespace {

struct Keeper : SingletonComponent<Keeper> {
    int wakes = 0;
    void Awake() override { ++wakes; }  // overriding Awake does not skip the registration
};
// Inherits Keeper's registration, so it fills the slot that Keeper::I() reads and has none of its
// own.
struct KeeperDerived : Keeper {};
struct Battle : ManualSingletonComponent<Battle> {};

// A plain manager of the test: made at start, made anew by RunState::ResetAll.
struct Counter : Singleton<Counter> {
    int value = 0;
};
// Registers the manager under the name "Counter", which RunState::Names lists and
// RunState::ResetAll acts on.
CORVID_PLAIN_MANAGER(Counter);
int sLaunchValue = 7;
// The reset action has to repeat the initial value by hand; the two 7s must stay equal for a reset
// to match a fresh launch.
CORVID_RUN_STATE("test launch value", [] { sLaunchValue = 7; });

struct FrameworkTest : ::testing::Test {
    testsupport::Harness h;
};

TEST_F(FrameworkTest, FirstAwakeCopyKeepsTheInstanceDerivedTypesIncluded) {
    auto* derived = GameObject::Create("placed")->AddComponent<KeeperDerived>();
    // No frame is stepped first: adding the component to an active object wakes it, and waking
    // registers it.
    EXPECT_EQ(&Keeper::I(), derived);
    auto* second = GameObject::Create("second")->AddComponent<Keeper>();
    EXPECT_EQ(&Keeper::I(), derived);
    EXPECT_EQ(h.log().Count("a second Keeper on \"second\" is ignored"), 1);
    // The ignored copy does not take over when the instance goes: a lookup never searches.
    GameObject::Destroy(derived->gameObject());
    // Lets the destruction take place before the slot is read.
    h.Step();
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(Keeper::instance(), nullptr);
}

TEST_F(FrameworkTest, LookupWithoutAnInstanceMakesNothingLogsAndThrows) {
    // An inactive copy is not awake, so it is no instance, and the lookup does not search.
    GameObject* asleep = GameObject::Create("asleep");
    // Must come before AddComponent. On an active object the component would wake, and so
    // register, at once.
    asleep->SetActive(false);
    asleep->AddComponent<Keeper>();
    // Counted with inactive objects included, so an object made by a failing lookup would show
    // even if it were asleep.
    const size_t before = GameObject::AllObjects(true).size();
    EXPECT_EQ(Keeper::instance(), nullptr);
    EXPECT_THROW(Keeper::I(), MissingSingleton);
    EXPECT_THROW(Battle::I(), MissingSingleton);
    EXPECT_EQ(GameObject::AllObjects(true).size(), before);
    EXPECT_EQ(GameObject::FindObjectsOfType<Keeper>(true).size(), 1u);
    EXPECT_FALSE(Battle::IsInstanceValid());
    // One line each, although Keeper was asked for through both instance() and I(), and Battle
    // through I() and IsInstanceValid(). Only the throwing lookup logs; the other two are quiet
    // ways to ask.
    EXPECT_EQ(h.log().Count("[Singleton] no Keeper is awake in the loaded scenes"), 1);
    EXPECT_EQ(h.log().Count("[Singleton] no Battle is awake in the loaded scenes"), 1);
    // Once placed and awake it is found; destroyed, it is absent again.
    asleep->SetActive(true);
    // Activation has already woken the component, so it is found without a step.
    Keeper* placed = asleep->GetComponent<Keeper>();
    EXPECT_EQ(&Keeper::I(), placed);
    GameObject::Destroy(asleep);
    h.Step();
    EXPECT_THROW(Keeper::I(), MissingSingleton);
    EXPECT_EQ(GameObject::FindObjectsOfType<Keeper>(true).size(), 0u);
}

TEST_F(FrameworkTest, ManualSingletonIsTheSameRegisteredOnWakeKind) {
    EXPECT_FALSE(Battle::IsInstanceValid());
    Battle* b = GameObject::Create("battle")->AddComponent<Battle>();
    EXPECT_EQ(Battle::instance(), b);
    GameObject::Destroy(b->gameObject());
    h.Step();
    EXPECT_FALSE(Battle::IsInstanceValid());
}

TEST_F(FrameworkTest, PlainManagerExistsFromStartAndResetMakesItAnew) {
    Counter* first = Counter::instance();
    ASSERT_NE(first, nullptr);  // made before main, not by this lookup
    EXPECT_EQ(&Counter::I(), first);
    Counter::I().value = 5;
    sLaunchValue = 1;
    auto names = RunState::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Counter"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "test launch value"), names.end());
    RunState::ResetAll();
    // Looked up afresh, because the reset replaces the manager: a pointer taken earlier, such as
    // first, must not be used after it.
    EXPECT_EQ(Counter::I().value, 0);
    EXPECT_EQ(sLaunchValue, 7);
}

TEST_F(FrameworkTest, DispatcherRunsPostsFromManyThreadsOnceInOrderPerThread) {
    testsupport::Place<MainThreadDispatcher>();  // placed before the first post, on the main thread
    // Needs no lock: the posted actions append to it on the main thread, the same thread that
    // reads its size in the loop below.
    std::vector<std::pair<int, int>> ran;
    std::thread::id main = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                MainThreadDispatcher::Enqueue([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == main;
                    ran.emplace_back(t, i);
                });
        });
    // Frames run while the threads are still posting, so posts and drains overlap. Four threads
    // with 250 posts each give 1000; the frame limit ends the loop if one is lost.
    while (ran.size() < 1000) {
        h.Step();
        if (Time::frameCount > 10000) break;
    }
    // Joined before the next ASSERT, which may return early: destroying a std::thread that is
    // still joinable terminates the process.
    for (auto& th : threads) th.join();
    // One more drain, so an action that was queued twice would push the count above 1000.
    h.Step();
    ASSERT_EQ(ran.size(), 1000u);
    EXPECT_TRUE(allOnMain);
    // -1 makes 0 the first number expected from each thread. The threads may interleave freely, so
    // order is checked per thread only.
    int last[4] = {-1, -1, -1, -1};
    for (auto [t, i] : ran) {
        EXPECT_EQ(i, last[t] + 1);  // each poster's actions run in its posting order
        last[t] = i;
    }
}

TEST_F(FrameworkTest, DispatcherDrainRunsMainThreadRepostsAndSurvivesFailures) {
    testsupport::Place<MainThreadDispatcher>();
    std::vector<std::string> ran;
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back("first");
        // Posted while the drain is running, so it lands behind the failing action and the one
        // after it, which were queued earlier.
        MainThreadDispatcher::Enqueue([&] { ran.push_back("reposted"); });
    });
    MainThreadDispatcher::Enqueue([&] { throw std::runtime_error("bad action"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back("after-failure"); });
    h.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after-failure", "reposted"}));  // appended, same drain
    EXPECT_TRUE(h.log().Contains("bad action"));
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST(Utility, TimeFormatTable) {
    // Fractions round up to the next second: 3725.2 becomes 3726, which is 1 h, 2 min and 6 s.
    // Negative times show as zero, and hours neither wrap at 24 nor stop at two digits.
    struct Case { float t; const char* s; } cases[] = {
        {0, "00:00:00"}, {59.01f, "00:01:00"}, {3725.2f, "01:02:06"}, {86400, "24:00:00"},
        {0.2f, "00:00:01"}, {-5, "00:00:00"}, {360000, "100:00:00"},
    };
    for (auto& c : cases) EXPECT_EQ(Utility::TimeFormat(c.t), c.s) << c.t;
}

TEST(Utility, VersionNumberWeightsAndBadParts) {
    testsupport::LogCapture log;
    // The last part has weight 1 and each part before it ten times more: "1.2.3" is 100 + 20 + 3,
    // while "1.10" is 10 + 10 = 20. A part that is not wholly a number counts as 0 but keeps its
    // place, so "1.x.3" is 103.
    struct Case { const char* v; int n; } cases[] = {
        {"1.2.3", 123}, {"1.10", 20}, {"2", 2}, {"1.0.0", 100}, {"1.x.3", 103}, {"1..3", 103}, {"1.2b", 10},
    };
    for (auto& c : cases) EXPECT_EQ(Utility::ComputeVersionNumber(c.v), c.n) << c.v;
    // One line per bad part: "x", the empty part and "2b".
    EXPECT_EQ(log.Count("is not a number"), 3);
}

TEST(Utility, ResizeArrayCopiesTruncatesAndPads) {
    std::vector<int> in{1, 2, 3};
    EXPECT_EQ(Utility::ResizeArray(in, 2, 9), (std::vector<int>{1, 2}));
    EXPECT_EQ(Utility::ResizeArray(in, 5, 9), (std::vector<int>{1, 2, 3, 9, 9}));
    EXPECT_EQ(Utility::ResizeArray(in, 3, 9), in);
}

TEST(Utility, DateTimeIsoRoundTripAndCalendar) {
    auto d = DateTime::FromYmd(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(d.ToIso8601(), "2024-02-29T23:59:58Z");
    EXPECT_EQ(DateTime::ParseIso8601("2024-02-29T23:59:58Z")->ticks, d.ticks);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date().ToIso8601(), "2024-02-29T00:00:00Z");
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToIso8601(), "1970-01-01T00:00:00Z");
    EXPECT_FALSE(DateTime::ParseIso8601("12/27/2026 10:00:00 AM"));
    // 2023 is no leap year, so a well-formed text with an impossible day is refused as well.
    EXPECT_FALSE(DateTime::ParseIso8601("2023-02-29T00:00:00Z"));
    EXPECT_EQ(DateTime::FromYmd(2025, 12, 31).DayOfYear(), 365);
}

TEST_F(FrameworkTest, FindDeepChildPrefersEarlierSubtreeOverShallowerLaterMatch) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    // Three levels below root, against two for the other "x". A breadth-first search would return
    // that one; the depth-first search finishes the whole subtree of a before it looks at b.
    GameObject* deep = GameObject::Create("x", GameObject::Create("a1", a->transform())->transform());
    GameObject::Create("x", b->transform());  // shallower, but in a later sibling's subtree
    deep->SetActive(false);                     // inactive children are searched too
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "x"), deep->transform());
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "nothing"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "root"), nullptr);  // descendants only
    ExtensionMethods::SetLayerRecursively(root, 9);
    EXPECT_EQ(deep->layer(), 9);
}

TEST(Shuffle, DrawsFromTheBackAndLeavesSmallListsAlone) {
    Random::Seed(5);
    std::vector<int> expected{0, 1, 2, 3, 4};
    // The same draws by hand: k in [0, n), then swap k with n - 1.
    for (int n = 5; n > 1; --n) std::swap(expected[Random::Range(0, n)], expected[n - 1]);
    Random::Seed(5);
    std::vector<int> v{0, 1, 2, 3, 4};
    ExtensionMethods::Shuffle(v);
    EXPECT_EQ(v, expected);
    // No random number is drawn for 0 or 1 elements.
    Random::Seed(11);
    // The first number after seed 11. If either small shuffle below drew one, the same call after
    // them would give the second number instead.
    int ref = Random::Range(0, 1000000);
    Random::Seed(11);
    std::vector<int> one{42}, none;
    ExtensionMethods::Shuffle(one);
    ExtensionMethods::Shuffle(none);
    EXPECT_EQ(Random::Range(0, 1000000), ref);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST_F(FrameworkTest, DontDestroyOnLoadKeepsRootAcrossSingleLoadAndRemovesItself) {
    ASSERT_TRUE(h.LoadScene(0));
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Corvid::DontDestroyOnLoad>();
    GameObject* gone = GameObject::Create("gone");
    // A reference that turns false when its object is destroyed; the raw pointer could not be
    // tested after the load.
    Ref<GameObject> goneRef(gone);
    h.Step();
    // One frame was enough for the component to do its work and go, so the object's survival below
    // does not depend on the component still being there.
    EXPECT_EQ(keep->GetComponent<Corvid::DontDestroyOnLoad>(), nullptr);
    ASSERT_NE(SceneManager::LoadScene(1, LoadSceneMode::Single), nullptr);
    EXPECT_TRUE(keep->IsAlive());
    EXPECT_FALSE(goneRef);
}

}  // namespace
