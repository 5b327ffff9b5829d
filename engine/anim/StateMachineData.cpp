/*
 * Holds the animation data's lookups, its track sampling and its JSON reader. FromJson reads
 * states first, then parameters and transitions, because a transition is checked against the
 * states already kept. A faulty track, state, parameter or transition is logged and left out while
 * the rest still loads. Sample relies on the key order that FromJson sets up.
 */
#include "engine/anim/StateMachineData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

// Writes the track's value at time t into out, which needs room for components floats. Outside the
// keyed range the first or last key is held; without keys out stays as it was.
void PropertyTrack::Sample(float t, float* out) const {
    if (keys.empty()) return;
    if (t <= keys.front().time) {
        std::copy_n(keys.front().v, components, out);
        return;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const PropertyKey& a = keys[i];
        const PropertyKey& b = keys[i + 1];
        // Finds the first key later than t. When two later keys share a time, reaching that time
        // uses the second one, which gives a sudden jump.
        if (t < b.time) {
            float span = b.time - a.time;
            // The earlier key's curve shapes the way to the next. For keys at 1 and 3 with values
            // 10 and 20, t = 1.5 is a fraction of 0.25, and a linear curve gives 12.5.
            float f = span > 0 ? a.curve.Apply((t - a.time) / span) : 1.0f;
            for (int c = 0; c < components; ++c) out[c] = a.v[c] + (b.v[c] - a.v[c]) * f;
            return;
        }
    }
    std::copy_n(keys.back().v, components, out);
}

// The pointer refers into states, so it holds only while that vector is neither changed nor
// destroyed.
const StateData* StateMachineData::FindState(uint32_t hash) const {
    for (const auto& s : states)
        if (s.hash == hash) return &s;
    return nullptr;
}

