/*
 * Keeps one process-wide list of sorting layer names and turns a name into its position there;
 * replacing or resetting the list changes the indices that later lookups return.
 */
#include "engine/render/SortingLayers.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string> Builtin() { return {"Background", "Default", "Character", "Effect", "Foreground"}; }
std::vector<std::string>& List() {
    static std::vector<std::string> names = Builtin();
    return names;
}
}  // namespace

int SortingLayers::IndexOf(const std::string& name) {
    auto& l = List();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("[SortingLayers] unknown sorting layer '{}', drawn as Default", name);
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == "Default") return static_cast<int>(i);
    // Reached only when the list in force has no "Default" entry; the first position then stands
    // in, even for an empty list.
    return 0;
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::SetNames(std::vector<std::string> names) { List() = std::move(names); }
void SortingLayers::ResetNames() { List() = Builtin(); }

}  // namespace engine
