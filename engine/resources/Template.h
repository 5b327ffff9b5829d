#pragma once
// Templates: JSON descriptions of object trees (the prefabs of other engines). One node:
//   { "name": "Fighter", "tag": "Player", "layer": "PLAYER" | 8, "active": true,
//     "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//     "template": "Other/Template",        // optional: start from another template's root
//     "components": [ { "type": "SpriteRenderer", "sprite": "UI/Icons/obol", ... } ],
//     "children": [ ...nodes... ] }
// A scene template is { "objects": [ ...root nodes... ] }. Unknown component types and bad
// fields are logged with the template path and skipped; the rest of the tree is still built.
#include <memory>
#include <string>

#include "engine/resources/JsonTypes.h"
#include "engine/resources/Resources.h"

namespace engine {

class GameObject;
class Transform;
class BuildContext;

class Template {
public:
    Template(std::string path, json roots) : mPath(std::move(path)), mRoots(std::move(roots)) {}

    const std::string& path() const { return mPath; }
    size_t rootCount() const { return mRoots.size(); }
    const json& root(size_t i) const { return mRoots.at(i); }
    /// Builds root i as an unbuilt tree (no hooks run until GameObject::Build).
    GameObject* BuildRoot(size_t i) const;

private:
    std::string mPath;
    json mRoots;  // array of nodes
};

template <>
struct ResourceLoader<Template> {
    static std::shared_ptr<Template> Load(const std::string& path);
};

/// Builds the template's (first) root under parent (a scene root when null) and wakes it.
/// Returns null, with a log line, when the template is missing or malformed.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);

}  // namespace engine
