// Draws a KI blast in flight and at its hit, and an energy wave mid-beam, offscreen at 1280x720
// and 2400x1080, and writes build/<preset>/skills_<what>_<w>x<h>.png for a look. The additive
// energy must brighten the frame where the blast, its hit and the beam stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Template.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "game/config/GameConfig.h"
#include "skills/HomingMissileBlast.h"
#include "skills/PoolingList.h"
#include "skills/UltimateBeam.h"
#include "tests/fighters/fighter_fixture.h"
#include "tests/support/OffscreenWindow.h"

using namespace obol;
using engine::GameObject;
using engine::Vec3;

namespace {

struct Frame {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    int Sum(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return p[0] + p[1] + p[2];
    }
};

/// How much brighter the later frame gets within radius world units of centre: the largest gain
/// of any pixel (channel sum), and the largest share (in percent) of a pixel's headroom to white
/// that it gains. A light sky leaves little headroom, so either one shows the effect.
struct Gain {
    int most = -1000;
    int lift = 0;
    bool Visible() const { return most > 120 || lift > 60; }
};
Gain MaxGain(const Frame& before, const Frame& after, const engine::Camera* cam, Vec3 centre, float radius) {
    Vec3 lo = cam->WorldToScreenPoint(centre + Vec3(-radius, radius, 0));
    Vec3 hi = cam->WorldToScreenPoint(centre + Vec3(radius, -radius, 0));
    Gain g;
    for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(after.height - 1, static_cast<int>(hi.y));
         ++y)
        for (int x = std::max(0, static_cast<int>(lo.x));
             x <= std::min(after.width - 1, static_cast<int>(hi.x)); ++x) {
            const int was = before.Sum(x, y), gain = after.Sum(x, y) - was;
            g.most = std::max(g.most, gain);
            if (was < 765) g.lift = std::max(g.lift, gain * 100 / (765 - was));
        }
    return g;
}

class SkillsScreenshot {
  public:
    SkillsScreenshot(int w, int h) : w(w), h(h) {}

    bool Open(const char* stage) {
        platform = testsupport::OpenOffscreenWindow(w, h);
        if (!platform->ok()) return false;
        GameObject* camGo = GameObject::Create("Camera");
        // the battle camera's close framing of two standing fighters
        camGo->transform()->SetPosition({0, 52.5f, -10});
        cam = camGo->AddComponent<engine::Camera>();
        cam->orthographicSize = 70;
        if (!engine::Instantiate(GameConfig::MapPath(stage))) return false;
        auto players = std::make_shared<BattleSide>(), enemies = std::make_shared<BattleSide>();
        GameObject* a = engine::Instantiate("Characters/PLAYER");
        GameObject* b = engine::Instantiate("Characters/NPC");
        // standing (the body's bottom on the ground), a blast's flight apart
        a->transform()->SetPosition({-110, 27.5f, 0});
        b->transform()->SetPosition({110, 27.5f, 0});
        p1 = a->GetComponent<PlayerControl>();
        p2 = b->GetComponent<NpcControl>();
        players->CharacterList.emplace_back(p1);
        enemies->CharacterList.emplace_back(p2);
        if (!p1->InitFighter(1, players, enemies, fightertest::Levels({"kestrel_1"}))) return false;
        if (!p2->InitFighter(2, enemies, players, fightertest::Levels({"orrin_1"}))) return false;
        p1->StartFight();
        p2->StartFight();
        Frames(30);  // the pooled hit effects have come free
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0 / 45.0);
    }
    Frame Grab() {
        engine::RenderSystem::I().RenderFrame();
        Frame f;
        platform->ReadPixels(f.pixels, f.width, f.height);
        return f;
    }
    void Save(const std::string& what) {
        std::string file = std::string(OBOL_BINARY_DIR) + "/skills_" + what + "_" + std::to_string(w) + "x" +
                           std::to_string(h) + ".png";
        EXPECT_TRUE(platform->SaveScreenshot(file)) << file;
    }
    HomingMissileBlast* ActiveBlast() {
        for (auto& r : p1->pool->normalSKLProjectiles)
            if (r && r->activeSelf()) return r->GetComponent<HomingMissileBlast>();
        return nullptr;
    }

    int w, h;
    std::unique_ptr<engine::SdlPlatform> platform;
    engine::Camera* cam = nullptr;
    PlayerControl* p1 = nullptr;
    NpcControl* p2 = nullptr;
};

