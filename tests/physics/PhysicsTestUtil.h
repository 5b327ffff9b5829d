/*
 * Builds scene objects for physics tests in two steps. Place creates an object with its position,
 * rotation, scale and layer, and Box, Circle or Capsule then adds a collider to it. Each collider
 * builder returns the new component, so a test can compare it with what a query finds.
 */
#pragma once
// Small builders shared by the physics tests.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace physicstest {

using namespace engine;

// The transform and layer are set before any collider exists, so a collider added later starts
// from the final placement.
inline GameObject* Place(const char* name, Vec2 pos, float rotation = 0, Vec2 scale = {1, 1}, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition({pos.x, pos.y, 0});
    g->transform()->SetRotation(rotation);
    g->transform()->SetLocalScale({scale.x, scale.y, 1});
    g->SetLayer(layer);
    return g;
}

inline BoxCollider2D* Box(GameObject* g, Vec2 size, bool trigger = false) {
    auto* c = g->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
}

inline CircleCollider2D* Circle(GameObject* g, float radius, bool trigger = false) {
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return c;
}

inline CapsuleCollider2D* Capsule(GameObject* g, Vec2 size, CapsuleDirection2D dir = CapsuleDirection2D::Vertical,
                                  bool trigger = false) {
    auto* c = g->AddComponent<CapsuleCollider2D>();
    c->SetSize(size);
    c->SetDirection(dir);
    c->SetTrigger(trigger);
    return c;
}

}  // namespace physicstest
