// The battle HUD laid out over the fight's touch controls on phones from 16:9 to 20:9: with
// everything the fight can show at once on screen (both combo counters, the damage notice, the
// ultimate badges, the pause button), no HUD piece covers a touch button or the joystick, no two
// pieces cover each other, and every piece stays inside the screen. The big banners and the
// ultimate cut-ins are left out: they are brief full-screen moments meant to play over everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "menus/BattleMenu.h"
#include "tests/menus/MenuFixture.h"

namespace {

// The pieces of the HUD, by path under the screen's root object.
const char* const kPieces[] = {
    "P1Panel/Portraits",
    "P1Panel/Portraits/Cooldown",
    "P1Panel/Name",
    "P1Panel/HPBar",
    "P1Panel/KiPill",
    "P2Panel/Portraits",
    "P2Panel/Portraits/Cooldown",
    "P2Panel/Name",
    "P2Panel/HPBar",
    "P2Panel/KiPill",
    "VS",
    "PauseButton",
    "DamageNotice",
    "HitCount1",
    "HitCount2",
};

struct Piece {
    std::string path;
    engine::Transform* transform;
    engine::Rect rect;  // window pixels, top-left origin, y down (as the touch controls measure)
};

std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + "]";
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return outer.Contains({inner.x, inner.y}) && outer.Contains({inner.xMax(), inner.yMax()});
}

bool IsAncestor(const engine::Transform* a, const engine::Transform* b) {
    for (const engine::Transform* t = b->parent(); t; t = t->parent())
        if (t == a) return true;
    return false;
}

struct BattleHudLayoutTest : menutest::MenuTest {
    obol::BattleMenu* hud = nullptr;

    void SetUp() override {
        MenuTest::SetUp();
        obol::GameManager::P1FighterID = {1};
        obol::GameManager::P2FighterID = {2};
        ClearScreens();
        hud = Push<obol::BattleMenu>(obol::ScreenIds::UIMenuBattle);
        ASSERT_NE(hud, nullptr);
        h.Step(2);
        // All that can be up together mid-fight.
        hud->ShowPauseButton();
        for (int i = 0; i < 12; ++i) {
            hud->OnHitCount(true);
            hud->OnHitCount(false);
        }
        hud->Startx2DamageNotice();
        hud->NotifyAssistP1(1);
        hud->NotifyAssistP2(2);
        h.Step(1);
    }
    void TearDown() override {
        engine::Canvas::ClearScreenSize();
        MenuTest::TearDown();
    }

    void UseScreen(int w, int height) {
        h.platform().renderDevice().SetOutputSize({w, height});
        engine::Canvas::SetScreenSize({static_cast<float>(w), static_cast<float>(height)});
        engine::Canvas::ForceUpdateCanvases();
    }

    std::vector<Piece> Pieces(float screenHeight) {
        std::vector<Piece> out;
        for (const char* path : kPieces) {
            engine::Transform* t = hud->transform()->Find(path);
            EXPECT_TRUE(t && t->gameObject()->activeInHierarchy()) << path << " is not on screen";
            if (!t) continue;
            auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
            EXPECT_NE(rt, nullptr) << path;
            if (!rt) continue;
            engine::Vec3 c[4];
            rt->GetWorldCorners(c);
            float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
            for (const engine::Vec3& p : c) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            out.push_back({path, t, {x0, screenHeight - y1, x1 - x0, y1 - y0}});
        }
        return out;
    }
};

TEST_F(BattleHudLayoutTest, NothingOfTheHudCoversTheTouchControlsOrItselfOnPhoneScreens) {
    struct Screen {
        int w, h;
        const char* ratio;
    } screens[] = {{1280, 720, "16:9"},
                   {1920, 1080, "16:9"},
                   {2160, 1080, "18:9"},
                   {2340, 1080, "19.5:9"},
                   {2400, 1080, "20:9"}};
    auto* panel = hud->gameObject()->GetComponentInChildren<engine::TouchControlsPanel>();
    ASSERT_NE(panel, nullptr);
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " (" + s.ratio + ")");
        UseScreen(s.w, s.h);
        const engine::Rect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};

        // The drawn controls: the buttons and the joystick where it rests. The joystick's region
        // is invisible (the stick comes up wherever the thumb lands in it) and is left out.
        std::vector<engine::TouchControl*> controls;
        panel->gameObject()->GetComponentsInChildren<engine::TouchControl>(controls, false);
        int drawn = 0;
        const std::vector<Piece> pieces = Pieces(static_cast<float>(s.h));
        ASSERT_EQ(pieces.size(), std::size(kPieces));
        for (const engine::TouchControl* c : controls) {
            if (c->kind == engine::TouchControl::Kind::Region) continue;
            ++drawn;
            const engine::Rect button = c->ScreenRect();
            EXPECT_TRUE(Inside(button, screen))
                << c->gameObject()->name() << " " << Describe(button) << " leaves the screen";
            for (const Piece& p : pieces)
                EXPECT_FALSE(p.rect.Overlaps(button)) << p.path << " " << Describe(p.rect) << " covers "
                                                      << c->gameObject()->name() << " " << Describe(button);
        }
        EXPECT_EQ(drawn, 7);  // six buttons and the joystick

        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& a = pieces[i];
            EXPECT_TRUE(Inside(a.rect, screen)) << a.path << " " << Describe(a.rect) << " leaves the screen";
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& b = pieces[j];
                // A badge sits on its own piece, inside it (the ultimate badge on the portrait).
                if (IsAncestor(a.transform, b.transform)) {
                    EXPECT_TRUE(Inside(b.rect, a.rect))
                        << b.path << " " << Describe(b.rect) << " leaves " << a.path;
                    continue;
                }
                EXPECT_FALSE(a.rect.Overlaps(b.rect))
                    << a.path << " " << Describe(a.rect) << " covers " << b.path << " " << Describe(b.rect);
            }
        }
    }
}

}  // namespace
