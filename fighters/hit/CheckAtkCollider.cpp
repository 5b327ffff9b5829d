/*
 * Turns each activation of an attack box into at most one hit report. Awake finds the fighter and
 * the box; enabling the object clears isChecked, and the next Update casts the box, passes the
 * contact point to hitOpponent and switches the object off. Another hit needs another activation.
 */
#include "fighters/hit/CheckAtkCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "fighters/BaseCharacter.h"

namespace obol {

OBOL_REGISTER_COMPONENT(CheckAtkCollider)

void CheckAtkCollider::DescribeFields(engine::ComponentType<CheckAtkCollider>& t) {
    t.Custom("opMask", [](CheckAtkCollider& c, const engine::json& j, engine::BuildContext& ctx) {
        BaseCharacter::ReadLayerMask(j, ctx, "CheckAtkCollider", "opMask", c.opMask);
    });
}

void CheckAtkCollider::Awake() {
    parent = gameObject()->GetComponentInParent<BaseCharacter>();
    collider = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (!collider) engine::Log::Error("[CheckAtkCollider] '{}' has no box collider", name());
}

void CheckAtkCollider::Update() {
    if (isChecked) return;
    isChecked = true;
    if (collider && parent) {
        engine::Bounds b = collider->bounds();
        // With no direction and no distance the cast tests just the place where the box stands
        // now, turned by the object's rotation.
        engine::RaycastHit2D hit = engine::Physics2D::BoxCast({b.center.x, b.center.y}, collider->size(),
                                                              transform()->rotation(), {0, 0}, 0, opMask);
        if (hit) parent->hitOpponent({hit.point.x, hit.point.y, 0});
    }
    // Reached on a miss and without a collider or fighter too, so the box closes after this update
    // whatever came of it.
    gameObject()->SetActive(false);
}

}  // namespace obol
