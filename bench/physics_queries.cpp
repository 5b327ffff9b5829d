// 1,000 mixed physics queries against 50 colliders of every shape (budget: 0.2 ms per batch).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// Builds a seeded scene of 50 colliders and 1,000 query points, then times batches of queries
// against it. Both benchmarks construct their own arena, and the fixed seed gives them the same
// bodies and points. Each batch adds up its hits and hands the sum to DoNotOptimize, so the
// compiler cannot drop the queries. The arena resets the engine when built and again when it goes
// out of scope.
struct Arena {
    std::vector<Vec2> points;
    Arena() {
        Engine::Reset();
        Resources::SetRoot(std::string(OBOL_SOURCE_DIR) + "/assets");
        // Must come before the first Range call. Bodies and points draw from one sequence, so one
        // more draw for a body shifts every later body and all the points.
        Random::Seed(7);
        // A stage of 600 x 200 units with fighter-sized bodies, attack boxes and skill objects.
        for (int i = 0; i < 50; ++i) {
            GameObject* g = GameObject::Create("c" + std::to_string(i));
            g->transform()->SetPosition({Random::Range(-300.0f, 300.0f), Random::Range(0.0f, 200.0f), 0});
            g->transform()->SetRotation(Random::Range(0.0f, 90.0f));
            // Layers cycle through 8, 9, 10 and 11.
            g->SetLayer(8 + i % 4);
            switch (i % 3) {
                case 0: g->AddComponent<BoxCollider2D>()->SetSize({Random::Range(4.0f, 30.0f), Random::Range(4.0f, 30.0f)}); break;
                case 1: g->AddComponent<CircleCollider2D>()->SetRadius(Random::Range(2.0f, 15.0f)); break;
                default: g->AddComponent<CapsuleCollider2D>()->SetSize({Random::Range(4.0f, 12.0f), Random::Range(12.0f, 40.0f)}); break;
            }
            // Bodies 0, 5, 10 and so on up to 45 become triggers, ten in all; asking for the base
            // type finds whichever shape was added above.
            if (i % 5 == 0) g->GetComponent<Collider2D>()->SetTrigger(true);
        }
        for (int i = 0; i < 1000; ++i) points.push_back({Random::Range(-300.0f, 300.0f), Random::Range(0.0f, 200.0f)});
    }
    ~Arena() { Engine::Reset(); }
};

void BM_MixedQueries(benchmark::State& state) {
    Arena arena;
    // Layer 11 is left out, so the 12 bodies with i % 4 == 3 have to be filtered away and 38 can
    // count.
    const uint32_t mask = (1u << 8) | (1u << 9) | (1u << 10);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            Vec2 p = arena.points[i];
            // Each of the eight kinds runs 125 times a batch. The single queries add at most 1,
            // the All forms add the number of hits.
            switch (i % 8) {
                case 0: hits += Physics2D::Raycast(p, {1, 0.2f}, 45, mask) ? 1 : 0; break;
                case 1: hits += static_cast<int>(Physics2D::RaycastAll(p, {-1, 0}, 60, mask).size()); break;
                // Zero direction and distance test the box where it stands; the next case sweeps
                // its box 30 units along x.
                case 2: hits += Physics2D::BoxCast(p, {7, 3}, 15, {0, 0}, 0, mask) ? 1 : 0; break;  // attack box
                case 3: hits += Physics2D::BoxCast(p, {4, 4}, 0, {1, 0}, 30, mask) ? 1 : 0; break;
                case 4: hits += static_cast<int>(Physics2D::BoxCastAll(p, {6, 6}, 30, {0, 0}, 0, mask).size()); break;  // blasts
                case 5: hits += Physics2D::OverlapBox(p, {10, 10}, 20, mask) ? 1 : 0; break;
                case 6: hits += Physics2D::OverlapCircle(p, 8, mask) ? 1 : 0; break;
                default: hits += static_cast<int>(Physics2D::OverlapCircleAll(p, 12, mask).size()); break;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MixedQueries)->Unit(benchmark::kMillisecond);

// The same batch while one of the bodies moves before every query (a fighter stepping and then
// casting), so the world keeps its shapes in step with the transforms.
void BM_MixedQueriesMovingBody(benchmark::State& state) {
    Arena arena;
    // Body 1 is a circle on layer 9 and no trigger, so the mask below includes it.
    GameObject* mover = GameObject::Find("c1");
    const uint32_t mask = (1u << 8) | (1u << 9) | (1u << 10);
    float x = 0;
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            // x lives outside the timed loop: a batch moves the body 500 units, and the next
            // carries on from there, jumping back to -300 once past 300.
            x = x > 300 ? -300 : x + 0.5f;
            mover->transform()->SetPosition({x, 50, 0});
            Vec2 p = arena.points[i];
            hits += (i % 2) ? (Physics2D::Raycast(p, {1, 0}, 45, mask) ? 1 : 0)
                            : (Physics2D::BoxCast(p, {7, 3}, 0, {0, 0}, 0, mask) ? 1 : 0);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MixedQueriesMovingBody)->Unit(benchmark::kMillisecond);

}  // namespace
