/*
 * Plays one named state at a time and writes its sampled tracks onto objects. Advance moves the
 * clock, reports the end of a one-shot state, follows its next state and then tests the
 * transitions; a change of state goes through Enter, which finds the target objects and poses them
 * at once. ApplyPose samples each track and hands the values to the applier registered under the
 * property's name, in a table shared by all animators. The current state is a raw pointer into the
 * controller data, so the two have to be replaced together.
 */
#include "engine/anim/StateAnimator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

OBOL_REGISTER_COMPONENT(StateAnimator)

void StateAnimator::DescribeFields(ComponentType<StateAnimator>& t) {
    t.Field("speed", &StateAnimator::speed)
        .Custom("controller", [](StateAnimator& a, const json& j, BuildContext& ctx) {
            // A string is an asset path; anything else is parsed in place, with the template path
            // naming the source in log messages.
            if (j.is_string()) a.SetController(Resources::Load<StateMachineData>(j.get<std::string>()));
            else a.SetController(StateMachineData::FromJson(j, ctx.templatePath));
        });
}

namespace {
std::unordered_map<std::string, StateAnimator::PropertyApplier>& Properties() {
    // Built on first use, so a static initialiser in another source file can register a property
    // whatever the initialisation order.
    static std::unordered_map<std::string, StateAnimator::PropertyApplier> table = [] {
        std::unordered_map<std::string, StateAnimator::PropertyApplier> t;
        t["position"] = [](GameObject* g, const float* v, int n) {
            Vec3 p = g->transform()->localPosition();
            p.x = v[0];
            // A track with one component moves x alone; y and z keep their values.
            if (n > 1) p.y = v[1];
            g->transform()->SetLocalPosition(p);
        };
        t["scale"] = [](GameObject* g, const float* v, int n) {
            Vec3 s = g->transform()->localScale();
            s.x = v[0];
            // A single value scales x and y alike.
            s.y = n > 1 ? v[1] : v[0];
            g->transform()->SetLocalScale(s);
        };
        t["rotation"] = [](GameObject* g, const float* v, int) { g->transform()->SetLocalRotation(v[0]); };
        t["active"] = [](GameObject* g, const float* v, int) {
            bool on = v[0] >= 0.5f;
            if (g->activeSelf() != on) g->SetActive(on);
        };
        return t;
    }();
    return table;
}
}  // namespace

void StateAnimator::RegisterProperty(const std::string& name, PropertyApplier applier) {
    // An existing name gets the new applier. ApplyPose looks names up each time, so states already
    // playing use it too.
    Properties()[name] = std::move(applier);
}

void StateAnimator::SetController(std::shared_ptr<const StateMachineData> data) {
    mData = std::move(data);
    // Pointed into the old data, which may be gone after the assignment above.
    mCurrent = nullptr;
    mTargets.clear();
    mParams.clear();
    if (!mData) return;
    for (const auto& p : mData->parameters) mParams[p.name] = p.defaultValue;
    // Before Awake only the data is stored, and Awake starts the default state.
    if (awoken() && !mData->defaultState.empty()) Play(mData->defaultState);
}

void StateAnimator::Awake() {
    // A state started before Awake is kept rather than replaced by the default.
    if (mData && !mCurrent && !mData->defaultState.empty()) Play(mData->defaultState);
}

void StateAnimator::Play(uint32_t stateHash, int /*layer*/, float normalizedTime) {
    const StateData* st = mData ? mData->FindState(stateHash) : nullptr;
    if (!st) {
        // insert reports true only for a hash not seen before, so a call repeated each frame logs
        // once.
        if (mReportedUnknown.insert(stateHash).second)
            Log::Warning("[StateAnimator] {}: no state with hash {}", gameObject() ? gameObject()->name() : "?",
                         stateHash);
        return;
    }
    // Converts a fraction of the clip into seconds: 0.5 of a 2 second state starts at 1.
    float t = normalizedTime < 0 ? 0.0f : normalizedTime * st->length;
    Enter(st, t);
}

void StateAnimator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Play(Mathf::NameHash(stateName.c_str()), layer, normalizedTime);
}

// Entering the state that already plays restarts it. Targets are looked up once here, not per
// frame, so objects added or renamed later are not picked up until the next Enter.
void StateAnimator::Enter(const StateData* state, float time) {
    mCurrent = state;
    mTime = time;
    mEnded = false;
    mTargets.clear();
    for (const auto& tr : state->tracks) {
        GameObject* g = nullptr;
        if (gameObject()) {
            if (tr.path.empty()) g = gameObject();
            else if (Transform* t = transform()->Find(tr.path)) g = t->gameObject();
        }
        if (!g && gameObject())
            Log::Warning("[StateAnimator] {}: state '{}' keys missing object '{}'", gameObject()->name(), state->name,
                         tr.path);
        // A missing object is stored as null to keep mTargets in step with the tracks, which
        // ApplyPose pairs by index.
        mTargets.emplace_back(g);
    }
    ApplyPose();
}

