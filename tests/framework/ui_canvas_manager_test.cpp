/*
 * Checks how screens are loaded from JSON templates, stacked on four UI layers, closed, cached and
 * given input. The fixture writes small templates into a temporary folder, points the resource
 * root there and starts a CanvasManager, so a push follows the path from id to file to instance to
 * layer. Two probe screens stand in for real ones and record the calls made on them, which lets
 * the tests check order and counts as well as the result. The manager's calls are static, as are
 * the resource root, key state, focus flag and time scale, so each test has to leave them as the
 * next one expects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasManager.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace Corvid;

namespace {

// Payload for the parameter tests. Its member defaults, 0 and an empty text, are also what a typed
// screen receives when a push brings nothing usable.
struct ProbeParams {
    int number = 0;
    std::string text;
};

/// A screen that records what the stack calls on it.
class ProbeMenu : public BaseUIMenu {
    OBOL_COMPONENT(ProbeMenu)
public:
    int inits = 0, pops = 0, safeChoices = 0, enables = 0;
    // Set inside Init from the enable count, which is never reset. It proves the order only for
    // the first push of an instance; on a reused one it is true whatever the order.
    bool enabledBeforeInit = false;
    std::string idSeenOnEnable;
    UIParams lastParams;
    void OnEnable() override {
        ++enables;
        // Copies the id at the moment of enabling, so a test can tell that the manager assigned it
        // before the object became active and not just before Push returned.
        idSeenOnEnable = UIIdentifier();
    }
    void Init(const UIParams& p) override {
        ++inits;
        enabledBeforeInit = enables > 0;
        lastParams = p;
    }
    void Pop() override {
        ++pops;
        // The base call does the actual closing. Without it the counter would rise but the screen
        // would stay open and active.
        BaseUIMenu::Pop();
    }
    void HandleSafeChoice() override { ++safeChoices; }
};
OBOL_REGISTER_COMPONENT(ProbeMenu)
void ProbeMenu::DescribeFields(ComponentType<ProbeMenu>& t) {
    // Describes the inherited menu fields, among them the "_UILayer" value that the templates set
    // to choose a layer.
    DescribeMenuFields(t);
}

/// A screen with its own parameter struct.
class TypedProbeMenu : public BaseUIMenuWith<ProbeParams> {
    // The list grows by one with each delivery, so it shows what every push of a reused instance
    // handed over, in order.
    OBOL_COMPONENT(TypedProbeMenu)
public:
    std::vector<ProbeParams> received;
    using BaseUIMenuWith::Init;
    // Declaring this overload hides the base class versions of Init by the usual C++ name rules,
    // which is why the using line above brings them back into view.
    void Init(const ProbeParams& p) override { received.push_back(p); }
};
OBOL_REGISTER_COMPONENT(TypedProbeMenu)
void TypedProbeMenu::DescribeFields(ComponentType<TypedProbeMenu>& t) {
    DescribeMenuFields(t);
}

struct CanvasManagerTest : ::testing::Test {
    testsupport::Harness h;
    std::string root;
    CanvasManager* manager = nullptr;

    // Writes a one-object template whose path follows the id: "Popup/WinPopup" becomes
    // UI/Popup/WinPopup.json under the root, with the missing folders made first. The type string
    // has to match a registered component and the layer string names one of the four layers. The
    // stream is a temporary, so the file is flushed and closed by the end of the statement and can
    // be loaded right after.
    void Screen(const std::string& id, const char* layer, bool active = true,
                const char* type = "ProbeMenu") {
        std::filesystem::path p = std::filesystem::path(root) / "UI" / (id + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << R"({"objects":[{"name":")" << id << R"(","active":)"
                         << (active ? "true" : "false")
                         << R"(,"components":[{"type":"RectTransform","stretch":true},)"
                         << R"({"type":")" << type << R"(","_UILayer":")" << layer << R"("}]}]})";
    }
    // The order matters. The templates must exist before CanvasManager::Init, because Init already
    // opens "Backdrop", and the root and cache are set first so that nothing loaded for an earlier
    // test is found again.
    void SetUp() override {
        root = testsupport::Harness::MakeTempDir("obol-ui-assets");
        Resources::SetRoot(root);
        Resources::ClearCache();
        Screen("MainMenu", "Menu");
        Screen("ShopMenu", "Menu");
        Screen("Popup/WinPopup", "Popup");
        Screen("Popup/MessagePopup", "Popup");
        // The one template stored inactive; it is used to see that a push activates its instance.
        Screen("Loading", "AlwaysOnTop", false);
        Screen("Backdrop", "Background");
        Canvas::SetScreenSize({1920, 1080});
        GameObject* go = GameObject::Create("UICanvas");
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        manager = go->AddComponent<CanvasManager>();
        // "UI/" is the prefix put before each pushed id, so tests say "MainMenu" and not
        // "UI/MainMenu". The second argument is opened at once, so the Background layer is
        // occupied before a test pushes anything.
        CanvasManager::Init("UI/", "Backdrop");
        Input::Reset();
        Application::isFocused = true;
    }
    void TearDown() override {
        Input::Reset();
        Application::isFocused = true;
        Resources::ClearCache();
        std::filesystem::remove_all(root);
    }
    // Gives null both when the push fails and when the screen is of another type, so tests that
    // expect a missing screen call CanvasManager::Push directly to tell the two apart.
    static ProbeMenu* Push(const std::string& id, const UIParams& p = {}) {
        return dynamic_cast<ProbeMenu*>(CanvasManager::Push(id, p));
    }
};

}  // namespace

// Ties three orders together: child position under "UI", layer name and eUILayer value must agree
// for 0 to 3. Reordering the enum without the layer objects, or the other way round, fails here.
// With no banner set, each layer covers the full 1920 by 1080.
TEST_F(CanvasManagerTest, BuildsTheLayerRectanglesAndTheAdsBand) {
    RectTransform* ui = CanvasManager::UIRect();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject()->name(), "UI");
    EXPECT_EQ(ui->GetSiblingIndex() + 1, CanvasManager::AdsRect()->GetSiblingIndex());
    EXPECT_EQ(CanvasManager::AdsRect()->gameObject()->name(), "Ads");
    const char* names[] = {"Background", "Menu", "Popup", "AlwaysOnTop"};
    for (int i = 0; i < 4; ++i) {
        auto* layer = dynamic_cast<RectTransform*>(ui->GetChild(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->gameObject()->name(), names[i]);
        EXPECT_EQ(layer, CanvasManager::LayerRect(static_cast<eUILayer>(i)));
        EXPECT_EQ(layer->rect().size(), Vec2(1920, 1080));
    }
    EXPECT_EQ(CanvasManager::UICanvas(), manager->GetComponent<Canvas>());
}

TEST_F(CanvasManagerTest, PushShowsOnItsLayerAfterEnableThenInitOnTop) {
    ProbeMenu* m = Push("MainMenu", ProbeParams{7, "x"});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->transform()->parent(), CanvasManager::LayerRect(eUILayer::Menu));
    EXPECT_EQ(m->UIIdentifier(), "MainMenu");
    EXPECT_EQ(m->idSeenOnEnable, "MainMenu");
    EXPECT_TRUE(m->enabledBeforeInit);
    const ProbeParams* got = m->lastParams.Get<ProbeParams>();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->number, 7);
    EXPECT_EQ(got->text, "x");
    // Asking for a type other than the one stored yields null and not a reinterpretation of the
    // ProbeParams bytes.
    EXPECT_EQ(m->lastParams.Get<int>(), nullptr);
    ProbeMenu* p = Push("Popup/WinPopup");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform()->parent(), CanvasManager::LayerRect(eUILayer::Popup));
    // A template stored inactive is woken by the push.
    ProbeMenu* l = Push("Loading");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->gameObject()->activeInHierarchy());
    // Waking the stored-inactive template must enable the screen exactly once, not once on
    // creation and again on showing.
    EXPECT_EQ(l->enables, 1);
}

// A push on the Menu layer clears the Popup layer but leaves the earlier menu open underneath,
// hence two opened menus at the end. The popups are hidden and cached without a call to their Pop,
// so cleanup written only in a Pop override does not run on this path.
TEST_F(CanvasManagerTest, MenuPushClosesPopupsWithoutTheirPop) {
    Push("MainMenu");
    ProbeMenu* a = Push("Popup/WinPopup");
    ProbeMenu* b = Push("Popup/MessagePopup");
    // A popup push keeps the open popups and goes on top.
    EXPECT_EQ(CanvasManager::OpenedScreens(eUILayer::Popup), (std::vector<BaseUIMenu*>{a, b}));
    // Position 0 belongs to the first popup, so index 1 puts the newer one last on its layer.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    ProbeMenu* shop = Push("ShopMenu");
    EXPECT_TRUE(CanvasManager::OpenedScreens(eUILayer::Popup).empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(a->pops + b->pops, 0);
    EXPECT_EQ(CanvasManager::CachedCount("Popup/WinPopup"), 1);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), shop);
    EXPECT_EQ(CanvasManager::OpenedScreens(eUILayer::Menu).size(), 2u);
}

// Follows one id through the cache. A closed instance is handed out again and gets a second Init;
// with the cache empty, a further push builds another instance beside the open one. Closing with
// true destroys the instance, so it does not return to the cache.
TEST_F(CanvasManagerTest, RePushReturnsTheCachedInstanceAndDestroyMakesANewOne) {
    ProbeMenu* first = Push("Popup/WinPopup");
    first->Pop();
    EXPECT_EQ(first->pops, 1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ProbeMenu* again = Push("Popup/WinPopup");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->inits, 2);
    // Push, push: two instances, both open.
    ProbeMenu* second = Push("Popup/WinPopup");
    EXPECT_NE(second, first);
    EXPECT_EQ(CanvasManager::OpenedScreens(eUILayer::Popup).size(), 2u);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown("Popup/WinPopup"), first);  // oldest first

    EXPECT_TRUE(CanvasManager::PopSelf(second, true));
    h.Step();
    EXPECT_EQ(CanvasManager::CachedCount("Popup/WinPopup"), 0);
    // Closing without the flag puts the instance back in the cache, so the next push must return
    // this same pointer.
    EXPECT_TRUE(CanvasManager::PopSelf(first));
    ProbeMenu* reused = Push("Popup/WinPopup");
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(CanvasManager::PopSelf(reused, true));
    h.Step();
    ProbeMenu* fresh = Push("Popup/WinPopup");
    ASSERT_NE(fresh, nullptr);
    // The Init count identifies a new object: the old one had already reached 3, so reusing it
    // would give 4. Comparing addresses would prove nothing, as freed memory can be handed out
    // again.
    EXPECT_EQ(fresh->inits, 1);
}

// The return value says whether something was closed; a second close and a null pointer both give
// false. Were the instance cached twice, two later pushes could receive the same object.
TEST_F(CanvasManagerTest, PopSelfOfAClosedScreenChangesNothing) {
    ProbeMenu* m = Push("MainMenu");
    ProbeMenu* p = Push("Popup/WinPopup");
    EXPECT_TRUE(CanvasManager::PopSelf(p));
    EXPECT_FALSE(CanvasManager::PopSelf(p));
    EXPECT_FALSE(CanvasManager::PopSelf(nullptr));
    EXPECT_EQ(CanvasManager::CachedCount("Popup/WinPopup"), 1);  // not cached twice
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), m);
}

TEST_F(CanvasManagerTest, MissingScreenIsLoggedAndGivesNone) {
    EXPECT_EQ(CanvasManager::Push("Popup/NoSuchPopup"), nullptr);
    EXPECT_EQ(h.log().Count("Popup/NoSuchPopup"), 1);  // one clear line
    // A template without a screen component on its root is refused as well.
    std::ofstream(std::filesystem::path(root) / "UI" / "Plain.json") << R"({"objects":[{"name":"Plain"}]})";
    EXPECT_EQ(CanvasManager::Push("Plain"), nullptr);
    EXPECT_TRUE(h.log().Contains("has no BaseUIMenu"));
    EXPECT_EQ(CanvasManager::IsSpecificUIShown("Plain"), nullptr);
    // The refused template must not leave a stray object in the scene.
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
}

// A push has to find its template before it changes the stack. If it cleared popups first, a wrong
// Menu-layer id would close them and show nothing in their place.
TEST_F(CanvasManagerTest, MissingScreenIsReportedOnceAndLeavesTheStackAsItWas) {
    ProbeMenu* menu = Push("MainMenu");
    ProbeMenu* popup = Push("Popup/WinPopup");
    // A Menu-layer screen that is not there: no popup dropped, the menu stays on top of its layer.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CanvasManager::Push("GameModeMenu"), nullptr);
    EXPECT_EQ(h.log().Count("GameModeMenu"), 1);
    EXPECT_EQ(CanvasManager::OpenedScreens(eUILayer::Popup), (std::vector<BaseUIMenu*>{popup}));
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), menu);
    EXPECT_TRUE(popup->gameObject()->activeSelf());

    // Leading on to a missing screen keeps the current one open; to a real one closes it.
    EXPECT_EQ(menu->ReplaceWith("GameModeMenu"), nullptr);
    // ReplaceWith opens the new screen before it closes the current one: a failed push leaves the
    // Pop count at 0, a successful one brings it to 1. Unlike the clearing of popups by a menu
    // push, this path does go through Pop.
    EXPECT_EQ(menu->pops, 0);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    BaseUIMenu* shop = menu->ReplaceWith("ShopMenu", ProbeParams{3, "shop"});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(menu->pops, 1);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu), shop);
    EXPECT_EQ(static_cast<ProbeMenu*>(shop)->lastParams.Get<ProbeParams>()->number, 3);
}

// One cached instance is pushed three times, with matching, absent and mismatched parameters. Init
// still runs each time, so received ends with three entries, the last two holding defaults. The
// Pop calls in between make the next push reuse the instance.
TEST_F(CanvasManagerTest, TypedScreenGetsItsParamsOrLogsAndRunsWithDefaults) {
    Screen("Popup/TypedPopup", "Popup", true, "TypedProbeMenu");
    auto* t = dynamic_cast<TypedProbeMenu*>(CanvasManager::Push("Popup/TypedPopup", ProbeParams{5, "five"}));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->received.size(), 1u);
    EXPECT_EQ(t->received[0].number, 5);
    EXPECT_EQ(t->received[0].text, "five");
    EXPECT_FALSE(h.log().Contains("Not enough params"));
    t->Pop();

    // A local type unrelated to ProbeParams, so the stored parameters are present but cannot be
    // read as the type the screen wants.
    struct Other {
        bool flag = true;
    };
    EXPECT_EQ(CanvasManager::Push("Popup/TypedPopup"), t);
    EXPECT_EQ(h.log().Count("[TypedProbeMenu] Not enough params"), 1);
    EXPECT_FALSE(h.log().Contains("another type"));
    t->Pop();
    EXPECT_EQ(CanvasManager::Push("Popup/TypedPopup", Other{}), t);
    EXPECT_TRUE(h.log().Contains("[TypedProbeMenu] was pushed with parameters of another type"));
    // Log counts add up over the test: one from the push without parameters, one from this push,
    // which also logs the type mismatch.
    EXPECT_EQ(h.log().Count("[TypedProbeMenu] Not enough params"), 2);
    ASSERT_EQ(t->received.size(), 3u);
    EXPECT_EQ(t->received[1].number, 0);  // defaults
    EXPECT_EQ(t->received[2].text, "");
}

// The search starts at the given layer, or at AlwaysOnTop when none is given, and moves down until
// it finds an open screen. From Menu it first reaches "Backdrop" on Background; from Popup, which
// is empty, it finds the menu below and ignores "Loading" above.
TEST_F(CanvasManagerTest, CurrentMenuSearchesDownFromALayer) {
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Menu)->UIIdentifier(), "Backdrop");
    ProbeMenu* menu = Push("MainMenu");
    ProbeMenu* top = Push("Loading");
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), top);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(eUILayer::Popup), menu);
    CanvasManager::PopAllLayer(eUILayer::Menu);
    CanvasManager::PopAllLayer(eUILayer::Background);
    CanvasManager::PopAllLayer(eUILayer::AlwaysOnTop);
    EXPECT_EQ(CanvasManager::GetCurrentMenu(), nullptr);
}

TEST_F(CanvasManagerTest, BackKeyRepeatsEveryPoint15UnscaledSecondsAndNeverUnfocused) {
    ProbeMenu* menu = Push("MainMenu");
    ProbeMenu* top = Push("Loading");
    Time::timeScale = 0;  // paused: the back key still works
    Input::SetKey(Key::Escape, true);
    h.Step(45);  // one second held
    // The press acts without waiting for a full period, then repeats follow: at 45 frames a second
    // 0.15 s is 6.75 frames, so one second holds the first call plus six repeats. Only the topmost
    // screen hears them.
    EXPECT_EQ(top->safeChoices, 7);
    EXPECT_EQ(menu->safeChoices, 0);
    Input::SetKey(Key::Escape, false);
    h.Step(10);
    EXPECT_EQ(top->safeChoices, 7);

    Input::SetKey(Key::Escape, true);
    Application::isFocused = false;
    h.Step(45);
    EXPECT_EQ(top->safeChoices, 7);
    Application::isFocused = true;
    // Escape is still held from before, so the first focused frame is enough to act once more,
    // taking the count from 7 to 8.
    h.Step(1);
    EXPECT_EQ(top->safeChoices, 8);
    // The fixture's SetUp and TearDown do not touch the time scale, so it is put back here.
    Time::timeScale = 1;

    // Nothing open: the key does nothing and nothing breaks.
    CanvasManager::PopAllLayer(eUILayer::AlwaysOnTop);
    CanvasManager::PopAllLayer(eUILayer::Menu);
    CanvasManager::PopAllLayer(eUILayer::Background);
    // Escape is still down, and 20 frames are about 0.44 s, long enough for the handler to run
    // more than once with no screen to call.
    h.Step(20);
}

// The first argument picks the edge, true for top. A bottom banner of 70 lifts the layer's lower
// offset and leaves 1080 - 70 = 1010 of height, while the Ads rectangle fills the 70 that were
// freed. Corner 0 is the lower left and corner 2 the upper right.
TEST_F(CanvasManagerTest, AdsBannerBandAndBackToFullScreen) {
    RectTransform* popup = CanvasManager::LayerRect(eUILayer::Popup);
    RectTransform* ads = CanvasManager::AdsRect();
    CanvasManager::SetAdsBannerSize(false, 70, eUILayer::Popup);
    EXPECT_EQ(popup->offsetMin(), Vec2(0, 70));
    EXPECT_EQ(popup->offsetMax(), Vec2(0, 0));
    EXPECT_EQ(popup->rect().size(), Vec2(1920, 1010));
    Vec3 c[4];
    ads->GetWorldCorners(c);
    EXPECT_EQ(Vec2(c[0]), Vec2(0, 0));
    EXPECT_EQ(Vec2(c[2]), Vec2(1920, 70));
    EXPECT_EQ(CanvasManager::LayerRect(eUILayer::Menu)->rect().size(), Vec2(1920, 1080));  // one layer only

    CanvasManager::SetAdsBannerSize(true, 70, eUILayer::Popup);
    // Switching edges has to clear the old offset too, or the layer would lose 70 at both ends.
    // The top band then runs from 1010 to 1080.
    EXPECT_EQ(popup->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(popup->offsetMax(), Vec2(0, -70));
    ads->GetWorldCorners(c);
    EXPECT_EQ(Vec2(c[0]), Vec2(0, 1010));
    EXPECT_EQ(Vec2(c[2]), Vec2(1920, 1080));

    CanvasManager::SetAdsBannerSize(false, 70, eUILayer::Popup);
    // A height of 0 gives the space back. The band is set just before so that there is an offset
    // to undo.
    CanvasManager::SetAdsBannerSize(false, 0, eUILayer::Popup);
    EXPECT_EQ(popup->offsetMin(), Vec2(0, 0));
    EXPECT_EQ(popup->offsetMax(), Vec2(0, 0));
    EXPECT_EQ(popup->rect().size(), Vec2(1920, 1080));
}
