/*
 * Turns template JSON into trees of GameObjects. The loader reduces both accepted shapes to one
 * array of nodes, which a Template keeps. BuildRoot walks one node recursively through BuildNode
 * and ApplyNode, and Instantiate then wakes the finished tree. A node that names a base template
 * gets the base's tree first and its own keys on top. Fixups held in a BuildContext run only once
 * the tree of that context is complete.
 */
#include "engine/resources/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

std::shared_ptr<Template> ResourceLoader<Template>::Load(const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    // "objects" is tested before the single-node shape, so a file with that key is read as a scene
    // even if it also has node keys. An empty list still gives a template, one with no roots,
    // which Instantiate reports as nothing to instantiate.
    if (j->is_object() && j->contains("objects")) {
        if (!(*j)["objects"].is_array()) {
            Log::Error("[Template] {}: 'objects' is not a list", path);
            return nullptr;
        }
        return std::make_shared<Template>(path, (*j)["objects"]);
    }
    if (!j->is_object()) {
        Log::Error("[Template] {}: a template is one object node or {{\"objects\": [...]}}", path);
        return nullptr;
    }
    // A lone node is wrapped in a one-element array, so root(0) and BuildRoot(0) work the same for
    // both shapes.
    return std::make_shared<Template>(path, json::array({*j}));
}

namespace {

// Bounds chains of base templates, which would otherwise recurse without end when a template names
// itself. Depths 0 to 15 may load a base; at depth 16 the node is built as a plain object instead.
constexpr int kMaxNesting = 16;

// Applies one entry of "components": finds or creates the component, then hands each key except
// "type" to the field reader of that name. An entry without a usable type is dropped whole, while
// a bad key costs only that key.
void ApplyComponent(GameObject* go, const json& node, BuildContext& ctx) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
        Log::Error("[Template] {}: a component entry without a type on '{}'", ctx.templatePath, go->name());
        return;
    }
    std::string type = node["type"];
    auto* entry = ComponentRegistry::Find(type);
    if (!entry) {
        Log::Error("[Template] {}: unknown component type '{}' on '{}'", ctx.templatePath, type, go->name());
        return;
    }
    // A component of a type the object already has from a base template is updated in place.
    Component* comp = nullptr;
    // A second entry of the same type within one node also lands on the existing component, so
    // entries merge instead of adding a duplicate.
    for (auto& c : go->components())
        if (type == c->TypeName()) comp = c.get();
    if (!comp) comp = go->AddComponent(entry->create());
    const auto* fields = ComponentRegistry::Fields(type);
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* f = nullptr;
        for (auto& fi : *fields)
            if (fi.name == it.key()) f = &fi;
        if (!f) {
            ctx.Error(type, it.key(), "no such field");
            continue;
        }
        // The catch sits inside the loop so that one value of the wrong kind is reported and the
        // remaining fields are still read.
        try {
            f->read(*comp, it.value(), ctx);
        } catch (const std::exception& e) {
            ctx.Error(type, it.key(), e.what());
        }
    }
}

// Declared ahead because ApplyNode and BuildNode call each other for children.
GameObject* BuildNode(const json& node, BuildContext& ctx, GameObject* parent, int depth);