StateAnimator::StateInfo StateAnimator::GetCurrentStateInfo(int /*layer*/) const {
    StateInfo info;
    if (!mCurrent) return info;
    info.valid = true;
    info.nameHash = mCurrent->hash;
    info.length = mCurrent->length;
    info.loop = mCurrent->loop;
    info.normalizedTime = mCurrent->length > 0 ? mTime / mCurrent->length : 0.0f;
    return info;
}

bool StateAnimator::HasState(uint32_t stateHash) const { return mData && mData->FindState(stateHash); }

float StateAnimator::GetStateLength(const std::string& stateName) const {
    const StateData* s = mData ? mData->FindState(stateName) : nullptr;
    return s ? s->length : 0.0f;
}

void StateAnimator::SetParam(const std::string& name, float value) {
    mParams[name] = value;
}

float StateAnimator::GetParam(const std::string& name) const {
    // A parameter that was neither declared nor set reads as 0, in transitions as well.
    auto it = mParams.find(name);
    return it == mParams.end() ? 0.0f : it->second;
}

// Takes the first transition in data order that passes, at most one per call, so earlier entries
// have priority.
bool StateAnimator::CheckTransitions() {
    if (!mData) return false;
    for (const auto& tr : mData->transitions) {
        if (tr.from == "*") {
            // A "*" transition whose condition stays true would otherwise restart its own target
            // on every update.
            if (mCurrent && mCurrent->name == tr.to) continue;
        } else if (!mCurrent || mCurrent->name != tr.from) {
            continue;
        }
        float v = GetParam(tr.param);
        bool pass = false;
        switch (tr.op) {
            case StateTransition::Op::Equals: pass = v == tr.value; break;
            case StateTransition::Op::NotEqual: pass = v != tr.value; break;
            case StateTransition::Op::Greater: pass = v > tr.value; break;
            case StateTransition::Op::Less: pass = v < tr.value; break;
            case StateTransition::Op::IsTrue: pass = v != 0; break;
        }
        if (!pass) continue;
        // A trigger is used up by the transition it fires; while none passes it stays set.
        for (const auto& p : mData->parameters)
            if (p.name == tr.param && p.type == StateParameter::Type::Trigger) mParams[p.name] = 0;
        // FromJson drops transitions to unknown states, so for data it built this lookup succeeds.
        Enter(mData->FindState(tr.to), 0);
        return true;
    }
    return false;
}

void StateAnimator::Advance(float dt) {
    if (!mCurrent) {
        CheckTransitions();
        return;
    }
    mTime += dt * mCurrent->speed;
    // The clock keeps running past the end, so mEnded is what limits the end handling to once per
    // play.
    if (!mCurrent->loop && !mEnded && mCurrent->length >= 0 && mTime >= mCurrent->length) {
        mEnded = true;
        const StateData* ended = mCurrent;
        // Sets the final pose first, so listeners see the objects where the state ends.
        ApplyPose();
        onStateEnd.Invoke(ended->name);
        // If a listener has switched to another state, that choice wins over next.
        if (mCurrent == ended && !ended->next.empty()) {
            // The next state starts at 0 and the overshoot is dropped: 1.25 s into a 1 s state
            // does not carry 0.25 over.
            if (const StateData* n = mData->FindState(ended->next)) Enter(n, 0);
        }
    }
    // A transition has already posed the objects through Enter.
    if (!CheckTransitions()) ApplyPose();
}

void StateAnimator::Update() { Advance(Time::deltaTime * speed); }

void StateAnimator::ApplyPose() {
    if (!mCurrent) return;
    float t = mTime;
    // A looping state wraps, so 2.5 s in a 1 s loop samples 0.5; a one-shot holds its last pose.
    if (mCurrent->loop && mCurrent->length > 0) t = Mathf::Repeat(t, mCurrent->length);
    else if (t > mCurrent->length) t = mCurrent->length;
    auto& props = Properties();
    // Room for the four components that FromJson reads at most per key.
    float values[4];
    for (size_t i = 0; i < mCurrent->tracks.size() && i < mTargets.size(); ++i) {
        GameObject* g = mTargets[i].get();
        if (!g) continue;
        const PropertyTrack& tr = mCurrent->tracks[i];
        auto it = props.find(tr.property);
        if (it == props.end()) continue;
        tr.Sample(t, values);
        it->second(g, values, tr.components);
    }
}

}  // namespace engine
