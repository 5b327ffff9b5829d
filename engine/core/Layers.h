#pragma once
// Named object layers 0..31, their bit masks, and the layer collision matrix that decides which
// layers' colliders report trigger contacts to each other.
//
// The names, numbers and matrix come from the asset "Settings/Layers", read on the first look-up
// (or by an explicit LoadSettings). Until then, and whenever that asset is missing or malformed,
// the built-in names exist ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5) and every layer collides with every other.
//
// Asset form:
//   { "layers": [ {"number": 8, "name": "PLAYER"}, ... ],
//     "ignoreCollisions": [ ["PLAYER", "NPC"], ... ] }   // pairs that never touch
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
    /// Back to the built-in names and a full collision matrix; the asset is not read again
    /// until LoadSettings is called.
    static void ResetNames();

    /// Replaces names and matrix with those of a layer settings asset (path without extension).
    /// Returns false, keeping the current setup, when the asset is missing or not of the form
    /// above; bad single entries are skipped with one log line each.
    static bool LoadSettings(const std::string& path = "Settings/Layers");

    /// Whether colliders on layers a and b may touch (symmetric). Out-of-range layers: false.
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    /// Bit mask of the layers that layer touches.
    static uint32_t CollisionMask(int layer);
};

}  // namespace engine