// Lays a node's keys over an object that may already carry values from a base template. A key that
// is absent leaves the object's current value alone, so a derived node lists only what differs.
void ApplyNode(GameObject* go, const json& node, BuildContext& ctx, int depth) {
    auto warn = [&](const char* key, const std::exception& e) {
        Log::Error("[Template] {}: bad '{}' on '{}': {}", ctx.templatePath, key, go->name(), e.what());
    };
    if (node.contains("name")) {
        try { go->SetName(node["name"].get<std::string>()); } catch (const std::exception& e) { warn("name", e); }
    }
    if (node.contains("tag")) {
        try { go->SetTag(node["tag"].get<std::string>()); } catch (const std::exception& e) { warn("tag", e); }
    }
    if (node.contains("layer")) {
        const json& l = node["layer"];
        if (l.is_number_integer()) go->SetLayer(l.get<int>());
        else if (l.is_string()) {
            // A negative result means the name is unknown, and the object then keeps the layer it
            // had. Integer layers skip this lookup.
            int n = LayerMask::NameToLayer(l.get<std::string>());
            if (n < 0) Log::Error("[Template] {}: unknown layer '{}' on '{}'", ctx.templatePath, l.get<std::string>(), go->name());
            else go->SetLayer(n);
        }
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) Log::Error("[Template] {}: 'components' of '{}' is not a list", ctx.templatePath, go->name());
        else
            for (auto& c : node["components"]) ApplyComponent(go, c, ctx);
    }
    Transform* t = go->transform();
    // One try covers all three values in this order: if "rotation" cannot be read, the position is
    // already set and the scale stays as it was.
    try {
        if (node.contains("position")) t->SetLocalPosition(node["position"].get<Vec3>());
        if (node.contains("rotation")) t->SetLocalRotation(node["rotation"].get<float>());
        if (node.contains("scale")) {
            const json& s = node["scale"];
            t->SetLocalScale(s.is_number() ? Vec3(s.get<float>()) : s.get<Vec3>());
        }
    } catch (const std::exception& e) {
        warn("transform", e);
    }
    // Children are added to those the base template brought; they are not matched by name. The
    // depth is passed on unchanged because it counts template steps, not levels of the tree.
    if (node.contains("children")) {
        if (!node["children"].is_array()) Log::Error("[Template] {}: 'children' of '{}' is not a list", ctx.templatePath, go->name());
        else
            for (auto& c : node["children"]) BuildNode(c, ctx, go, depth);
    }
    if (node.contains("active") && node["active"].is_boolean()) go->SetActive(node["active"].get<bool>());
}

// Creates the object for a node, from its base template if it has one, then applies the node to
// it. A base that is missing, empty or too deep does not lose the node: it falls back to a fresh
// object and its own keys still apply.
GameObject* BuildNode(const json& node, BuildContext& ctx, GameObject* parent, int depth) {
    if (!node.is_object()) {
        Log::Error("[Template] {}: an object node is not a JSON object", ctx.templatePath);
        return nullptr;
    }
    GameObject* go = nullptr;
    if (node.contains("template") && node["template"].is_string()) {
        std::string base = node["template"];
        auto tmpl = depth < kMaxNesting ? Resources::Load<Template>(base) : nullptr;
        if (depth >= kMaxNesting) Log::Error("[Template] {}: templates nested too deeply at '{}'", ctx.templatePath, base);
        if (tmpl && tmpl->rootCount() > 0) {
            // The base gets its own context, so its errors carry its own path and its root and
            // fixups stay apart from the outer template's. Those fixups run here, before the outer
            // node changes anything.
            BuildContext inner;
            inner.templatePath = tmpl->path();
            go = BuildNode(tmpl->root(0), inner, nullptr, depth + 1);
            if (go) {
                inner.root = go;
                for (auto& f : inner.fixups) f();
            }
        }
    }
    if (!go) go = GameObject::CreateUnbuilt(node.value("name", std::string("GameObject")));
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // Set before ApplyNode, so component fields and children are read with the root already known.
    // The first object built in a context is its root.
    if (!ctx.root) ctx.root = go;
    ApplyNode(go, node, ctx, depth);
    return go;
}

}  // namespace

GameObject* Template::BuildRoot(size_t i) const {
    if (i >= mRoots.size()) return nullptr;
    BuildContext ctx;
    ctx.templatePath = mPath;
    GameObject* go = BuildNode(mRoots[i], ctx, nullptr, 0);
    if (!go) return nullptr;
    ctx.root = go;
    // Run after the recursion has returned, when every node of the tree exists, including those
    // listed later in the file.
    for (auto& f : ctx.fixups) f();
    return go;
}

GameObject* Instantiate(const Template& tmpl, Transform* parent) {
    GameObject* go = tmpl.BuildRoot(0);
    if (!go) {
        Log::Error("[Template] {}: nothing to instantiate", tmpl.path());
        return nullptr;
    }
    go->Build(parent, nullptr);
    return go;
}

GameObject* Instantiate(const std::string& path, Transform* parent) {
    // Held for the whole call, so the template outlives the build even if the cache is cleared
    // meanwhile.
    auto tmpl = Resources::Load<Template>(path);
    if (!tmpl) return nullptr;  // the loader logged the path
    return Instantiate(*tmpl, parent);
}

}  // namespace engine
