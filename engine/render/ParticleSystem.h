#pragma once
// ParticleSystem: emits, simulates and draws camera-facing quads. Simulation runs in Update
// with scaled time (a time scale of 0 freezes it); drawing happens in the Render phase.
//   { "type": "ParticleSystem", "duration": 1, "looping": true, "playOnAwake": true,
//     "startLifetime": [0.5, 1], "startSpeed": [2, 4], "startSize": [0.2, 0.4],
//     "startColor": "#FFD040", "gravityModifier": 0.5, "simulationSpace": "world",
//     "maxParticles": 500, "rateOverTime": 30, "bursts": [ { "time": 0, "count": 20 } ],
//     "shape": { "angle": 25, "radius": 0.1, "direction": 90 },
//     "sizeOverLifetime": { "keys": [[0, 1], [1, 0]] },
//     "colorOverLifetime": { "colorKeys": [...], "alphaKeys": [...] },
//     "additive": true, "texture": "Effects/dot", "material": "Materials/Glow" }
// Gravity pulls down -y at 9.81 units/s^2 times gravityModifier. In local space particles
// move with the object; in world space they stay where they were emitted. The drawn colour
// is startColor * colourOverLifetime * the material's tint ("_EmisColor").
#include <memory>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

/// A value picked uniformly between min and max for each particle ([v] or [min, max] in JSON).
struct RandomRange {
    float min = 0, max = 0;
    RandomRange() = default;
    RandomRange(float v) : min(v), max(v) {}
    RandomRange(float a, float b) : min(a), max(b) {}
    float Pick() const;
};
void from_json(const json& j, RandomRange& r);

struct ParticleBurst {
    float time = 0;  ///< seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
    OBOL_COMPONENT(ParticleSystem)
public:
    enum class SimulationSpace { Local, World };

    // ---- main ----
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    RandomRange startLifetime{1.0f};
    RandomRange startSpeed{5.0f};
    RandomRange startSize{1.0f};
    RandomRange startRotation{0.0f};  ///< degrees
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // ---- emission ----
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // ---- shape: a cone around `direction` (degrees, 90 = up) of half-angle `angle`, emitted
    //      from a disc of `radius` around the object ----
    struct ShapeModule {
        float angle = 25.0f;
        float radius = 0.0f;
        float direction = 90.0f;
    } shape;
    // ---- over lifetime ----
    struct SizeOverLifetime {
        bool enabled = false;
        AnimationCurve size;
    } sizeOverLifetime;
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    } colorOverLifetime;
    // ---- look ----
    bool additive = false;  ///< forces additive blending whatever the material says
    std::shared_ptr<const Texture> texture;  ///< null: the material's, else a soft round dot

    struct Particle {
        Vec2 position;  ///< world or local, by simulationSpace
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        Color color;
    };

    void Play();
    /// Stops emitting; live particles finish their lives (clear = true removes them now).
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    /// Emits n particles now (even when stopped).
    void Emit(int n);
    /// Advances the simulation (Update calls it with the scaled frame time).
    void Simulate(float dt);

    bool isPlaying() const { return mPlaying && !mPaused; }
    bool isPaused() const { return mPaused; }
    bool isEmitting() const { return mPlaying && !mPaused && !mFinished; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    const std::vector<Particle>& particles() const { return mParticles; }
    /// Seconds into the current cycle.
    float time() const { return mTime; }

    void Awake() override;
    void Update() override;
    void Render() override;

    /// The soft white dot drawn when no texture is given.
    static const std::shared_ptr<const Texture>& DefaultDot();

private:
    void EmitOne();
    std::vector<Particle> mParticles;
    bool mPlaying = false, mPaused = false, mFinished = false;
    float mTime = 0;
    float mEmitAccumulator = 0;
    std::vector<bool> mBurstDone;
};

}  // namespace engine
