// Every fighter level's skeleton: it loads cleanly, carries every animation the fighter states
// and skills play, puts attack events only where the states expect them, and its template
// names hit points on existing bones.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/SkeletonData.h"
#include "engine/resources/Resources.h"
#include "fighters/data/CharacterInfo.h"
#include "game/config/ConfigFighter.h"
#include "game/config/GameConfig.h"
#include "tests/support/Harness.h"

using namespace obol;
using engine::Resources;
using engine::SkeletonData;

namespace {

// Names the fighter states play besides the animation-id table, and the names skill content
// may play on its owner (docs/CONTENT.md).
const char* const kStateAnimations[] = {
    "idle_fly", "idle_stand", "guard", "guard_success", "counter_prepare", "counter", "charge_yellow",
    "charge_red", "charge_blue", "charge_green", "charge_pink", "charge_orange", "charge_purple", "idle",
    "move_foward", "move_backward", "basic_attack_punch_01", "basic_attack_punch_02", "basic_attack_punch_03",
    "basic_attack_kick_04", "basic_attack_05", "fast_move_foward_blue", "fast_move_foward_red",
    "fast_move_foward_green", "fast_move_foward_yellow", "fast_move_foward_purple", "fast_move_foward_orange",
    "fast_move_foward_pink", "skill_multi_fireball", "skill_multi_fireball3", "hit_01", "hit_02", "hit_03",
    "hit_04", "hit_knock", "die", "stun", "teleport_in", "teleport_out", "skill_ultimate_pain_phase_01",
    "basic_attack_01", "basic_attack_02", "basic_attack_kick_01", "basic_attack_kick_03", "basic_attack_kick_05",
    "basic_attack_kick_07", "ultimate_skill_start", "ultimate_skill_loop", "ultimate_skill_end",
    "skill_ultimate_pain_phase_02", "skill_ultimate_pain_phase_03"};

// A fresh fixture is made for each test, with the harness built before the table is loaded.
struct ContentSkeletons : ::testing::Test {
    testsupport::Harness h;
    std::shared_ptr<const ConfigFighter> fighters = Resources::Load<ConfigFighter>("DataTable/ConfigFighter");

    // The fighter pointer refers into the table's records, so a Level is valid only while the
    // fixture holds the table. The info pointer may be null, as Levels() stores whatever the load
    // returned.
    struct Level {
        const ConfigFighterRecord* fighter;
        std::string name;
        std::shared_ptr<const CharacterInfo> info;
    };
    // Dereferences the table without a check, so a test has to assert fighters before calling
    // this.
    std::vector<Level> Levels() {
        std::vector<Level> out;
        for (const auto& r : fighters->records)
            for (const auto& l : r.GetLevelData())
                out.push_back({&r, l, Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(l))});
        return out;
    }
    // The skeleton data a level's template shows.
    std::shared_ptr<const SkeletonData> SkeletonOf(const CharacterInfo& info, const engine::json** component) {
        // The level's template is read as JSON, and the first component of type SkeletonAnimation
        // decides which skeleton data is loaded. The result is null when the template does not
        // load or has no such component.
        auto tmpl = Resources::LoadJson(info.animatorController);
        if (!tmpl) return nullptr;
        for (const auto& c : tmpl->at("components"))
            if (c.value("type", "") == "SkeletonAnimation") {
                if (component) *component = &c;
                return Resources::Load<SkeletonData>(c.value("skeletonData", ""));
            }
        return nullptr;
    }
};

TEST_F(ContentSkeletons, EveryLevelHasASkeletonWithEveryAnimation) {
    ASSERT_TRUE(fighters);
    h.log().Clear();
    // One list serves all levels: the state names first, then what each fighter's base level adds
    // below.
    std::vector<std::string> required(std::begin(kStateAnimations), std::end(kStateAnimations));
    for (const auto& r : fighters->records) {
        auto levels = r.GetLevelData();
        auto base = Resources::Load<CharacterInfo>(GameConfig::FighterConfigPath(levels[0]));
        ASSERT_TRUE(base);
        // These names come from every fighter and are later asked of every level, so a skeleton
        // must also carry the combo, super and ultimate animations of the other fighters. A new
        // combo name on one fighter's base level therefore becomes a demand on all skeletons.
        for (const auto& name : base->ComboAtkAnim) required.push_back(name);
        required.push_back(base->superMoveData.SkillAnimation);
        required.push_back(base->ultimateMoveData.SkillAnimation);
    }
    for (const auto& l : Levels()) {
        SCOPED_TRACE(l.name);
        ASSERT_TRUE(l.info);
        auto sk = SkeletonOf(*l.info, nullptr);
        ASSERT_TRUE(sk) << l.info->animatorController;
        for (const auto& a : required) EXPECT_NE(sk->FindAnimation(a), nullptr) << a;
        // The level's own combo is checked as well, because the required list took combos from
        // base levels only and a higher level may name different ones.
        for (const auto& a : l.info->ComboAtkAnim) EXPECT_NE(sk->FindAnimation(a), nullptr) << a;
        for (const auto& a : sk->animations) EXPECT_GT(a.duration, 0) << a.name;
    }
    // The log was cleared before the loop, so a line here comes from loading the levels, templates
    // or skeletons in this test.
    EXPECT_TRUE(h.log().Lines().empty()) << h.log().Lines().front();
}

