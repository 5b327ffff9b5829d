#include "engine/resources/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Entry>& Map() {
    static std::map<std::string, ComponentRegistry::Entry> m;
    return m;
}
}  // namespace

void ComponentRegistry::Register(const std::string& name, std::function<std::unique_ptr<Component>()> create,
                                 std::function<void(std::vector<FieldInfo>&)> describe) {
    auto& e = Map()[name];
    e.name = name;
    e.create = std::move(create);
    e.describe = std::move(describe);
    e.fields.clear();
    e.described = false;
}

ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : &it->second;
}

const std::vector<FieldInfo>* ComponentRegistry::Fields(const std::string& name) {
    Entry* e = Find(name);
    if (!e) return nullptr;
    if (!e->described) {
        e->described = true;
        if (e->describe) e->describe(e->fields);
    }
    return &e->fields;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Map()) out.push_back(k);
    return out;
}

GameObject* BuildContext::ResolvePath(const std::string& relPath, const std::string& field) const {
    if (!root) return nullptr;
    if (relPath.empty() || relPath == ".") return root;
    Transform* t = root->transform()->Find(relPath);
    if (!t) {
        Log::Error("[Template] {}: field '{}' refers to a missing object '{}'", templatePath, field, relPath);
        return nullptr;
    }
    return t->gameObject();
}

void BuildContext::Error(const std::string& component, const std::string& field, const std::string& what) const {
    Log::Error("[Template] {}: field '{}' of {}: {}", templatePath, field, component, what);
}

}  // namespace engine
