#pragma once
// Named object layers 0..31 and their bit masks. The names come from "Settings/Layers" when
// the physics module loads it; until then only the built-in names exist.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class LayerMask {
public:
    /// The layer number of a name, or -1 when unknown.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// The bit mask of the named layers (unknown names are skipped).
    static uint32_t GetMask(const std::vector<std::string>& names);
    static void SetLayerName(int layer, const std::string& name);
    static void ResetNames();
};

}  // namespace engine
