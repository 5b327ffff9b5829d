/*
 * Keeps the table from a component's type name to its factory and field list, and resolves the
 * object paths that templates hold. Registering stores an entry with no fields yet; the first call
 * to Fields runs the describe function and later calls reuse its list.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first call, so registrars that run during static initialisation find it ready whatever
// the order of the source files. Map nodes don't move, so pointers from Find and Fields stay valid
// as more types are added.
std::map<std::string, ComponentRegistry::Entry>& Map() {
    static std::map<std::string, ComponentRegistry::Entry> m;
    return m;
}
std::vector<std::string>& Refused() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, std::function<std::unique_ptr<Component>()> create,
                                 std::function<void(std::vector<FieldInfo>&)> describe) {
    // try_emplace leaves an existing entry untouched and reports it through added.
    auto [it, added] = Map().try_emplace(name);
    if (!added) {
        // Two classes with one bare name (in different namespaces, say): a template naming it
        // could only ever build one of them, so the second is refused rather than swapped in.
        Log::Error("[Components] a second component type is registered as '{}'; it is refused and "
                   "templates keep building the first",
                   name);
        Refused().push_back(name);
        return false;
    }
    Entry& e = it->second;
    e.name = name;
    e.create = std::move(create);
    e.describe = std::move(describe);
    return true;
}

ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) {
    auto it = Map().find(name);
    return it == Map().end() ? nullptr : &it->second;
}

const std::vector<FieldInfo>* ComponentRegistry::Fields(const std::string& name) {
    Entry* e = Find(name);
    if (!e) return nullptr;
    if (!e->described) {
        // Set before the call, so a describe function that asks for its own type's fields gets the
        // list so far instead of recursing.
        e->described = true;
        if (e->describe) e->describe(e->fields);
    }
    return &e->fields;
}

const std::vector<std::string>& ComponentRegistry::RefusedNames() { return Refused(); }

// Names come out sorted, as the map iterates by key, not in order of registration.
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
