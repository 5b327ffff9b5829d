#pragma once
// FighterEffectSpam: the fighter's effect spawner. Every spawn makes a new object from a template
// (there is no pooling) with its local scale multiplied by the fighter skeleton's scale (20), so
// effect templates are authored in skeleton units. A spawned effect is an independent scene
// object: its caller or its own components remove it. A missing template spawns nothing (one log
// line per missing path, from the resource loader) and the placing calls do nothing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "fighters/data/TemplateRef.h"

namespace obol {

class AudioHandle;

/// An effect of the shell: its template and where it is placed.
struct FighterEffectItem {
    TemplateRef template_;  ///< JSON "template"
    engine::Vec3 offset{0, 0, 0};
};
void from_json(const engine::json& j, FighterEffectItem& item);

class FighterEffectSpam : public engine::Component {
    OBOL_COMPONENT(FighterEffectSpam)
  public:
    /// The scale of a fighter's skeleton, and so of every spawned effect.
    static constexpr float kEffectScale = 20.0f;

    FighterEffectItem superAuraFx;
    FighterEffectItem groundSmash;
    FighterEffectItem blockFxTemplate;

    /// Once, when the fighter is built: binds the sound player and the body (the fighter's first
    /// child) and creates the spawn point "SpamEffPoint" under the body.
    void Init();

    /// A new copy of the template at its own position and rotation, scaled by 20; none for none.
    engine::Transform* SpawnTemplate(const engine::Template* tmpl);
    engine::Transform* SpawnTemplate(const TemplateRef& tmpl);
    /// Destroys the effect's object at the end of the frame; none does nothing.
    void DespawnTemplate(engine::Transform* effect);
    /// Destroys (at the end of the frame) the object of every entry that still exists and removes
    /// those entries; entries already gone stay for the caller to clear.
    void DespawnTemplates(std::vector<engine::Ref<engine::Transform>>& effects);
    /// Spawning never pools: both accept a template and do nothing.
    void AddNewTemplate(const TemplateRef& tmpl, int preloadAmount, int limitAmount);
    void AddPoolTemplate(const TemplateRef& tmpl, int preloadAmount, int limitAmount);

    /// The charge sounds: start then loop when shown, the loop fades out when hidden. The ground
    /// flag and the colours are not used; always returns none.
    engine::Transform* ShowAura(bool isShow, bool isOnGround, engine::Color auraColor1,
                                engine::Color auraColor2);
    void ShowAuraTranform(bool isShow, engine::Color auraColor);

    /// The ground smash at the body, its offset mirrored with the body's facing (dead and hard-hit
    /// landings).
    void SpawnGroundSmashFX();
    /// The block flash at a world position (a blocked combo step).
    void SpawnBlockFX(engine::Vec3 position);
    /// The transformation aura, placed at its offset in the body's frame and carried by the body.
    void ActiveSuperAuraFX();

    /// The world position of an offset in the body's frame (it follows the body's mirroring).
    engine::Vec3 CalculatorSpawnPosition(engine::Vec3 offset);
    /// The body's world position plus an offset along the world axes.
    engine::Vec3 CalculatorSpawnPosition2(engine::Vec3 offset) const;

    engine::Transform* body() const { return _trans.get(); }
    engine::Transform* spawnPoint() const { return _tmpTrans.get(); }

  private:
    engine::GameObject* Spawn(const FighterEffectItem& item, const char* what);

    engine::Ref<engine::Transform> _trans;
    engine::Ref<engine::Transform> _tmpTrans;
    engine::Ref<AudioHandle> audioHandle;
    std::set<std::string> mWarned;
};

}  // namespace obol
