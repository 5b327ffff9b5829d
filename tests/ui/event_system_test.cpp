/*
 * Feeds pointer events to the UI's EventSystem and checks which object is hit, which handlers run
 * and in what order, and how buttons and canvas groups react. The pointer calls queue events;
 * Process, or the next harness frame, dispatches them, so the tests look at results after one of
 * the two. Coordinates are pixels from the bottom left of a 1920 x 1080 canvas, which puts
 * centre-anchored rectangles at (960, 540). One test goes in through Input instead, whose y runs
 * down from the top.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;

namespace {

struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerEnterHandler, IPointerExitHandler,
                  IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// es refers to one process-wide object; MakeCanvas resets it in SetUp, before a test sends its
// first event.
struct EventSystemTest : ::testing::Test {
    testsupport::Harness h;
    Canvas* canvas = nullptr;
    EventSystem& es = EventSystem::I();
    void SetUp() override { canvas = uitest::MakeCanvas(); }
    void Tap(Vec2 p) {
        es.PointerDown(0, p);
        es.PointerUp(0, p);
        es.Process();
    }
};

}  // namespace

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreHitFirst) {
    auto* back = uitest::MakeImage(canvas->transform(), "Back", {400, 400});
    auto* front = uitest::MakeImage(canvas->transform(), "Front", {100, 100});
    Vec2 centre(960, 540);
    EXPECT_EQ(es.Raycast(centre), front->gameObject());
    // 150 pixels off centre is outside Front, which reaches 50, but inside Back, which reaches
    // 200.
    EXPECT_EQ(es.Raycast(centre + Vec2(150, 0)), back->gameObject());
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(es.Raycast(centre), back->gameObject());
    // Front is last again by the next check, so only the cleared flag can explain the miss; it
    // also keeps Front out of the RaycastAll count below, leaving Top and Back.
    front->raycastTarget = false;
    front->transform()->SetAsLastSibling();
    EXPECT_EQ(es.Raycast(centre), back->gameObject());

    // A second canvas with a higher sorting order lies over the first.
    auto* go = GameObject::Create("Over");
    go->AddComponent<RectTransform>();
    auto* over = go->AddComponent<Canvas>();
    over->sortingOrder = 5;
    over->UpdateLayout();
    auto* top = uitest::MakeImage(over->transform(), "Top", {50, 50});
    EXPECT_EQ(es.Raycast(centre), top->gameObject());
    ASSERT_EQ(es.RaycastAll(centre).size(), 2u);
    go->SetActive(false);
    EXPECT_EQ(es.Raycast(centre), back->gameObject());
    EXPECT_EQ(es.Raycast({5, 5}), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupBlocksRaycastsInteractableAndAlpha) {
    auto* back = uitest::MakeImage(canvas->transform(), "Back", {400, 400});
    auto* panel = uitest::MakeImage(canvas->transform(), "Panel", {300, 300});
    auto* btnImg = uitest::MakeImage(panel->transform(), "Btn", {100, 100});
    auto* button = btnImg->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();

    Tap({960, 540});
    EXPECT_EQ(clicks, 1);

    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap({960, 540});
    // Press called from code obeys the group too, not just a tap.
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(clicks, 1);

    group->interactable = true;
    group->blocksRaycasts = false;  // the pointer falls through to what lies below
    EXPECT_EQ(es.Raycast({960, 540}), back->gameObject());
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);

    group->alpha = 0.5f;
    auto* inner = btnImg->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    btnImg->color = Color(1, 1, 1, 0.8f);
    // 0.8 of the image times 0.5 from each of the two groups is 0.2; ignoring the panel's group
    // leaves 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(btnImg->DrawColor().a, 0.2f, 1e-5f);
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(btnImg->DrawColor().a, 0.4f, 1e-5f);
}

TEST_F(EventSystemTest, PressEnterExitClickAndDragThreshold) {
    auto* img = uitest::MakeImage(canvas->transform(), "Target", {200, 200});
    auto* rec = img->gameObject()->AddComponent<Recorder>();
    es.pixelDragThreshold = 10;
    es.PointerDown(0, {960, 540});
    es.PointerMove(0, {965, 540});  // below the threshold: no drag yet
    es.PointerMove(0, {975, 540});
    es.PointerMove(0, {1200, 540});  // leaves the target
    es.PointerUp(0, {1200, 540});
    es.Process();
    // The distance counts from the press: 5 pixels is under the threshold of 10, 15 is over it and
    // gives begin and drag in one move. The target spans x 860 to 1060, so 1200 gives exit before
    // the drag. Released outside, the press yields no click, and end follows up.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "begin", "drag", "exit", "drag", "up", "end"}));

    rec->log.clear();
    es.PointerDown(1, {960, 540});
    es.PointerUp(1, {962, 541});
    es.Process();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

TEST_F(EventSystemTest, PointerEnterNamesTheObjectUnderThePointerAtEachEvent) {
    struct UpProbe : Component, IPointerDownHandler, IPointerUpHandler {
        GameObject* enterAtUp = nullptr;
        // Taking the down, though nothing is done with it, is what gives Target the press and with
        // it the up.
        void OnPointerDown(PointerEventData&) override {}
        void OnPointerUp(PointerEventData& e) override { enterAtUp = e.pointerEnter; }
    };
    auto* target = uitest::MakeImage(canvas->transform(), "Target", {400, 400});
    auto* probe = target->gameObject()->AddComponent<UpProbe>();
    auto* inner = uitest::MakeImage(target->transform(), "Inner", {100, 100});
    es.PointerDown(0, {960, 540});  // lands on Inner; Target takes the press
    es.Process();
    GameObject::Destroy(inner->gameObject());
    h.Step();  // Inner is gone before the finger lifts
    es.PointerUp(0, {960, 540});
    es.Process();
    // The press was made over Inner, so the up must look again at what lies under the pointer; a
    // kept result would name a destroyed object.
    EXPECT_EQ(probe->enterAtUp, target->gameObject());
}

TEST_F(EventSystemTest, DragOfAParentCancelsTheChildButtonsClick) {
    auto* list = uitest::MakeImage(canvas->transform(), "List", {600, 600});
    auto* rec = list->gameObject()->AddComponent<Recorder>();  // takes drags (a scroll view)
    auto* btnImg = uitest::MakeImage(list->transform(), "Btn", {100, 100});
    auto* button = btnImg->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    es.PointerDown(0, {960, 540});
    es.PointerMove(0, {960, 580});
    // The release is back over the button, so only the drag taken by List can withhold the click.
    es.PointerUp(0, {960, 540});
    es.Process();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_NE(std::find(rec->log.begin(), rec->log.end(), "end"), rec->log.end());
    // The cancelled click leaves nothing behind: a plain tap works again.
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
    auto* img = uitest::MakeImage(canvas->transform(), "Btn", {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    // Without a fade the tint is reached in a single frame, so one Step is enough before each
    // comparison.
    button->fadeDuration = 0;
    es.PointerDown(0, {960, 540});
    es.Process();
    h.Step();
    EXPECT_EQ(button->state(), Button::State::Pressed);
    EXPECT_EQ(img->tint, button->pressedColor);
    es.PointerUp(0, {960, 540});
    es.Process();
    h.Step();
    // Pointer 0 still rests on the button after the release, so it is highlighted rather than
    // normal.
    EXPECT_EQ(img->tint, button->highlightedColor);
    button->interactable = false;
    h.Step();
    EXPECT_EQ(img->tint, button->disabledColor);
    // Events injected before a frame are dispatched by that frame.
    button->interactable = true;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    es.PointerDown(0, {960, 540});
    es.PointerUp(0, {960, 540});
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InputSystemPointersReachTheUIWithYFlipped) {
    Canvas::SetScreenSize({1920, 1080});
    auto* img = uitest::MakeImage(canvas->transform(), "Btn", {100, 100}, {0, 300});  // upper half
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The button's centre is at 540 + 300 = 840 from the bottom, which is 1080 - 840 = 240 from
    // the top.
    Vec2 window(960, 540 - 300);  // y down from the top
    Input::PointerDown(3, window);
    h.Step();
    EXPECT_TRUE(button->isPointerDown());
    Input::PointerUp(3, window);
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), Button::State::Normal);  // a lifted touch hovers nothing
    // A cancelled press releases the button without a click and hovers nothing.
    es.PointerDown(4, {960, 840});
    // Sent straight to the event system, so y is 840 from the bottom, not the 240 given to Input.
    es.PointerCancel(4, {960, 840});
    es.Process();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPointerDown());
    h.Step();
    EXPECT_EQ(button->state(), Button::State::Normal);
}
