/*
 * Merges a list of weak holder handles and one running rate into the engine's time scale. Hold,
 * Release and SetRate each change the shared state and then call Apply, which writes 0 while a
 * live hold exists and the rate otherwise. Dead handles are dropped along the way, since Apply
 * asks IsHeld and IsHeld prunes first.
 */
#include "framework/TimeScale.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/Singleton.h"

namespace Corvid {

namespace {
struct State {
    // Weak: a holder destroyed without releasing its hold holds nothing.
    std::vector<std::weak_ptr<engine::ObjectHandle>> holds;
    float rate = 1.0f;
};
State& S() {
    static State s;
    return s;
}

bool Alive(const std::weak_ptr<engine::ObjectHandle>& w) {
    auto h = w.lock();
    // Another owner may keep the handle in memory after its object is destroyed, so the alive flag
    // is checked too.
    return h && h->alive;
}

void Prune() {
    auto& holds = S().holds;
    holds.erase(std::remove_if(holds.begin(), holds.end(), [](const auto& w) { return !Alive(w); }),
                holds.end());
}

void Apply() {
    engine::Time::timeScale = TimeScale::IsHeld() ? 0.0f : S().rate;
}
}  // namespace

CORVID_RUN_STATE("TimeScale", [] { S() = State{}; });

void TimeScale::Hold(const engine::Object* holder) {
    if (!holder) return;
    Prune();
    auto& holds = S().holds;
    const auto& handle = holder->Handle();
    bool known = std::any_of(holds.begin(), holds.end(), [&](const auto& w) { return w.lock() == handle; });
    if (!known) holds.push_back(handle);
    Apply();
}

void TimeScale::Release(const engine::Object* holder) {
    if (holder) {
        auto& holds = S().holds;
        const auto& handle = holder->Handle();
        holds.erase(
            std::remove_if(holds.begin(), holds.end(), [&](const auto& w) { return w.lock() == handle; }),
            holds.end());
    }
    Apply();
}

bool TimeScale::IsHeld() {
    Prune();
    return !S().holds.empty();
}

void TimeScale::SetRate(float rate) {
    // The rate is stored even while held: SetRate(0.5) under a hold leaves the engine at 0, and
    // the last Release then writes 0.5. NaN also becomes 0, because of the argument order of
    // std::max.
    S().rate = std::max(0.0f, rate);
    Apply();
}

float TimeScale::Rate() {
    return S().rate;
}

}  // namespace Corvid
