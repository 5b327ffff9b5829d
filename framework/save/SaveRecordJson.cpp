/*
 * Parses stored JSON text under a nesting limit, picks range-checked integers out of the result
 * and shortens values for log lines. ParseObject builds on Parse, while IntegerIn and through it
 * ReadInt rest on Integer, so the one unsigned check there covers them. Failure comes back as an
 * empty optional or false, the parsers adding a reason on request, and logging is left to the
 * caller. No state is kept between calls.
 */
#include "framework/save/SaveRecordJson.h"

#include <algorithm>

namespace Corvid {

namespace {

using json = nlohmann::json;

// Levels of nesting an excerpt spells out; deeper containers show as "[...]" / "{...}".
constexpr int kExcerptDepth = 4;

// Appends a compact form of v to out until out holds more than limit characters.
void AppendExcerpt(const json& v, int depth, size_t limit, std::string& out) {
    if (out.size() > limit) return;
    switch (v.type()) {
        case json::value_t::array:
        case json::value_t::object: {
            const bool isArray = v.is_array();
            if (depth >= kExcerptDepth) {
                out += v.empty() ? (isArray ? "[]" : "{}") : (isArray ? "[...]" : "{...}");
                return;
            }
            out += isArray ? '[' : '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
                if (!first) out += ',';
                first = false;
                if (!isArray) {
                    // Wrapping the key as a JSON value sends it through the string case, which
                    // quotes and escapes it. Cutting it first keeps a huge key from being copied
                    // whole.
                    AppendExcerpt(json(it.key().substr(0, limit)), depth + 1, limit, out);
                    out += ':';
                }
                AppendExcerpt(*it, depth + 1, limit, out);
            }
            out += isArray ? ']' : '}';
            return;
        }
        case json::value_t::string: {
            const std::string& s = v.get_ref<const std::string&>();
            // The cut may split a multi-byte UTF-8 character; the replace handler substitutes the
            // broken bytes where the strict one would throw.
            out += json(s.substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace);
            return;
        }
        default:
            out += v.dump();
            return;
    }
}

}  // namespace

std::optional<json> SaveRecordJson::Parse(const std::string& text, std::string* why) {
    bool tooDeep = false;
    // The callback sees each value's depth before it is built; deeper values are dropped as they
    // come, so neither the tree nor a later walk over it can grow with the input's nesting.
    json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if (depth > MaxDepth &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start ||
             event == json::parse_event_t::value)) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    json j = json::parse(text, limit, false);
    if (j.is_discarded()) {
        if (why) *why = tooDeep ? "nested too deeply" : "not JSON";
        return std::nullopt;
    }
    // Dropping a deep value lets the rest of the text parse normally, so j alone does not show the
    // loss; without this test a record with a hole in it would count as read.
    if (tooDeep) {
        if (why) *why = "nested too deeply";
        return std::nullopt;
    }
    return j;
}

std::optional<json> SaveRecordJson::ParseObject(const std::string& text, std::string* why) {
    auto j = Parse(text, why);
    if (j && !j->is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

std::string SaveRecordJson::Excerpt(const json& value) {
    std::string out;
    AppendExcerpt(value, 0, MaxExcerpt, out);
    if (out.size() > MaxExcerpt) {
        out.resize(MaxExcerpt);
        out += "...";
    }
    return out;
}

std::string SaveRecordJson::Excerpt(std::string_view text) {
    std::string out(text.substr(0, MaxExcerpt));
    // The cast matters where char is signed: bytes from 0x80 up would be negative, compare below
    // 0x20 and turn every non-ASCII character into question marks.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (text.size() > MaxExcerpt) out += "...";
    return out;
}

std::optional<long long> SaveRecordJson::Integer(const json& value) {
    // Tested first because is_number_integer is true for unsigned values too, and the parser
    // stores a plain 5 as unsigned. Read straight as long long, 18446744073709551615 would come
    // out as -1.
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    return std::nullopt;
}

std::optional<long long> SaveRecordJson::IntegerIn(const json& value, long long lo, long long hi) {
    auto v = Integer(value);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

bool SaveRecordJson::HasOnlyMembers(const json& record, std::initializer_list<std::string_view> names,
                                    std::initializer_list<std::string_view> required) {
    if (!record.is_object()) return false;
    for (auto it = record.begin(); it != record.end(); ++it)
        if (std::find(names.begin(), names.end(), it.key()) == names.end()) return false;
    for (auto name : required)
        if (!record.contains(name)) return false;
    return true;
}

bool SaveRecordJson::ReadInt(const json& record, const char* name, int& out) {
    auto it = record.find(name);
    // find on a value that is no object finds nothing, so a non-object record also returns true;
    // callers rule that out beforehand, for example with ParseObject. When false is returned, out
    // keeps its old value as well.
    if (it == record.end() || it->is_null()) return true;
    auto v = IntegerIn(*it, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return false;
    out = static_cast<int>(*v);
    return true;
}

}  // namespace Corvid
