#include "battle/stage/MovingForgeGround.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace obol {

OBOL_REGISTER_COMPONENT(MovingForgeGround)

void MovingForgeGround::DescribeFields(engine::ComponentType<MovingForgeGround>& t) {
    t.Field("MovingPercent", &MovingForgeGround::MovingPercent)
        .Field("CenterPos", &MovingForgeGround::CenterPos)
        .Ref("mTarget", &MovingForgeGround::mTarget);
}

void MovingForgeGround::Awake() {
    mOriginPos = transform()->position();
}

void MovingForgeGround::Update() {
    if (!mTarget) {
        // The battle camera is the main camera of the battle; taking it costs this frame.
        if (engine::Camera* cam = engine::Camera::main())
            mTarget = engine::Ref<engine::Transform>(cam->transform());
        return;
    }
    transform()->SetPosition(mOriginPos + (mTarget->position() - CenterPos) * MovingPercent);
}

}  // namespace obol