void KiBlast(int w, int h, const char* stage) {
    SkillsScreenshot s(w, h);
    ASSERT_TRUE(s.Open(stage));
    Frame plain = s.Grab();
    s.p1->SetKI(s.p1->maxKI());
    s.p1->ChangeState(s.p1->normalSkillState);
    HomingMissileBlast* blast = nullptr;
    for (int i = 0; i < 30 && !blast; ++i) {
        s.Frames(1);
        blast = s.ActiveBlast();
    }
    ASSERT_NE(blast, nullptr);
    s.Frames(5);  // well on its way
    ASSERT_TRUE(blast->gameObject()->activeSelf());
    Vec3 at = blast->transform()->position();
    Frame flight = s.Grab();
    s.Save("kiblast_flight");
    Gain flightGain = MaxGain(plain, flight, s.cam, at, 6);
    EXPECT_TRUE(flightGain.Visible()) << "the blast in flight: " << flightGain.most << ", " << flightGain.lift << "%";

    int hp = s.p2->HP();
    for (int i = 0; i < 60 && s.p2->HP() == hp; ++i) s.Frames(1);
    ASSERT_LT(s.p2->HP(), hp);
    Vec3 hitAt = s.p2->bodyCollider->bounds().center;
    s.Frames(2);
    Frame hit = s.Grab();
    s.Save("kiblast_hit");
    Gain hitGain = MaxGain(plain, hit, s.cam, hitAt, 14);
    EXPECT_TRUE(hitGain.Visible()) << "the hit's flash: " << hitGain.most << ", " << hitGain.lift << "%";
    engine::Engine::Reset();
}

void Wave(int w, int h, const char* stage) {
    SkillsScreenshot s(w, h);
    ASSERT_TRUE(s.Open(stage));
    Frame plain = s.Grab();
    s.p1->SetKI(s.p1->maxKI());
    s.p1->ChangeState(s.p1->ultimateSkillState);
    auto* pool = dynamic_cast<PoolingList*>(s.p1->pool.get());
    ASSERT_NE(pool, nullptr);
    GameObject* beam = pool->UltimateDmgObject(0);
    ASSERT_NE(beam, nullptr);
    for (int i = 0; i < 120 && !beam->activeSelf(); ++i) s.Frames(1);
    ASSERT_TRUE(beam->activeSelf());
    auto* ub = beam->GetComponent<UltimateBeam>();
    for (int i = 0; i < 45 && !ub->hitTarget; ++i) s.Frames(1);
    s.Frames(6);  // mid-way through its hits
    Frame mid = s.Grab();
    s.Save("wave_beam");
    Vec3 between = (s.p1->transform()->position() + s.p2->transform()->position()) * 0.5f;
    // the beam leaves the hands at chest height, 17.5 above the fighter's root
    Gain beamGain = MaxGain(plain, mid, s.cam, between + Vec3(0, 17.5f, 0), 8);
    EXPECT_TRUE(beamGain.Visible()) << "the beam between the fighters: " << beamGain.most << ", " << beamGain.lift << "%";
    engine::Engine::Reset();
}

TEST(SkillsScreenshot, KiBlastInFlightAndAtItsHitAt1280x720) {
    KiBlast(1280, 720, "stage_temple");
}
TEST(SkillsScreenshot, KiBlastInFlightAndAtItsHitAt2400x1080) {
    KiBlast(2400, 1080, "stage_volcano");
}
TEST(SkillsScreenshot, EnergyWaveMidBeamAt1280x720) {
    Wave(1280, 720, "stage_temple");
}
TEST(SkillsScreenshot, EnergyWaveMidBeamAt2400x1080) {
    Wave(2400, 1080, "stage_volcano");
}

}  // namespace
