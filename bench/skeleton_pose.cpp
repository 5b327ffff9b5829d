// Posing and meshing one 30-bone skeleton: one frame of the animation state (advance, apply,
// world transforms) and the CPU mesh the renderer draws. Budget: at most 20 us to pose.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonMesh.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

using namespace engine;

namespace {

// Builds a 30-bone skeleton from a JSON document made in memory and times the stages of showing
// it. Two benchmarks pose it, one with a single animation and one held in a crossfade; the third
// only builds its mesh, and the last draws it through the component renderer. Posing follows a
// fixed order: advance the animation state, apply it to the skeleton, then work out the world
// transforms from the result.
std::shared_ptr<const SkeletonData> ThirtyBones() {
    json bones = json::array({json{{"name", "b0"}}});
    json slots = json::array();
    json timelines = json::object();
    // Starts at 1 because b0 is already there. Limbs begin at b1, b7, b13, b19 and b25, and the
    // last one ends at b29.
    for (int i = 1; i < 30; ++i) {
        // A tree: five limbs of six bones hanging from the root.
        std::string parent = (i - 1) % 6 == 0 ? "b0" : "b" + std::to_string(i - 1);
        bones.push_back({{"name", "b" + std::to_string(i)}, {"parent", parent}, {"x", 0.2}, {"rotation", 10 * i}});
        // Every third bone gets a circle (9 in all), the other 20 a capsule.
        json shape = i % 3 == 0 ? json{{"name", "s"}, {"type", "circle"}, {"radius", 0.08}, {"fill", "#C08060"},
                                      {"gradient", "#804020"}, {"outline", "#000000"}, {"outlineWidth", 0.01}}
                               : json{{"name", "s"}, {"type", "capsule"}, {"length", 0.2}, {"radius", 0.05},
                                      {"radius2", 0.04}, {"fill", "#3060D0"}, {"gradient", "#102060"},
                                      {"outline", "#000000"}, {"outlineWidth", 0.01}};
        // The slot's attachment name has to match the name inside the shape, so both are "s". The
        // root has no slot and draws nothing.
        slots.push_back({{"name", "s" + std::to_string(i)}, {"bone", "b" + std::to_string(i)}, {"attachment", "s"},
                         {"attachments", json::array({shape})}});
        // The angle goes from 0 to 25 and back to 0 within a second, so the rotation joins up when
        // the animation loops.
        timelines["b" + std::to_string(i)] = {
            {"rotate", json::array({{{"time", 0}, {"angle", 0}, {"curve", json::array({0.4, 0, 0.6, 1})}},
                                    {{"time", 0.5}, {"angle", 25}, {"curve", json::array({0.4, 0, 0.6, 1})}},
                                    {{"time", 1}, {"angle", 0}}})},
            {"translate", json::array({{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 1}, {"x", 0.02}, {"y", 0.01}}})}};
    }
    // "other" has no timelines; it is there as the animation to fade from.
    json doc = {{"bones", bones},
                {"slots", slots},
                {"animations", json::array({{{"name", "idle"}, {"bones", timelines}}, {{"name", "other"}}})}};
    return SkeletonData::FromJson(doc, "bench");
}

void BM_PoseThirtyBones(benchmark::State& st) {
    auto data = ThirtyBones();
    Skeleton sk(data);
    AnimationState state(data);
    // Looping keeps the bones moving however many iterations run; one loop takes 45 updates of
    // 1/45 s.
    state.SetAnimation(0, "idle", true);
    for (auto _ : st) {
        state.Update(1.0f / 45.0f);
        state.Apply(sk);
        // The worldX read below comes from this step; without it the value would not follow the
        // pose just applied.
        sk.UpdateWorldTransform();
        state.Dispatch();
        benchmark::DoNotOptimize(sk.bones.back().worldX);
    }
}
BENCHMARK(BM_PoseThirtyBones);

void BM_PoseThirtyBonesWhileCrossfading(benchmark::State& st) {
    auto data = ThirtyBones();
    Skeleton sk(data);
    AnimationState state(data);
    state.defaultMix = 1e9f;  // stays in the mix for the whole run
    state.SetAnimation(0, "other", true);
    // Replaces "other" on the same track, which starts the mix, so each Apply below works during a
    // crossfade.
    state.SetAnimation(0, "idle", true);
    for (auto _ : st) {
        state.Update(1.0f / 45.0f);
        state.Apply(sk);
        sk.UpdateWorldTransform();
        benchmark::DoNotOptimize(sk.bones.back().worldX);
    }
}
BENCHMARK(BM_PoseThirtyBonesWhileCrossfading);

void BM_MeshThirtyBones(benchmark::State& st) {
    auto data = ThirtyBones();
    // No animation is applied here, so each pass meshes the same pose and the time holds no
    // posing.
    Skeleton sk(data);
    SkeletonMesh mesh;
    // Scales by 20 and then shifts by (100, 50): the point (0.2, 0) lands on (104, 50).
    Affine2D toWorld{20, 0, 0, 20, 100, 50};
    for (auto _ : st) {
        // One mesh serves every pass and is emptied first, so the triangle count reported below is
        // that of a single build.
        mesh.Clear();
        mesh.Build(sk, toWorld);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    st.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}
BENCHMARK(BM_MeshThirtyBones);

// The renderer's whole draw: mesh in world space and submission through Graphics (to the
// counting device, so this is the CPU side of drawing).
void BM_DrawThirtyBones(benchmark::State& st) {
    GameObject* go = GameObject::Create("bench");
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->SetSkeletonData(ThirtyBones());
    skel->state()->SetAnimation(0, "idle", true);
    go->transform()->SetLocalScale({20, 20, 1});
    auto* renderer = go->AddComponent<SkeletonRenderer>();
    // A single begin and end enclose the whole loop, so their cost is not timed.
    Graphics::BeginFrame(Color::Black());
    for (auto _ : st) {
        renderer->DrawNow();
        // Flushing in each pass charges every draw with its own submission.
        Graphics::Flush();
    }
    Graphics::EndFrame();
    // Read before the object is destroyed, since the renderer belongs to it.
    st.counters["triangles"] = static_cast<double>(renderer->lastMesh().TriangleCount());
    GameObject::DestroyImmediate(go);
}
BENCHMARK(BM_DrawThirtyBones);

}  // namespace
