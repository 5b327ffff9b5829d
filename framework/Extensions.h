#pragma once
// Extension helpers on scene objects, transforms and lists.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Corvid::ExtensionMethods {

/// Sets the layer of obj and of all its descendants.
void SetLayerRecursively(engine::GameObject* obj, int newLayer);

/// Depth-first search of all descendants for an exact name: each child is compared before its
/// own subtree is searched, and an earlier child's whole subtree before a later sibling.
engine::Transform* FindDeepChild(engine::Transform* parent, const std::string& name);

/// Fisher-Yates from the back: while n > 1, k = Random.Range(0, n), n -= 1, swap k and n.
template <typename T>
void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        int k = engine::Random::Range(0, n);
        --n;
        std::swap(list[k], list[n]);
    }
}

}  // namespace Corvid::ExtensionMethods
