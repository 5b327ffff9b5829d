/*
 * Leaves a fading trail of sprite copies behind a sprite. Update counts down to each SpawnPart,
 * which builds a copy from the template, dresses it as the source sprite and starts a
 * CRDestroyPart routine for it. ghostList holds the live copies, oldest first, and Update sets
 * their alpha by position in that list. StopGhostFx ends the spawning and the fading together;
 * copies already out keep their last colour until their routines remove them.
 */
#include "fighters/effects/GhostEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(GhostEffect)

void GhostEffect::DescribeFields(engine::ComponentType<GhostEffect>& t) {
    t.Asset("ghostTemplate", &GhostEffect::ghostTemplate)
        .Ref("spriteRenderer", &GhostEffect::spriteRenderer)
        .Field("color", &GhostEffect::color)
        .Field("isActive", &GhostEffect::isActive)
        .Field("destroyFrame", &GhostEffect::destroyFrame)
        .Field("frameSpawm", &GhostEffect::frameSpawm);
}

void GhostEffect::Start() {
    // The fade starts from alpha, not from color.a, so a colour set in the template has to be
    // copied here; RunGhostFx sets both itself.
    alpha = color.a;
}

void GhostEffect::RunGhostFx(engine::Color c) {
    isActive = true;
    color = c;
    alpha = c.a;
}

void GhostEffect::StopGhostFx() {
    isActive = false;
}

void GhostEffect::SetSprSortingOrder(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

void GhostEffect::Update() {
    if (engine::Time::timeScale == 0 || !isActive) return;
    // After a spawn the counter is 2: two updates bring it to 0 and the third spawns again. A
    // value set in the template therefore only decides the wait before the first copy.
    if (frameSpawm <= 0) {
        SpawnPart();
        frameSpawm = 2;
    } else {
        --frameSpawm;
    }
    // Copies destroyed elsewhere leave empty references, which must go before the size is used and
    // the entries are dereferenced below.
    std::erase_if(ghostList, [](const auto& p) { return !p; });
    float running = alpha;
    // With alpha 100 and four copies the step is 25, so newest to oldest get 75, 50, 25 and 0; a
    // lone copy gets 0.
    float stepDown = ghostList.empty() ? 0.0f : alpha / static_cast<float>(ghostList.size());
    for (auto it = ghostList.rbegin(); it != ghostList.rend(); ++it) {
        running -= stepDown;
        (*it)->color = {color.r, color.g, color.b, running};
    }
}

void GhostEffect::SpawnPart() {
    if (!ghostTemplate || !spriteRenderer) return;
    engine::GameObject* obj = engine::Instantiate(*ghostTemplate);
    auto* part = obj ? obj->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    if (!part) {
        engine::Log::Warning("[GhostEffect] '{}': the trail template has no sprite renderer", name());
        if (obj) engine::GameObject::Destroy(obj);
        return;
    }
    engine::Transform* src = spriteRenderer->transform();
    obj->transform()->SetPosition(src->position());
    obj->transform()->SetLocalScale(src->localScale());
    obj->transform()->SetRotation(src->rotation());
    part->sprite = spriteRenderer->sprite;
    part->sortingLayerName = spriteRenderer->sortingLayerName;
    part->sortingOrder = spriteRenderer->sortingOrder;
    // When the source sits on a child object, its local scale lacks this object's mirroring, so a
    // negative x scale here becomes a flip.
    part->flipX = transform()->localScale().x < 0;
    ghostList.emplace_back(part);
    StartRoutine(CRDestroyPart(engine::Ref<engine::SpriteRenderer>(part)));
}

// The reference is taken by value because the coroutine outlives the caller's temporary. It can
// turn empty during the wait, hence the test before Destroy.
engine::Routine GhostEffect::CRDestroyPart(engine::Ref<engine::SpriteRenderer> part) {
    // Frames of a frozen game do not count: the trail holds still with it.
    for (int frames = 0; frames < destroyFrame;) {
        co_await engine::NextFrame();
        if (engine::Time::timeScale != 0) ++frames;
    }
    std::erase_if(ghostList, [&](const auto& p) { return p == part || !p; });
    if (part) engine::GameObject::Destroy(part->gameObject());
}

}  // namespace obol
