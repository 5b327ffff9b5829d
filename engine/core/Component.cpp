/*
 * Keeps a component's enabled state, its routines and its delayed calls, and tells the engine when
 * it has work. Starting a routine or delayed call adds an entry here and puts the component on the
 * engine's schedule, from which the frame loop later runs it. Stopping and cancelling only mark
 * entries; the routine pass erases them after its calls, so a routine or call may cancel itself
 * while it runs.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Starts at 1 because StartRoutine returns 0 for a routine it did not start.
RoutineId gNextRoutineId = 1;
}

Component::~Component() = default;

Transform* Component::transform() const { return mGameObject ? mGameObject->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return mGameObject ? mGameObject->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && mEnabled && mGameObject && mGameObject->activeInHierarchy();
}

// On an inactive or not yet awoken object only the flag changes. mEnabledCalled is switched before
// the hook runs, so a nested SetEnabled inside the hook still pairs each OnEnable with one
// OnDisable.
void Component::SetEnabled(bool value) {
    if (mEnabled == value) return;
    mEnabled = value;
    if (!IsAlive() || !mGameObject || !mGameObject->activeInHierarchy() || !mAwoken) return;
    if (value && !mEnabledCalled) {
        mEnabledCalled = true;
        Engine::OnComponentEnabled(this);
        Engine::CallSafely("OnEnable", this, [this] { OnEnable(); });
    } else if (!value && mEnabledCalled) {
        mEnabledCalled = false;
        Engine::OnComponentDisabled(this);
        Engine::CallSafely("OnDisable", this, [this] { OnDisable(); });
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.valid() || !IsAlive() || !mGameObject || !mGameObject->activeInHierarchy()) return 0;
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = gNextRoutineId++;
    slot->routine = std::move(routine);
    // The slot is on the heap, so this pointer holds even if the first segment starts more
    // routines and mRoutines grows.
    RoutineSlot* s = slot.get();
    mRoutines.push_back(std::move(slot));
    Engine::ScheduleRoutines(this);
    RoutineId id = s->id;
    // While this is set, a routine pass neither steps nor erases the slot.
    s->running = true;
    s->routine.Resume();  // the first segment runs now
    s->running = false;
    return id;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& s : mRoutines)
        if (s->id == id) s->cancelled = true;
}

void Component::StopAllRoutines() {
    for (auto& s : mRoutines) s->cancelled = true;
}

size_t Component::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& s : mRoutines)
        if (!s->cancelled && !s->routine.done()) ++n;
    return n;
}

void Component::AddInvoke(InvokeKey key, InvokeCall call, float seconds, float repeat) {
    if (!IsAlive()) return;
    InvokeEntry e;
    e.key = key;
    e.call = call;
    e.due = Time::time + seconds;
    e.repeat = repeat;
    mInvokes.push_back(std::move(e));
    Engine::ScheduleRoutines(this);
}

void Component::CancelInvokeKey(const InvokeKey& key) {
    for (auto& e : mInvokes)
        if (e.key == key) e.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& e : mInvokes) e.cancelled = true;
}

bool Component::IsInvokingKey(const InvokeKey& key) const {
    for (auto& e : mInvokes)
        if (!e.cancelled && e.key == key) return true;
    return false;
}

bool Component::IsInvoking() const {
    for (auto& e : mInvokes)
        if (!e.cancelled) return true;
    return false;
}

}  // namespace engine