TEST_F(ContentSkeletons, AttackEventsOnlyInTheAnimationsThatOpenHits) {
    ASSERT_TRUE(fighters);
    for (const auto& l : Levels()) {
        SCOPED_TRACE(l.name);
        auto sk = SkeletonOf(*l.info, nullptr);
        ASSERT_TRUE(sk);
        // The set is rebuilt for each level from its own data: its combo steps, the counter and
        // its super move. The ultimate's animation is not added, so it must be free of events
        // unless it shares a name with one of these.
        std::set<std::string> allowed(l.info->ComboAtkAnim.begin(), l.info->ComboAtkAnim.end());
        allowed.insert("counter");
        allowed.insert(l.info->superMoveData.SkillAnimation);
        for (const auto& a : sk->animations) {
            // An animation outside the set, such as "idle" when no combo or super move uses that
            // name, fails on its first event. The continue then skips the checks below, which
            // demand at least one event.
            if (!allowed.count(a.name)) {
                EXPECT_TRUE(a.events.empty()) << a.name << " carries events";
                continue;
            }
            EXPECT_FALSE(a.events.empty()) << a.name << " never opens its hit";
            for (const auto& e : a.events) {
                EXPECT_TRUE(e.name == "hit" || e.name == "SetHitDataIndex") << e.name;
                // An event exactly at the end of the animation still passes.
                EXPECT_LE(e.time, a.duration);
                if (e.name == "SetHitDataIndex") {
                    // The event's integer is read as a hit index, and only these two indices may
                    // be switched to from an animation.
                    EXPECT_TRUE(e.intValue == static_cast<int>(HitDataIndexName::SUPER_ATK_PUSH) ||
                                e.intValue == static_cast<int>(HitDataIndexName::DASH_ATK));
                    // The index must also lead to hit data in this same level, not just be a legal
                    // enum value.
                    EXPECT_NE(l.info->FindHitData(static_cast<HitDataIndexName>(e.intValue)), nullptr);
                }
            }
        }
        // every combo step opens its hit before the step may end
        for (size_t i = 0; i < l.info->ComboAtkAnim.size(); ++i) {
            // Step i pairs this animation with atkData[i], which relies on the two lists being
            // equally long, as the fighter data test demands.
            const auto* a = sk->FindAnimation(l.info->ComboAtkAnim[i]);
            ASSERT_NE(a, nullptr);
            ASSERT_FALSE(a->events.empty());
            // The first stored event must come strictly before the step's end: with an endTime of
            // 0.5, an event at 0.2 passes and one at 0.5 fails. The assertion above keeps front()
            // off an empty list.
            EXPECT_LT(a->events.front().time, l.info->atkData[i].endTime);
        }
    }
}

TEST_F(ContentSkeletons, AttachmentsAndHitPointsNameExistingParts) {
    ASSERT_TRUE(fighters);
    for (const auto& l : Levels()) {
        SCOPED_TRACE(l.name);
        const engine::json* anim = nullptr;
        auto sk = SkeletonOf(*l.info, &anim);
        ASSERT_TRUE(sk);
        EXPECT_TRUE(sk->FindAnimation(anim->value("animationName", "")));
        for (const auto& cfg : l.info->attachmentConfigs) {
            // An entry has three parts split at the first two slashes. For "x/arm/sword", a is 1
            // and b is 5, so the slot is substr(2, 3), "arm", and the attachment is substr(6),
            // "sword". With no slash at all, a + 1 wraps to 0, the second search fails too, and
            // the assertion below catches it.
            auto a = cfg.find('/'), b = cfg.find('/', a + 1);
            ASSERT_NE(b, std::string::npos) << cfg;
            int slot = sk->FindSlot(cfg.substr(a + 1, b - a - 1));
            // Must stop here on a negative result, since the cast to size_t below would turn it
            // into a huge index.
            ASSERT_GE(slot, 0) << cfg;
            EXPECT_GE(sk->slots[static_cast<size_t>(slot)].FindAttachment(cfg.substr(b + 1)), 0) << cfg;
        }
        // No null check is needed: SkeletonOf has already returned a skeleton, which it can do
        // only after loading this same template.
        auto tmpl = Resources::LoadJson(l.info->animatorController);
        int hitPoints = 0;
        for (const auto& child : tmpl->value("children", engine::json::array())) {
            // Only direct children of the template root with this exact name count as hit points.
            if (child.value("name", "") != "GameHitPoint") continue;
            ++hitPoints;
            for (const auto& c : child.at("components"))
                if (c.value("type", "") == "BoneFollower") {
                    // Each hit point that follows a bone must name one the skeleton has, and a
                    // missing "bone" key is looked up as an empty name. A hit point without a
                    // BoneFollower still counts.
                    EXPECT_GE(sk->FindBone(c.value("bone", "")), 0);
                }
        }
        EXPECT_GE(hitPoints, 4);
    }
}

}  // namespace
