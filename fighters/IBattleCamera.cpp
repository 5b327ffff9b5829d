#include "fighters/IBattleCamera.h"

#include "engine/core/Log.h"

namespace obol {

namespace {
engine::Ref<engine::Component>& Registered() {
    static engine::Ref<engine::Component> camera;
    return camera;
}
}  // namespace

IBattleCamera* IBattleCamera::Current() {
    return dynamic_cast<IBattleCamera*>(Registered().get());
}

void IBattleCamera::Register(engine::Component* camera) {
    if (camera && !dynamic_cast<IBattleCamera*>(camera)) {
        engine::Log::Error("[IBattleCamera] '{}' is not a battle camera", camera->name());
        return;
    }
    Registered() = camera;
}

void IBattleCamera::Unregister(engine::Component* camera) {
    if (Registered().get() == camera) Registered() = nullptr;
}

}  // namespace obol
