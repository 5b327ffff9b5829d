/*
 * Drives four small UI components, a pulsing badge, two hold-to-act buttons and clickable text
 * links, through simulated frames and pointer events. Pointer calls feed the shared event system
 * and take effect when it processes them, either by a direct Process call or during a harness
 * step. The harness advances 45 frames per simulated second, so the frame counts in the tests are
 * chosen to land just before or after a component's period.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "framework/ui/HoldToScaleButton.h"
#include "framework/ui/HoldToTriggerButton.h"
#include "framework/ui/NotificationEffect.h"
#include "framework/ui/TextHyperlink.h"
#include "tests/support/Harness.h"
#include "tests/ui/UITestUtil.h"

using namespace engine;
using namespace Corvid;

namespace {

struct UIWidgetsTest : ::testing::Test {
    testsupport::Harness h;
    Canvas* canvas = nullptr;
    EventSystem& es = EventSystem::I();
    void SetUp() override { canvas = uitest::MakeCanvas(); }
    // Makes a 100 by 100 image with a Button on it. At the default position it is centred on the
    // screen point (960, 540), so x from 910 to 1010 is inside at scale 1.
    Button* MakeButton(const char* name, Vec2 pos = {0, 0}) {
        auto* img = uitest::MakeImage(canvas->transform(), name, {100, 100}, pos);
        return img->gameObject()->AddComponent<Button>();
    }
};

}  // namespace

// The pulse runs from 1.0 to 1.2 and back in 1.6 s, which is 72 frames. The active tween count is
// checked at each stage because a sequence that outlives its badge, or a second one on the same
// badge, would keep changing the scale.
TEST_F(UIWidgetsTest, BadgePulsesAndRestartsFromScaleFromWithOneSequence) {
    GameObject* badge = uitest::MakeRect(canvas->transform(), "Badge", {40, 40})->gameObject();
    auto* fx = badge->AddComponent<NotificationEffect>();
    ASSERT_NE(fx->effect(), nullptr);
    EXPECT_EQ(TweenManager::I().ActiveCount(), 1);
    h.Step(36);  // 0.8 s: at the peak
    EXPECT_NEAR(badge->transform()->localScale().x, 1.2f, 1e-3f);
    h.Step(36);  // 1.6 s: back at rest, one full pulse
    EXPECT_NEAR(badge->transform()->localScale().x, 1.0f, 1e-3f);
    // Ten frames, about 0.22 s, into the second pulse: the scale is between its end values, so
    // stopping here can be told from a reset.
    h.Step(10);
    float mid = badge->transform()->localScale().x;
    EXPECT_GT(mid, 1.0f);

    badge->SetActive(false);
    EXPECT_EQ(fx->effect(), nullptr);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, mid);  // stays where the pulse was
    EXPECT_EQ(TweenManager::I().ActiveCount(), 0);
    badge->SetActive(true);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 1.0f);
    fx->OnEnable();  // a second enable without a disable still leaves one pulse
    h.Step();
    EXPECT_EQ(TweenManager::I().ActiveCount(), 1);
}

// The base scale is 0.5, so the expected 1.2 shows that the held scale replaces it; multiplying
// would give 0.6. Leaving the button or disabling it must bring back the remembered 0.5, not 1.
TEST_F(UIWidgetsTest, HoldToScaleScalesWhileHeldAndInside) {
    Button* b = MakeButton("Btn");
    b->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* hs = b->gameObject()->AddComponent<HoldToScaleButton>();
    es.PointerDown(0, {960, 540});
    es.Process();
    EXPECT_EQ(b->transform()->localScale(), Vec3(1.2f, 1.2f, 1.2f));  // absolute, not x base
    // x = 1300 is far outside even at the enlarged scale, where the button reaches only to 1020,
    // so the change of size cannot affect the result.
    es.PointerMove(0, {1300, 540});  // out
    es.Process();
    EXPECT_EQ(b->transform()->localScale(), Vec3(0.5f, 0.5f, 1));
    es.PointerMove(0, {961, 540});  // back in
    es.Process();
    EXPECT_EQ(b->transform()->localScale(), Vec3(1.2f, 1.2f, 1.2f));
    b->gameObject()->SetActive(false);  // the screen closes mid-press
    EXPECT_EQ(b->transform()->localScale(), Vec3(0.5f, 0.5f, 1));
    EXPECT_FALSE(hs->onHold());
    b->gameObject()->SetActive(true);
    // Ends the press that the deactivation interrupted, so that the next part starts with the
    // pointer up.
    es.PointerUp(0, {961, 540});
    es.Process();

    // Not interactable: a press does nothing, and neither does moving in and out.
    b->interactable = false;
    es.PointerDown(0, {960, 540});
    es.PointerMove(0, {1300, 540});
    es.PointerMove(0, {960, 540});
    es.Process();
    EXPECT_EQ(b->transform()->localScale(), Vec3(0.5f, 0.5f, 1));
    EXPECT_FALSE(hs->onHold());
    es.PointerUp(0, {960, 540});
    es.Process();
    EXPECT_EQ(b->transform()->localScale(), Vec3(0.5f, 0.5f, 1));
}

// The first repeat comes only after a full 0.15 s, so one second gives 6 clicks. Repeats and the
// release go through the same onClick, which makes a hold count one more than its repeats.
TEST_F(UIWidgetsTest, HoldToTriggerRepeatsAboutSixTimesASecondThenReleaseClicks) {
    Button* b = MakeButton("Plus");
    b->gameObject()->AddComponent<HoldToTriggerButton>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    es.PointerDown(0, {960, 540});
    h.Step(45);  // one second held at 45 frames per second
    EXPECT_EQ(clicks, 6);
    es.PointerUp(0, {960, 540});
    h.Step();
    EXPECT_EQ(clicks, 7);  // the ordinary click of the release

    // Frozen game time: no repeats.
    clicks = 0;
    // The repeat timer follows scaled time, so a paused game produces no clicks however long the
    // button is held.
    Time::timeScale = 0;
    es.PointerDown(0, {960, 540});
    h.Step(45);
    EXPECT_EQ(clicks, 0);
    Time::timeScale = 1;
    es.PointerUp(0, {960, 540});
    h.Step();
}

// Losing interactability freezes the hold timer; it neither runs on nor resets. Five frames give
// 0.111 s, the 45 blocked frames add nothing, and two more reach 0.156 s, past the 0.15 s period.
TEST_F(UIWidgetsTest, HoldToTriggerStopsWhileNotInteractableWithoutAccumulating) {
    Button* b = MakeButton("Plus");
    b->gameObject()->AddComponent<HoldToTriggerButton>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    es.PointerDown(0, {960, 540});
    h.Step(5);  // 0.111 s accumulated
    b->interactable = false;
    h.Step(45);
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    h.Step(1);  // 0.133: still below the period, nothing was saved up meanwhile
    EXPECT_EQ(clicks, 0);
    h.Step(1);  // 0.156
    EXPECT_EQ(clicks, 1);
}

// The label holds plain text, a web link and a script link, and each is clicked at the centre of
// its laid-out run. Only the web link may reach the device; the script link is recognised as a
// link by the layout but is not opened.
TEST_F(UIWidgetsTest, HyperlinkOpensOnlyAllowedLinksUnderThePointer) {
    auto* rt = uitest::MakeRect(canvas->transform(), "Label", {1600, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleLeft;
    text->text = "Read the <link=\"https://example.org/privacy\">privacy policy</link> or "
                 "<link=javascript:alert(1)>this</link> now";
    auto* link = rt->gameObject()->AddComponent<TextHyperlink>();
    // A cast to a reference throws if the backend is of another type, so the test stops here and
    // does not count openings on the wrong device.
    auto& dev = dynamic_cast<NullDeviceBackend&>(Device::backend());
    int before = dev.urlsOpened;

    const auto& runs = text->Layout().runs;
    Rect linkRect, badRect, plainRect;
    for (auto& r : runs) {
        if (r.link == "https://example.org/privacy") linkRect = r.rect;
        else if (r.link.empty() && plainRect.width == 0) plainRect = r.rect;
        else if (r.link == "javascript:alert(1)") badRect = r.rect;
    }
    ASSERT_GT(linkRect.width, 0);
    ASSERT_GT(badRect.width, 0);
    // Run rectangles are local to the label while pointer events use screen positions, so each
    // centre is transformed before the click.
    auto toScreen = [&](Vec2 local) {
        Vec3 w = rt->TransformPoint({local.x, local.y, 0});
        return Vec2(w.x, w.y);
    };
    auto click = [&](Vec2 p) {
        es.PointerDown(0, p);
        es.PointerUp(0, p);
        es.Process();
    };
    click(toScreen(plainRect.center()));
    EXPECT_EQ(dev.urlsOpened, before);
    click(toScreen(badRect.center()));
    EXPECT_EQ(dev.urlsOpened, before);
    click(toScreen(linkRect.center()));
    EXPECT_EQ(dev.urlsOpened, before + 1);
    EXPECT_EQ(dev.lastUrl, "https://example.org/privacy");
    EXPECT_EQ(link->lastOpened(), "https://example.org/privacy");
}
