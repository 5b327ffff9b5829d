#pragma once
// StateAnimator: the engine's named-state animation machine. It plays one state at a time by name
// hash (engine::Mathf::NameHash), advances it by scaled frame time × speed while the component is
// enabled, samples the state's property tracks onto the objects below it, follows a one-shot
// state's `next` state at its end, and takes the transitions that its parameters select. The
// data is a StateMachineData ("controller": an asset path or an inline object in a template).
//
// Properties a track can key: "position" (local x, y), "scale" (local x, y), "rotation"
// (degrees), "active" (>= 0.5 shows the object). Other systems add their own (alpha, colour,
// fill...) with RegisterProperty.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/StateMachineData.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class StateAnimator : public Component {
    OBOL_COMPONENT(StateAnimator)
public:
    struct StateInfo {
        uint32_t nameHash = 0;
        float normalizedTime = 0;  ///< time / length; keeps growing past 1 (loops count up)
        float length = 0;
        bool loop = false;
        bool valid = false;  ///< false while no state plays
    };
    /// Applies values[0..count) of a keyed property to the target object.
    using PropertyApplier = std::function<void(GameObject* target, const float* values, int count)>;

    float speed = 1;

    /// Registers a property that tracks may key (main thread, usually from a static initialiser).
    static void RegisterProperty(const std::string& name, PropertyApplier applier);

    void SetController(std::shared_ptr<const StateMachineData> data);
    const StateMachineData* controller() const { return mData.get(); }

    /// Plays the state with that hash from normalizedTime (negative: from its start). A hash
    /// that no state has is logged once and changes nothing. `layer` is accepted for callers
    /// that name one; there is a single layer.
    void Play(uint32_t stateHash, int layer = -1, float normalizedTime = -1);
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1);
    StateInfo GetCurrentStateInfo(int layer = 0) const;
    bool HasState(uint32_t stateHash) const;
    /// The clip length of a state, 0 when there is none.
    float GetStateLength(const std::string& stateName) const;

    void SetInteger(const std::string& name, int value) { SetParam(name, static_cast<float>(value)); }
    int GetInteger(const std::string& name) const { return static_cast<int>(GetParam(name)); }
    void SetFloat(const std::string& name, float value) { SetParam(name, value); }
    float GetFloat(const std::string& name) const { return GetParam(name); }
    void SetBool(const std::string& name, bool value) { SetParam(name, value ? 1.0f : 0.0f); }
    bool GetBool(const std::string& name) const { return GetParam(name) != 0; }
    void SetTrigger(const std::string& name) { SetParam(name, 1.0f); }
    void ResetTrigger(const std::string& name) { SetParam(name, 0.0f); }

    /// Raised with the state's name when a one-shot state reaches its end (once per play).
    Event<const std::string&> onStateEnd;

    /// Advances the current state by dt seconds (the engine calls it from Update with the scaled
    /// frame time × speed). Tests may call it directly.
    void Advance(float dt);

    void Awake() override;
    void Update() override;

private:
    void SetParam(const std::string& name, float value);
    float GetParam(const std::string& name) const;
    void Enter(const StateData* state, float time);
    void ApplyPose();
    bool CheckTransitions();

    std::shared_ptr<const StateMachineData> mData;
    const StateData* mCurrent = nullptr;
    float mTime = 0;
    bool mEnded = false;
    std::unordered_map<std::string, float> mParams;
    std::vector<Ref<GameObject>> mTargets;  // one per track of the current state
    std::unordered_set<uint32_t> mReportedUnknown;
};

}  // namespace engine
