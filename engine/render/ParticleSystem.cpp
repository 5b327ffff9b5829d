/*
 * Emits, ages, moves and draws particles as textured quads. Update passes the frame time to
 * Simulate, which moves the live particles first and then adds new ones through Emit and EmitOne;
 * Render builds one draw call from those that remain. Play, Pause and Stop steer three flags,
 * where finished means emission is over although live particles carry on. World space particles
 * take the object's transform once, at emission, while local ones get it at each draw.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"

namespace engine {

OBOL_REGISTER_COMPONENT(ParticleSystem)

namespace {
// Effects draw from their own random source so that they never disturb the game's seeded
// sequence (an effect shown or not must not change what the computer fighter decides).
std::mt19937& Rng() {
    // All systems share this generator. Its fixed seed gives the same sequence in each run as long
    // as the draws happen in the same order.
    static std::mt19937 rng(0x0b01u);
    return rng;
}
float Uniform(float a, float b) {
    // A constant range returns before using the generator, so it does not advance the sequence.
    // Reversed bounds are put in order below.
    if (a == b) return a;
    std::uniform_real_distribution<float> d(std::min(a, b), std::max(a, b));
    return d(Rng());
}
constexpr float kDeg = 0.017453292519943295f;
}  // namespace

float RandomRange::Pick() const { return Uniform(min, max); }

void from_json(const json& j, RandomRange& r) {
    if (j.is_number()) r = RandomRange(j.get<float>());
    else if (j.is_array() && j.size() == 1) r = RandomRange(j.at(0).get<float>());
    else if (j.is_array()) r = RandomRange(j.at(0).get<float>(), j.at(1).get<float>());
    else r = RandomRange(j.value("min", 0.0f), j.value("max", 0.0f));
}

void ParticleSystem::DescribeFields(ComponentType<ParticleSystem>& t) {
    using P = ParticleSystem;
    t.Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("startRotation", &P::startRotation)
        .Field("startColor", &P::startColor)
        .Field("gravityModifier", &P::gravityModifier)
        .Field("maxParticles", &P::maxParticles)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("additive", &P::additive)
        .Asset("texture", &P::texture)
        .Custom("simulationSpace", [](P& p, const json& j, BuildContext& ctx) {
            std::string s = j.get<std::string>();
            if (s == "world") p.simulationSpace = SimulationSpace::World;
            else if (s == "local") p.simulationSpace = SimulationSpace::Local;
            else ctx.Error("ParticleSystem", "simulationSpace", "unknown space '" + s + "'");
        })
        .Custom("bursts", [](P& p, const json& j, BuildContext&) {
            // The JSON list replaces the bursts already there instead of adding to them.
            p.bursts.clear();
            for (auto& b : j) p.bursts.push_back({b.value("time", 0.0f), b.value("count", 10)});
        })
        .Custom("shape", [](P& p, const json& j, BuildContext&) {
            p.shape.angle = j.value("angle", p.shape.angle);
            p.shape.radius = j.value("radius", p.shape.radius);
            p.shape.direction = j.value("direction", p.shape.direction);
        })
        .Custom("sizeOverLifetime", [](P& p, const json& j, BuildContext&) {
            // Giving the curve in JSON is what switches the module on; there is no separate flag
            // to set.
            p.sizeOverLifetime.enabled = true;
            p.sizeOverLifetime.size = j.get<AnimationCurve>();
        })
        .Custom("colorOverLifetime", [](P& p, const json& j, BuildContext&) {
            p.colorOverLifetime.enabled = true;
            p.colorOverLifetime.color = j.get<Gradient>();
        });
    DescribeRendererFields(t);
}

const std::shared_ptr<const Texture>& ParticleSystem::DefaultDot() {
    static const std::shared_ptr<const Texture> dot = [] {
        const int n = 32;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.96875. This keeps the
                // dot symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Eases the fade at both ends, so the dot has neither a sharp peak nor a visible
                // rim: at distance 0.25, a = 0.75 becomes about 0.84.
                a = a * a * (3 - 2 * a);
                uint8_t* p = &px[(y * n + x) * 4];
                // The colour stays white even where alpha is 0, so filtering between pixels does
                // not darken the edge.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
            }
        return std::make_shared<const Texture>(n, n, std::move(px), "ParticleDot");
    }();
    return dot;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// On a paused system this only resumes, keeping the cycle time and burst flags. While emission is
// running it does nothing. After Stop, or once a cycle has finished, it starts a new cycle and
// leaves particles still alive in place.
void ParticleSystem::Play() {
    if (mPaused) {
        mPaused = false;
        return;
    }
    if (mPlaying && !mFinished) return;
    mPlaying = true;
    mFinished = false;
    mTime = 0;
    mEmitAccumulator = 0;
    mBurstDone.assign(bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    mFinished = true;
    mPaused = false;
    if (clear) Clear();
    // While particles live, mPlaying stays true because Update needs it to keep ageing them;
    // Simulate clears it once the last one dies.
    if (mParticles.empty()) mPlaying = false;
}

void ParticleSystem::Pause() {
    if (mPlaying) mPaused = true;
}

void ParticleSystem::Clear() { mParticles.clear(); }

void ParticleSystem::Emit(int n) {
    // Room for a typical effect at once, so a new system's first bursts do not grow it step by step.
    if (mParticles.capacity() == 0 && n > 0) mParticles.reserve(std::clamp(maxParticles, 0, 64));
    // Particles over the limit are dropped, not queued: with a limit of 100 and 95 alive, Emit(20)
    // adds 5. A negative limit counts as 0.
    for (int i = 0; i < n && static_cast<int>(mParticles.size()) < std::max(0, maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    float ang = (shape.direction + Uniform(-shape.angle, shape.angle)) * kDeg;
    // The square root spreads particles evenly over the disc's area. Without it they would crowd
    // the centre; a draw of 0.25 lands at half the radius, which encloses a quarter of the area.
    float r = shape.radius > 0 ? shape.radius * std::sqrt(Uniform(0, 1)) : 0.0f;
    float ra = Uniform(0, 6.2831853f);
    Vec2 offset{std::cos(ra) * r, std::sin(ra) * r};
    Vec2 dir{std::cos(ang), std::sin(ang)};
    float speed = startSpeed.Pick();
    // The floor keeps the lifetime above zero, since Render divides by it.
    p.lifetime = std::max(1e-4f, startLifetime.Pick());
    p.size = startSize.Pick();
    p.rotation = startRotation.Pick();
    p.color = startColor;
    if (simulationSpace == SimulationSpace::World) {
        // Emitted in the object's frame, then kept in world space.
        Transform* t = transform();
        Vec3 pos = t->position();
        Vec3 s = t->lossyScale();
        // Speed and size are single numbers, so the x scale stands for the whole object. With
        // scale 2, speed 3 becomes 6 and size 1 becomes 2.
        float scale = std::fabs(s.x);
        Affine2D m = Affine2D::TRS({pos.x, pos.y}, t->rotation(), {s.x, s.y});
        p.position = m.Apply(offset);
        Vec2 wd = m.ApplyVector(dir);
        float len = std::sqrt(wd.x * wd.x + wd.y * wd.y);
        // The direction is normalised after the transform, so rotation and mirroring turn it while
        // only the scale factor changes the speed. An object scaled to zero leaves no direction,
        // and its particles stand still instead of dividing by zero.
        p.velocity = len > 1e-9f ? wd / len * speed * scale : Vec2{0, 0};
        p.size *= scale;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    mParticles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // age and move
    float g = -9.81f * gravityModifier * dt;
    // Survivors are packed towards the front in the same pass, in their old order, so the drawing
    // order holds. If 1 and 3 of five expire, 0, 2 and 4 move to slots 0, 1 and 2, and the resize
    // cuts off the rest.
    size_t w = 0;
    for (size_t i = 0; i < mParticles.size(); ++i) {
        Particle& p = mParticles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position, so this step's gravity already counts in the move. In
        // local space this y is the object's own axis, so a rotated object turns the pull as well.
        p.velocity.y += g;
        p.position += p.velocity * dt;
        mParticles[w++] = p;
    }
    mParticles.resize(w);
    // emit
    if (mPlaying && !mFinished) {
        float remaining = dt;
        // Splits dt at the ends of cycles so that a long frame still fires the bursts of each
        // cycle it covers. With duration 1, time 0.9 and dt 0.3, a step of 0.1 ends the cycle and
        // 0.2 runs in the next. The minimum step guarantees progress even with a duration of 0.
        while (remaining > 0) {
            float step = std::min(remaining, std::max(1e-4f, duration - mTime));
            mTime += step;
            remaining -= step;
            mEmitAccumulator += rateOverTime * step;
            // Whole particles are emitted and the fraction carries over. At rate 10 and steps of
            // 0.016 each step adds 0.16, so the first particle comes on the seventh step, with
            // 0.12 left.
            int n = static_cast<int>(mEmitAccumulator);
            mEmitAccumulator -= static_cast<float>(n);
            Emit(n);
            // The burst list can change during play. Resetting the flags keeps the index below in
            // range, but bursts already fired in this cycle go off again.
            if (mBurstDone.size() != bursts.size()) mBurstDone.assign(bursts.size(), false);
            for (size_t b = 0; b < bursts.size(); ++b)
                if (!mBurstDone[b] && mTime + 1e-6f >= bursts[b].time) {
                    mBurstDone[b] = true;
                    Emit(bursts[b].count);
                }
            // The small tolerance absorbs rounding in the summed steps, so a cycle does not miss
            // its end by a hair.
            if (mTime + 1e-6f >= duration) {
                if (looping) {
                    mTime = 0;
                    std::fill(mBurstDone.begin(), mBurstDone.end(), false);
                } else {
                    mFinished = true;
                    break;
                }
            }
        }
    }
    if (mFinished && mParticles.empty()) mPlaying = false;
}

void ParticleSystem::Update() {
    if (!mPlaying || mPaused) return;
    Simulate(Time::deltaTime);
}

void ParticleSystem::Render() {
    if (mParticles.empty()) return;
    const Material& mat = EffectiveMaterial();
    // The system's own texture wins, then the material's, then the dot.
    const Texture* tex = texture ? texture.get() : (mat.texture ? mat.texture.get() : DefaultDot().get());
    if (mat.grey) tex = tex->Grey().get();
    BlendMode blend = additive ? BlendMode::Additive : mat.blend;
    Color tint = mat.Tint();
    if (simulationSpace == SimulationSpace::Local) {
        Transform* t = transform();
        Vec3 pos = t->position();
        Vec3 s = t->lossyScale();
        Graphics::SetMatrix(Affine2D::TRS({pos.x, pos.y}, t->rotation(), {s.x, s.y}));
    } else {
        // The matrix persists between draws, so it is reset here; otherwise these world positions
        // would be moved by an earlier renderer's transform.
        Graphics::SetMatrix(Affine2D::Identity());
    }
    // One vertex and index list for every system (drawing copies them into the batch): a new
    // system, or one whose count climbs, allocates nothing once the largest draw so far fits.
    static std::vector<Vertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (const Particle& p : mParticles) {
        // Stays below 1, because Simulate removes a particle once its age reaches its lifetime.
        float life = p.age / p.lifetime;
        float size = p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(life) : 1.0f);
        Color c = p.color * tint;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(life);
        // Greyed here because the draw call below passes a blend mode and not the material, so
        // Graphics applies no grey of its own.
        if (mat.grey) {
            float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
            c = {l, l, l, c.a};
        }
        if (size <= 0 || c.a <= 0) continue;
        float h = size * 0.5f;
        // Half-extents along the quad's own axes. A rotation of 90 degrees turns ax from (h, 0) to
        // (0, h), which is counterclockwise with y up.
        Vec2 ax{h, 0}, ay{0, h};
        if (p.rotation != 0) {
            float cs = std::cos(p.rotation * kDeg), sn = std::sin(p.rotation * kDeg);
            ax = {cs * h, sn * h};
            ay = {-sn * h, cs * h};
        }
        int base = static_cast<int>(verts.size());
        verts.push_back({p.position - ax + ay, c, {0, 0}});
        verts.push_back({p.position + ax + ay, c, {1, 0}});
        verts.push_back({p.position + ax - ay, c, {1, 1}});
        verts.push_back({p.position - ax - ay, c, {0, 1}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Graphics::DrawGeometry(verts, idx, tex, blend);
}

}  // namespace engine
