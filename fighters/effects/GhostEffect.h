#pragma once
// GhostEffect: a sprite's after-image trail. While active it leaves a copy of `spriteRenderer`
// (from `ghostTemplate`) every third frame; each copy lives `destroyFrame` frames. The copies fade
// from the newest (alpha x (n - 1) / n) to the oldest (0). Nothing happens while the game's time
// scale is 0: no copy is made, faded or aged.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"

namespace obol {

class GhostEffect : public engine::Component {
    OBOL_COMPONENT(GhostEffect)
  public:
    /// One trail part: a template with a sprite renderer.
    std::shared_ptr<const engine::Template> ghostTemplate;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// Raw channel values, as the trail's authors set them; RunGhostFx replaces it.
    engine::Color color{255, 255, 255, 100};
    bool isActive = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> ghostList;
    float alpha = 0;
    int destroyFrame = 10;
    int frameSpawm = 2;

    void RunGhostFx(engine::Color c);
    void StopGhostFx();
    /// The drawing order of the copied sprite.
    void SetSprSortingOrder(int order);

    void Start() override;
    void Update() override;

  private:
    void SpawnPart();
    engine::Routine CRDestroyPart(engine::Ref<engine::SpriteRenderer> part);
};

}  // namespace obol
