#pragma once
// Small builders for UI tests: a root canvas at a given screen size and rectangles under it.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(engine::Vec2 screen = {1920, 1080}) {
    engine::Canvas::SetScreenSize(screen);
    engine::EventSystem::I().Reset();
    auto* go = engine::GameObject::Create("Canvas");
    go->AddComponent<engine::RectTransform>();
    auto* c = go->AddComponent<engine::Canvas>();
    c->UpdateLayout();
    return c;
}

/// A child rectangle with anchors at the centre, a size and a position.
inline engine::RectTransform* MakeRect(engine::Transform* parent, const char* name, engine::Vec2 size,
                                       engine::Vec2 pos = {0, 0}) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline engine::Image* MakeImage(engine::Transform* parent, const char* name, engine::Vec2 size,
                                engine::Vec2 pos = {0, 0}) {
    auto* rt = MakeRect(parent, name, size, pos);
    return rt->gameObject()->AddComponent<engine::Image>();
}

}  // namespace uitest
