// Per-frame cost of 1,000 active components with an update hook (budget: 20 us a frame), and
// the instantiation of a 50-object template (budget: 200 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {

// Times two costs of the component engine with a small component that adds speed times the frame's
// time step to an angle. The first benchmark fills the scene with 1,000 such objects and times
// whole frames. The second writes a template as JSON into a temporary directory named after the
// process, loads it once and times only the building of its object tree. Each resets the engine
// before and after, so neither works on the other's objects.
class Spin : public Component {
    OBOL_COMPONENT(Spin)
public:
    float angle = 0;
    float speed = 90;
    void Update() override { angle += speed * Time::deltaTime; }
};
OBOL_REGISTER_COMPONENT(Spin)
void Spin::DescribeFields(ComponentType<Spin>& t) { t.Field("speed", &Spin::speed).Field("angle", &Spin::angle); }

void BM_Frame1000Components(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Spin>();
    Engine::Frame(1.0 / 45);  // starts run, empty hooks drop out
    for (auto _ : state) Engine::Frame(1.0 / 45);
    Engine::Reset();
}
BENCHMARK(BM_Frame1000Components)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50(benchmark::State& state) {
    Engine::Reset();
    std::string dir = std::filesystem::temp_directory_path() / ("obol-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir + "/B");
    {
        // The inner scope closes the stream, so the whole file is written out before Load reads
        // it.
        std::ofstream f(dir + "/B/Fifty.json");
        f << R"({"name":"root","components":[{"type":"Spin","speed":10}],"children":[)";
        // 49 children and the root make 50 objects; child 7, for example, gets speed 7.
        for (int i = 0; i < 49; ++i)
            f << (i ? "," : "") << R"({"name":"c)" << i << R"(","position":[1,2,0],"components":[{"type":"Spin","speed":)" << i << "}]}";
        f << "]}";
    }
    Resources::SetRoot(dir);
    auto tmpl = Resources::Load<Template>("B/Fifty");
    int n = 0;
    for (auto _ : state) {
        GameObject* g = Instantiate(*tmpl);
        benchmark::DoNotOptimize(g);
        state.PauseTiming();
        GameObject::DestroyImmediate(g);
        // Runs on the 64th pass, the 128th and so on, so up to 64 dead trees wait for one untimed
        // frame.
        if (++n % 64 == 0) Engine::Frame(1.0 / 45);  // frees the dead objects
        state.ResumeTiming();
    }
    Engine::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond);

}  // namespace
