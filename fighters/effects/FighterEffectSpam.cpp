/*
 * Creates a fighter's visual effects from templates, places them relative to its body and plays
 * the charge sounds. Init must run first: it finds the audio handle and the body, then creates a
 * helper point under the body. The spawn methods load a template, instantiate it, position it and
 * enlarge it by kEffectScale. The helper point is shared and is moved anew for each position it
 * converts.
 */
#include "fighters/effects/FighterEffectSpam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioHandle.h"

namespace obol {

OBOL_REGISTER_COMPONENT(FighterEffectSpam)

void from_json(const engine::json& j, FighterEffectItem& item) {
    item = FighterEffectItem{};
    // A missing key leaves the default, but a key that is present must have the right type, or the
    // JSON library throws. A null template is accepted and gives an empty reference.
    if (j.contains("template")) j.at("template").get_to(item.template_);
    if (j.contains("offset")) j.at("offset").get_to(item.offset);
}

void FighterEffectSpam::DescribeFields(engine::ComponentType<FighterEffectSpam>& t) {
    t.Field("superAuraFx", &FighterEffectSpam::superAuraFx)
        .Field("groundSmash", &FighterEffectSpam::groundSmash)
        .Field("blockFxTemplate", &FighterEffectSpam::blockFxTemplate);
}

namespace {
// Multiplies the scale the object already has, so a second call on the same object would enlarge
// it again.
void ScaleUp(engine::Transform* t) {
    t->SetLocalScale(t->localScale() * FighterEffectSpam::kEffectScale);
}
}  // namespace

void FighterEffectSpam::Init() {
    audioHandle = GetComponent<AudioHandle>();
    // The body is taken to be the first child, so the order of the fighter's children matters.
    _trans = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!_trans) {
        engine::Log::Error("[FighterEffectSpam] '{}' has no body child; effects are placed at the fighter",
                           name());
        _trans = transform();
    }
    // The point has local scale 1 and so takes on the body's position, rotation and scale. An
    // offset set on it is turned into a world position by the transform hierarchy.
    engine::GameObject* point = engine::GameObject::Create("SpamEffPoint", _trans.get());
    point->transform()->SetLocalPosition({0, 0, 0});
    point->transform()->SetLocalScale({1, 1, 1});
    _tmpTrans = point->transform();
}

engine::Transform* FighterEffectSpam::SpawnTemplate(const engine::Template* tmpl) {
    if (!tmpl) return nullptr;
    engine::GameObject* obj = engine::Instantiate(*tmpl);
    if (!obj) return nullptr;
    ScaleUp(obj->transform());
    return obj->transform();
}

engine::Transform* FighterEffectSpam::SpawnTemplate(const TemplateRef& tmpl) {
    if (!tmpl) return nullptr;
    // The local shared_ptr keeps the template alive while the overload below uses the raw pointer.
    auto loaded = tmpl.Get();
    return SpawnTemplate(loaded.get());
}

void FighterEffectSpam::DespawnTemplate(engine::Transform* effect) {
    if (engine::IsValid(effect)) engine::GameObject::Destroy(effect->gameObject());
}

void FighterEffectSpam::DespawnTemplates(std::vector<engine::Ref<engine::Transform>>& effects) {
    std::erase_if(effects, [](const engine::Ref<engine::Transform>& e) {
        if (!e) return false;
        engine::GameObject::Destroy(e->gameObject());
        return true;
    });
}

void FighterEffectSpam::AddNewTemplate(const TemplateRef&, int, int) {}
void FighterEffectSpam::AddPoolTemplate(const TemplateRef&, int, int) {}

// Affects sound alone and returns null on every path. Showing plays the start sound and the loop;
// hiding fades out just the loop.
engine::Transform* FighterEffectSpam::ShowAura(bool isShow, bool, engine::Color, engine::Color) {
    if (!audioHandle) return nullptr;
    if (isShow) {
        audioHandle->PlaySound(SoundIndex::KI_CHARGE_START);
        audioHandle->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    } else {
        audioHandle->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    }
    return nullptr;
}

void FighterEffectSpam::ShowAuraTranform(bool, engine::Color) {}

engine::GameObject* FighterEffectSpam::Spawn(const FighterEffectItem& item, const char* what) {
    auto tmpl = item.template_.Get();
    if (!tmpl) {
        // A path that does not load is logged by the loader; a missing one once here.
        if (!item.template_ && mWarned.insert(what).second)
            engine::Log::Warning("[FighterEffectSpam] '{}' has no {} effect", name(), what);
        return nullptr;
    }
    return engine::Instantiate(*tmpl);
}

void FighterEffectSpam::SpawnGroundSmashFX() {
    engine::GameObject* fx = Spawn(groundSmash, "ground smash");
    if (!fx) return;
    engine::Vec3 offset = groundSmash.offset;
    // A negative x scale means that the body is mirrored, and CalculatorSpawnPosition2 ignores
    // scale, so the offset is flipped here. With the body at x 10 and an offset of 2, the effect
    // appears at 12 normally and at 8 when mirrored.
    if (_trans && _trans->lossyScale().x < 0) offset.x = -offset.x;
    fx->transform()->SetPosition(CalculatorSpawnPosition2(offset));
    ScaleUp(fx->transform());
}

void FighterEffectSpam::SpawnBlockFX(engine::Vec3 position) {
    engine::GameObject* fx = Spawn(blockFxTemplate, "block");
    if (!fx) return;
    fx->transform()->SetPosition(position);
    ScaleUp(fx->transform());
}

void FighterEffectSpam::ActiveSuperAuraFX() {
    engine::GameObject* fx = Spawn(superAuraFx, "super aura");
    if (!fx || !_tmpTrans) return;
    // The helper point must be moved before its world position and rotation are read for the
    // effect.
    _tmpTrans->SetLocalPosition(superAuraFx.offset);
    fx->transform()->SetPosition(_tmpTrans->position());
    fx->transform()->SetRotation(_tmpTrans->rotation());
    fx->transform()->SetParent(_trans.get(), true);
    // Scaling comes after SetParent, so it multiplies the local scale the effect has under the
    // body.
    ScaleUp(fx->transform());
}

engine::Vec3 FighterEffectSpam::CalculatorSpawnPosition(engine::Vec3 offset) {
    if (!_tmpTrans) return transform()->position() + offset;
    // Moving the point applies the body's rotation and scale to the offset, so mirroring needs no
    // extra step. Without the point, the offset is simply added to the fighter's position.
    _tmpTrans->SetLocalPosition(offset);
    return _tmpTrans->position();
}

engine::Vec3 FighterEffectSpam::CalculatorSpawnPosition2(engine::Vec3 offset) const {
    engine::Transform* body = _trans ? _trans.get() : transform();
    // A plain sum in world axes, without the body's rotation or scale; a caller that wants
    // mirroring must flip the offset first.
    return body->position() + offset;
}

}  // namespace obol
