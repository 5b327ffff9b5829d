/*
 * Keeps one process-wide table of 32 layer names and a collision matrix with one bit row per
 * layer. Look-ups and single edits go through Setup, which reads the settings asset on first use,
 * while ResetNames and LoadSettings use Raw so as not to trigger that read. Matrix edits write
 * both the a-b and b-a bits, which keeps it symmetric.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct LayerSetup {
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> collide;  // row per layer: bit b set when the layer touches b
    bool loaded = false;               // the settings asset was read (or deliberately skipped)
};

// Leaves the loaded flag alone; each caller decides whether the asset may still be read.
void SetBuiltIns(LayerSetup& s) {
    s.names = {};
    s.names[0] = "Default";
    s.names[1] = "TransparentFX";
    s.names[2] = "Ignore Raycast";
    s.names[4] = "Water";
    s.names[5] = "UI";
    s.collide.fill(0xFFFFFFFFu);
}

LayerSetup& Raw() {
    static LayerSetup s = [] {
        LayerSetup v;
        SetBuiltIns(v);
        return v;
    }();
    return s;
}

// The setup, reading the settings asset on first use.
LayerSetup& Setup() {
    LayerSetup& s = Raw();
    if (!s.loaded) {
        s.loaded = true;  // set first: a failed load is not retried on every look-up
        LayerMask::LoadSettings();
    }
    return s;
}

bool InRange(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 among the built-ins.
    if (name.empty()) return -1;
    auto& n = Setup().names;
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return InRange(layer) ? Setup().names[layer] : ""; }

uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (auto& s : names) {
        int l = NameToLayer(s);
        // With the built-in names, "Water" (4) and "UI" (5) give 0x10 | 0x20 = 0x30. The unsigned
        // 1 keeps the shift valid for layer 31.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

// Names are not checked for duplicates; if two layers share one, NameToLayer returns the lower
// number.
void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (InRange(layer)) Setup().names[layer] = name;
}

void LayerMask::ResetNames() {
    LayerSetup& s = Raw();
    SetBuiltIns(s);
    s.loaded = true;
}

bool LayerMask::LoadSettings(const std::string& path) {
    LayerSetup& s = Raw();
    // Set even if the load fails, so that a later look-up does not read the default asset over
    // this result.
    s.loaded = true;
    auto j = Resources::LoadJson(path);
    if (!j) return false;  // Resources logged the missing or malformed file
    if (!j->is_object() || !j->contains("layers") || !(*j)["layers"].is_array()) {
        Log::Error("[Layers] {}: expected an object with a 'layers' list; built-in layers kept", path);
        return false;
    }
    // Filled aside, so that a rejected file leaves the current setup intact. It starts without
    // names: built-in layers the asset does not list lose theirs.
    LayerSetup next;
    next.names = {};
    next.collide.fill(0xFFFFFFFFu);
    next.loaded = true;
    for (const json& e : (*j)["layers"]) {
        if (!e.is_object() || !e.contains("number") || !e["number"].is_number_integer() || !e.contains("name") ||
            !e["name"].is_string()) {
            Log::Error("[Layers] {}: a layer entry needs an integer 'number' and a text 'name': {}", path, e.dump());
            continue;
        }
        int number = e["number"].get<int>();
        std::string name = e["name"].get<std::string>();
        if (!InRange(number) || name.empty()) {
            Log::Error("[Layers] {}: layer '{}' needs a number in 0..31 and a name", path, name);
            continue;
        }
        // The first entry wins: a later one that reuses its number or name is skipped.
        bool taken = !next.names[number].empty();
        for (auto& n : next.names) taken = taken || n == name;
        if (taken) {
            Log::Error("[Layers] {}: layer {} '{}' repeats a number or a name; skipped", path, number, name);
            continue;
        }
        next.names[number] = name;
    }
    auto layerOf = [&next](const std::string& name) {
        for (int i = 0; i < 32; ++i)
            if (!name.empty() && next.names[i] == name) return i;
        return -1;
    };
    if (j->contains("ignoreCollisions")) {
        const json& pairs = (*j)["ignoreCollisions"];
        if (!pairs.is_array()) {
            Log::Error("[Layers] {}: 'ignoreCollisions' is not a list; every layer collides", path);
        } else {
            for (const json& p : pairs) {
                int a = -1, b = -1;
                if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string()) {
                    a = layerOf(p[0].get<std::string>());
                    b = layerOf(p[1].get<std::string>());
                }
                if (a < 0 || b < 0) {
                    Log::Error("[Layers] {}: an ignored pair must name two known layers: {}", path, p.dump());
                    continue;
                }
                // For layers 8 and 9, row 8 loses bit 9 (0x200) and row 9 loses bit 8 (0x100). A
                // layer paired with itself stops touching its own kind.
                next.collide[a] &= ~(1u << b);
                next.collide[b] &= ~(1u << a);
            }
        }
    }
    s = next;
    return true;
}

bool LayerMask::LayersCollide(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    // Row a is shifted so that bit b lands in the lowest place: a row of 0xFFFFFDFF gives 0 for
    // layer 9 and 1 for layer 8.
    return (Setup().collide[a] >> b) & 1u;
}

void LayerMask::SetLayersCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    auto& c = Setup().collide;
    if (collide) {
        c[a] |= 1u << b;
        c[b] |= 1u << a;
    } else {
        c[a] &= ~(1u << b);
        c[b] &= ~(1u << a);
    }
}

// An out-of-range layer touches nothing, which agrees with LayersCollide.
uint32_t LayerMask::CollisionMask(int layer) { return InRange(layer) ? Setup().collide[layer] : 0u; }

}  // namespace engine
