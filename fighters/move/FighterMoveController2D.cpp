/*
 * Passes a requested step through a chain of rules and moves the fighter by what is left of it.
 * The horizontal and vertical rules weigh the step against the battle camera's fighter distances
 * and the stage limits, an attack step then meets a ray test, and Apply translates the transform
 * and stores the velocity. Update stands apart from this chain: it derives the contact flags from
 * the current position, so a later move shows in them at the next Update. Awake finds the stage,
 * capsule and character that the rest relies on; a null one has a fallback.
 */
#include "fighters/move/FighterMoveController2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "fighters/IBattleCamera.h"
#include "fighters/PlayerControl.h"
#include "game/stage/MapInfo.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FighterMoveController2D)

void FighterMoveController2D::DescribeFields(engine::ComponentType<FighterMoveController2D>& t) {
    // A layer number mask, or a list of layer names: "EnemyMask": ["NPC"].
    t.Custom("EnemyMask", [](FighterMoveController2D& m, const engine::json& j, engine::BuildContext& ctx) {
        if (j.is_number_unsigned() || j.is_number_integer()) {
            m.EnemyMask = j.get<uint32_t>();
        } else if (j.is_array()) {
            m.EnemyMask = engine::LayerMask::GetMask(j.get<std::vector<std::string>>());
        } else {
            ctx.Error("FighterMoveController2D", "EnemyMask", "expected a mask or a list of layer names");
        }
    });
}

namespace {
float CameraAspect() {
    if (engine::Camera* cam = engine::Camera::main()) return cam->aspect();
    engine::Vec2i s = engine::Graphics::screenSize();
    return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}
}  // namespace

float FighterMoveController2D::SpreadLimit(float aspect) {
    // A 4:3 screen (1.333) gets 250, 16:9 (1.78) gets 325 and 20:9 (2.22) gets 400.
    if (aspect <= 1.34f) return 250;
    if (aspect < 2.0f) return 325;
    if (aspect < 2.3f) return 400;
    return 325;  // the widest screens keep the middle spread, not more
}

void FighterMoveController2D::Awake() {
    if (engine::GameObject* map = engine::GameObject::FindWithTag("MAP"))
        mapInfo = map->GetComponent<MapInfo>();
    if (!mapInfo)
        engine::Log::Error("[FighterMoveController2D] no stage: no object tagged 'MAP' with a MapInfo");
    engine::Transform* body = transform()->Find("BODY");
    if (body) bodyBoxCollider = body->GetComponent<engine::CapsuleCollider2D>();
    if (bodyBoxCollider) {
        engine::Vec3 size = bodyBoxCollider->bounds().size();
        mColliderSize = {size.x, size.y};
    } else {
        engine::Log::Error("[FighterMoveController2D] '{}' has no 'BODY' child with a capsule collider",
                           name());
    }
    character = GetComponent<BaseCharacter>();
}

void FighterMoveController2D::Update() {
    CharacterCollisionState2D& s = mCollisionState;
    // Last frame's below is copied before this frame's value replaces it, because
    // becameGroundedThisFrame compares the two.
    s.wasGroundedLastFrame = s.below;
    s.reset();
    if (!mapInfo) return;
    engine::Vec2 half = mColliderSize * 0.5f;
    engine::Vec3 p = transform()->position();
    // A gap under 2 units counts as contact, and so does a negative one: with the ground at 0, a
    // half height of 10 and y at 11.5, the gap is 1.5 and the fighter is grounded.
    s.below = p.y - half.y - mapInfo->ground < checkMapValue;
    s.above = mapInfo->sky - (p.y + half.y) < checkMapValue;
    s.left = p.x - half.x - mapInfo->left < checkMapValue;
    s.right = mapInfo->right - (p.x + half.x) < checkMapValue;
    s.becameGroundedThisFrame = s.below && !s.wasGroundedLastFrame;
}

engine::Vec2 FighterMoveController2D::CapsuleHalfSize() const {
    return bodyBoxCollider ? bodyBoxCollider->size() * 0.5f : engine::Vec2(0, 0);
}

void FighterMoveController2D::move(engine::Vec2 delta, bool move, bool dead_) {
    if (delta.x != 0) delta.x = HorizontalRule(delta.x, move);
    if (delta.y != 0) delta.y = VerticalRule(delta.y, move, dead_);
    Apply(delta);
}

void FighterMoveController2D::moveATK(engine::Vec2 delta) {
    if (delta.x != 0) delta.x = HorizontalRule(delta.x, true);
    if (delta.y != 0) delta.y = VerticalRule(delta.y, true, false);
    if (delta != engine::Vec2(0, 0)) delta = BodyStop(delta);
    Apply(delta);
}