const StateData* StateMachineData::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {

// A missing or null curve keeps the default of Curve. Any other form throws, and FromJson then
// drops the whole track, not just the key.
Curve ReadKeyCurve(const json& k) {
    Curve c;
    auto it = k.find("curve");
    if (it == k.end() || it->is_null()) return c;
    if (it->is_string() && *it == "stepped") c.type = Curve::Type::Stepped;
    else if (it->is_string() && *it == "linear") c.type = Curve::Type::Linear;
    else if (it->is_array() && it->size() == 4) {
        c.type = Curve::Type::Bezier;
        c.cx1 = (*it)[0].get<float>();
        c.cy1 = (*it)[1].get<float>();
        c.cx2 = (*it)[2].get<float>();
        c.cy2 = (*it)[3].get<float>();
    } else {
        throw std::invalid_argument("a curve is \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    }
    return c;
}

// If an entry has several operators, the first one tested here wins, so equals beats greater. With
// none the condition is IsTrue and value is left untouched.
StateTransition::Op ReadOp(const json& t, float& value) {
    if (t.contains("equals")) {
        value = t["equals"].get<float>();
        return StateTransition::Op::Equals;
    }
    if (t.contains("notEqual")) {
        value = t["notEqual"].get<float>();
        return StateTransition::Op::NotEqual;
    }
    if (t.contains("greater")) {
        value = t["greater"].get<float>();
        return StateTransition::Op::Greater;
    }
    if (t.contains("less")) {
        value = t["less"].get<float>();
        return StateTransition::Op::Less;
    }
    return StateTransition::Op::IsTrue;
}

}  // namespace

std::shared_ptr<StateMachineData> StateMachineData::FromJson(const json& j, const std::string& source) {
    auto d = std::make_shared<StateMachineData>();
    if (!j.is_object()) {
        // A wrong root yields an empty machine instead of null.
        Log::Error("[StateMachineData] {}: not a JSON object", source);
        return d;
    }
    for (const auto& s : j.value("states", json::array())) {
        try {
            StateData st;
            st.name = s.at("name").get<std::string>();
            st.hash = Mathf::NameHash(st.name.c_str());
            // A negative length becomes 0; a missing one is 1 second.
            st.length = std::max(0.0f, s.value("length", 1.0f));
            st.loop = s.value("loop", false);
            st.speed = s.value("speed", 1.0f);
            st.next = s.value("next", std::string());
            for (const auto& t : s.value("tracks", json::array())) {
                try {
                    PropertyTrack tr;
                    tr.path = t.value("path", std::string());
                    tr.property = t.at("property").get<std::string>();
                    tr.components = 0;
                    for (const auto& k : t.at("keys")) {
                        PropertyKey key;
                        key.time = k.value("time", 0.0f);
                        const json& v = k.at("value");
                        int n = 1;
                        if (v.is_array()) {
                            // Entries after the fourth are ignored.
                            n = static_cast<int>(std::min<size_t>(4, v.size()));
                            for (int c = 0; c < n; ++c) key.v[c] = v[c].get<float>();
                        } else if (v.is_boolean()) {
                            key.v[0] = v.get<bool>() ? 1.0f : 0.0f;
                        } else {
                            key.v[0] = v.get<float>();
                        }
                        // The widest key decides for the whole track: a key [1, 2] next to a plain
                        // 5 gives two components, and the plain key's second value is whatever
                        // PropertyKey starts with.
                        tr.components = std::max(tr.components, n);
                        key.curve = ReadKeyCurve(k);
                        tr.keys.push_back(key);
                    }
                    // A track with an empty key list is dropped without a log entry.
                    if (tr.keys.empty()) continue;
                    // Sample needs ascending times. The stable sort keeps keys with equal times in
                    // file order, which decides the value at a jump.
                    std::stable_sort(tr.keys.begin(), tr.keys.end(),
                                     [](const PropertyKey& a, const PropertyKey& b) { return a.time < b.time; });
                    st.tracks.push_back(std::move(tr));
                } catch (const std::exception& e) {
                    Log::Error("[StateMachineData] {}: state '{}': track skipped: {}", source, st.name, e.what());
                }
            }
            // Compared by hash because Play finds states that way, so two different names with the
            // same hash also clash. The first one is kept.
            if (d->FindState(st.hash)) {
                Log::Error("[StateMachineData] {}: duplicate state '{}' skipped", source, st.name);
                continue;
            }
            d->states.push_back(std::move(st));
        } catch (const std::exception& e) {
            Log::Error("[StateMachineData] {}: state skipped: {}", source, e.what());
        }
    }
    for (const auto& p : j.value("parameters", json::array())) {
        try {
            StateParameter par;
            par.name = p.at("name").get<std::string>();
            std::string type = p.value("type", std::string("int"));
            if (type == "int") par.type = StateParameter::Type::Int;
            else if (type == "float") par.type = StateParameter::Type::Float;
            else if (type == "bool") par.type = StateParameter::Type::Bool;
            else if (type == "trigger") par.type = StateParameter::Type::Trigger;
            else throw std::invalid_argument("unknown parameter type '" + type + "'");
            // Every parameter is stored as a float: true becomes 1, false 0, and a missing default
            // is 0.
            const json& def = p.contains("default") ? p["default"] : json(0);
            par.defaultValue = def.is_boolean() ? (def.get<bool>() ? 1.0f : 0.0f) : def.get<float>();
            d->parameters.push_back(std::move(par));
        } catch (const std::exception& e) {
            Log::Error("[StateMachineData] {}: parameter skipped: {}", source, e.what());
        }
    }
    for (const auto& t : j.value("transitions", json::array())) {
        try {
            StateTransition tr;
            // Without a source state the transition applies from any state.
            tr.from = t.value("from", std::string("*"));
            tr.to = t.at("to").get<std::string>();
            tr.param = t.at("param").get<std::string>();
            tr.op = ReadOp(t, tr.value);
            // Lets StateAnimator enter the target without testing for null. The from name is not
            // checked; an unknown one just never matches.
            if (!d->FindState(tr.to)) throw std::invalid_argument("unknown target state '" + tr.to + "'");
            d->transitions.push_back(std::move(tr));
        } catch (const std::exception& e) {
            Log::Error("[StateMachineData] {}: transition skipped: {}", source, e.what());
        }
    }
    // Falls back to the first state that was kept. An empty name, given or left because there are
    // no states, means that nothing starts by itself.
    d->defaultState = j.value("defaultState", d->states.empty() ? std::string() : d->states.front().name);
    return d;
}

std::shared_ptr<StateMachineData> ResourceLoader<StateMachineData>::Load(const std::string& path) {
    auto j = Resources::LoadJson(path);
    // Null means the JSON could not be loaded; faulty content instead gives a machine with the
    // parts that could be read.
    if (!j) return nullptr;
    return StateMachineData::FromJson(*j, path);
}

}  // namespace engine
