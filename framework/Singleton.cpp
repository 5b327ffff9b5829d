/*
 * Holds the untemplated half of the singletons: readable type names, the list of run-wide resets,
 * and the reports of a missing or second instance. Registration appends to one list, which
 * ResetAll and Names walk in the same order. ShortTypeName feeds both the registered names and the
 * log texts.
 */
#include "framework/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Corvid {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    // The demangler returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // Text that does not demangle, such as a plain label, is kept as it stands.
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    size_t lt = name.find('<');
    // The search for the last "::" starts at the first '<', so qualifiers inside template
    // arguments are not cut at: "A::Box<B::C>" becomes "Box<B::C>".
    size_t cut = name.rfind("::", lt == std::string::npos ? std::string::npos : lt);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
// Filled from static initialisers of other files, so it is made on first use.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool RunState::Register(const char* name, std::function<void()> reset) {
    Entries().push_back({ShortTypeName(name), std::move(reset)});
    return true;
}

void RunState::ResetAll() {
    for (auto& e : Entries()) e.reset();
}

std::vector<std::string> RunState::Names() {
    std::vector<std::string> names;
    for (auto& e : Entries()) names.push_back(e.name);
    return names;
}

namespace detail {

void ThrowMissing(const char* mangled) {
    std::string message = "[Singleton] no " + ShortTypeName(mangled) + " is awake in the loaded scenes";
    engine::Log::Error("{}", message);
    // The same text is logged first, so it is on record even if a caller swallows the exception.
    throw MissingSingleton(message);
}

void LogSecondInstance(const char* mangled, const engine::Component* kept, const engine::Component* ignored) {
    auto objectName = [](const engine::Component* c) {
        return c->gameObject() ? c->gameObject()->name() : std::string("?");
    };
    engine::Log::Warning("[Singleton] a second {} on \"{}\" is ignored; \"{}\" keeps the instance",
                         ShortTypeName(mangled), objectName(ignored), objectName(kept));
}

}  // namespace detail

}  // namespace Corvid