void FighterMoveController2D::Apply(engine::Vec2 step) {
    transform()->Translate({step.x, step.y, 0});
    // The velocity comes from the step after the rules, so a cancelled step reads 0 and a reversed
    // one points backwards. A zero frame time keeps the previous value.
    if (engine::Time::deltaTime > 0) mVelocity = step / engine::Time::deltaTime;
}

float FighterMoveController2D::HorizontalRule(float dx, bool selfMade) const {
    engine::Vec3 p = transform()->position();
    float half = CapsuleHalfSize().x;
    float leftEdge = p.x - half, rightEdge = p.x + half;
    IBattleCamera* cam = IBattleCamera::Current();
    float width = cam ? cam->CurrentWidthDiffTweenTwoChar() : 0.0f;

    // Within the stage: a self-made step bounces back by half, a pushed one stops at the limit.
    auto clampToStage = [&](float d) {
        if (!mapInfo) return d;
        // With the limit at 100, the right edge at 99 and a step of 4, a self-made step becomes -2
        // and a pushed one 1.
        if (rightEdge + d > mapInfo->right) d = selfMade ? -0.5f * d : mapInfo->right - rightEdge;
        if (leftEdge + d < mapInfo->left) d = selfMade ? -0.5f * d : mapInfo->left - leftEdge;
        return d;
    };
    // The spread is tested with the signed step, as the fighters' distance would change.
    if (width + dx < SpreadLimit(CameraAspect())) return clampToStage(dx);
    if (!selfMade) return clampToStage(-dx);
    bool p1OnTheRight = cam && cam->P1IsOnTheRightSideOfP2();
    // P1 is the human's fighter, so the test is mirrored for the computer's. An outward step of 4
    // to the right becomes -2; an inward one passes unchanged.
    bool away = IsHumanFighter() ? (p1OnTheRight ? dx > 0 : dx <= 0) : (p1OnTheRight ? dx <= 0 : dx > 0);
    return away ? -0.5f * dx : dx;
}

float FighterMoveController2D::VerticalRule(float dy, bool selfMade, bool dead) const {
    engine::Vec3 p = transform()->position();
    float half = CapsuleHalfSize().y;
    float top = p.y + half, bottom = p.y - half;
    IBattleCamera* cam = IBattleCamera::Current();
    float height = cam ? cam->CurrentHeightDifTweenTwoChar() : 0.0f;

    if (height < kMaxHeightSpread) {
        if (!mapInfo) return dy;
        // The ground test looks at the direction first asked for: a self-made upward step passes
        // even if it ends below the ground, so a sunken fighter can climb out.
        const float requested = dy;
        if (top + dy > mapInfo->sky) dy = selfMade ? 0.0f : mapInfo->sky - top;
        if (bottom + dy < mapInfo->ground) {
            if (selfMade) {
                if (requested < 0) dy = 0;
            } else if (!dead) {
                // With the ground at 0 and the bottom at 3, a step of -5 becomes 0 when self-made
                // and -3 when pushed, while a corpse keeps -5.
                dy = mapInfo->ground - bottom;
            }
        }
        return dy;
    }
    if (!selfMade) return dead ? dy : -dy;
    bool p1Higher = cam && cam->P1HigherThanP2();
    // Beyond the height limit the upper fighter may not climb and the lower may not sink. For the
    // human, an upward 4 from above becomes -2 and a downward step from below 0; for the computer,
    // an upward step from above becomes 0 and -4 from below becomes +1.
    if (IsHumanFighter()) {
        if (p1Higher) return dy > 0 ? -0.5f * dy : dy;
        return dy < 0 ? 0.0f : dy;
    }
    if (p1Higher) return dy < 0 ? -0.25f * dy : dy;
    return dy > 0 ? 0.0f : dy;
}

engine::Vec2 FighterMoveController2D::BodyStop(engine::Vec2 step) const {
    float length = std::sqrt(step.x * step.x + step.y * step.y);
    float halfWidth = bodyBoxCollider ? 0.5f * bodyBoxCollider->size().x : 0.0f;
    engine::Vec3 p = transform()->position();
    // A ray that starts inside the opponent's body hits at distance 0: the fighter stays put.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, step, length + halfWidth, EnemyMask);
    if (!hit) return step;
    // The ray starts at the centre, so the half width is taken off: a half width of 5, a step
    // length of 10 and a hit at 12 leave 7/10 of the step.
    if (hit.distance > halfWidth) return step * ((hit.distance - halfWidth) / length);
    return {0, 0};
}

bool FighterMoveController2D::IsHumanFighter() const {
    // A null character casts to null, so a fighter without a BaseCharacter follows the computer's
    // rules.
    return dynamic_cast<PlayerControl*>(character.get());
}

}  // namespace obol
