#pragma once
// Data of a named-state animator: states (clips with a length, a loop flag, a speed and keyed
// property tracks), parameters and the transitions they drive. Loaded from JSON assets
// ("Animators/...") or written inline in a template; the format is the one below.
//
//   { "defaultState": "Idle",
//     "parameters": [ { "name": "StateIndex", "type": "int", "default": 0 } ],
//     "states": [ { "name": "Idle", "length": 1, "loop": true, "speed": 1, "next": "",
//                   "tracks": [ { "path": "Hand", "property": "position",
//                                 "keys": [ { "time": 0, "value": [0, 0], "curve": "linear" } ] } ] } ],
//     "transitions": [ { "from": "*", "to": "Point", "param": "StateIndex", "equals": 1 } ] }
//
// `path` is a child path below the animator's object ("" = the object itself). `next` is the
// state that follows when a one-shot state reaches its end. Transitions are tested every frame
// in list order; "from" "*" means any state other than the target.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/resources/JsonTypes.h"
#include "engine/resources/Resources.h"

namespace engine {

struct PropertyKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    Curve curve;
};

struct PropertyTrack {
    std::string path;
    std::string property;
    int components = 1;  ///< values per key, 1..4
    std::vector<PropertyKey> keys;

    /// Value at time t into out[0..components).
    void Sample(float t, float* out) const;
};

struct StateData {
    std::string name;
    uint32_t hash = 0;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::string next;
    std::vector<PropertyTrack> tracks;
};

struct StateParameter {
    enum class Type { Int, Float, Bool, Trigger };
    std::string name;
    Type type = Type::Int;
    float defaultValue = 0;
};

struct StateTransition {
    std::string from;  ///< "*" = any state
    std::string to;
    std::string param;
    enum class Op { Equals, Greater, Less, NotEqual, IsTrue };
    Op op = Op::Equals;
    float value = 0;
};

class StateMachineData {
public:
    std::string defaultState;
    std::vector<StateData> states;
    std::vector<StateParameter> parameters;
    std::vector<StateTransition> transitions;

    const StateData* FindState(uint32_t hash) const;
    const StateData* FindState(const std::string& name) const;

    /// Parses the JSON form; bad entries are skipped with one log line each naming `source`.
    static std::shared_ptr<StateMachineData> FromJson(const json& j, const std::string& source);
};

template <>
struct ResourceLoader<StateMachineData> {
    static std::shared_ptr<StateMachineData> Load(const std::string& path);
};

}  // namespace engine
