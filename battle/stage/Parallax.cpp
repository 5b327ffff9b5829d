/*
 * Start finds the sprite renderer and notes the time; Update computes the texture offset from the
 * time elapsed since then instead of adding up frame steps, so rounding errors don't accumulate.
 */
#include "battle/stage/Parallax.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace obol {

OBOL_REGISTER_COMPONENT(Parallax)

void Parallax::DescribeFields(engine::ComponentType<Parallax>& t) {
    t.Field("speed", &Parallax::speed).Field("offset", &Parallax::offset);
}

void Parallax::Start() {
    renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!renderer) engine::Log::Warning("[Parallax] '{}' has no sprite renderer; it stays still", name());
    mStartTime = engine::Time::time;
}

void Parallax::Update() {
    engine::SpriteRenderer* r = renderer.get();
    if (!r) return;
    // The subtraction is done in double and only the difference becomes a float, which keeps small
    // steps exact late in a session. Speed 0.02 gives 0.2 after 10 seconds.
    offset.x = static_cast<float>(engine::Time::time - mStartTime) * speed;
    // The renderer's own material copy: scrolling one band moves no other sprite.
    r->material()->mainTextureOffset = offset;
}

}  // namespace obol
