#pragma once
// JSON helpers shared by the fighter data records. Reading is forgiving: a missing field keeps
// its default, and a field of the wrong kind keeps its default with one log line naming the
// record, the field and the asset being read. Enumerations are written by name and read from a
// name or a number.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/JsonTypes.h"

namespace obol {

using engine::json;

/// The asset whose records are being read, for log lines (set by the asset loaders).
class DataSource {
public:
    explicit DataSource(std::string name) : mPrevious(Current()) { Current() = std::move(name); }
    ~DataSource() { Current() = mPrevious; }
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    static std::string& Current() {
        thread_local std::string current;
        return current;
    }

private:
    std::string mPrevious;
};

/// Reads j[key] into out when present; keeps out and logs when it has the wrong kind.
template <typename T>
void ReadField(const json& j, const char* record, const char* key, T& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        T value = it->template get<T>();
        out = std::move(value);
    } catch (const std::exception& e) {
        engine::Log::Error("[{}] {}: bad field '{}': {}", record,
                           DataSource::Current().empty() ? std::string("?") : DataSource::Current(), key, e.what());
    }
}

/// Enumeration <-> JSON: the name table lists every value once.
template <typename E, size_t N>
void WriteEnum(json& j, E value, const std::pair<E, const char*> (&names)[N]) {
    for (auto& [v, n] : names)
        if (v == value) {
            j = n;
            return;
        }
    j = static_cast<int>(value);
}
template <typename E, size_t N>
void ReadEnum(const json& j, E& value, const std::pair<E, const char*> (&names)[N]) {
    if (j.is_number_integer()) {
        int n = j.get<int>();
        for (auto& [v, name] : names)
            if (static_cast<int>(v) == n) {
                value = v;
                return;
            }
        throw std::invalid_argument("value " + std::to_string(n) + " is out of range");
    }
    const auto& s = j.get_ref<const std::string&>();
    for (auto& [v, name] : names)
        if (s == name) {
            value = v;
            return;
        }
    throw std::invalid_argument("unknown name '" + s + "'");
}

}  // namespace obol

/// Declares to_json/from_json of an enumeration with a name table `Type##Names`.
#define OBOL_JSON_ENUM(Type)                                                          \
    inline void to_json(::obol::json& j, Type v) { ::obol::WriteEnum(j, v, Type##Names); } \
    inline void from_json(const ::obol::json& j, Type& v) { ::obol::ReadEnum(j, v, Type##Names); }
