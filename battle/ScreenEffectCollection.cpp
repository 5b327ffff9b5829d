/*
 * Switches overlays by exact object name and builds the two halves of such names from the type and
 * colour tables. TypePart followed by ColourPart gives a name that ActiveAnFx can match. The loops
 * over the overlay list skip empty references, so a destroyed overlay does no harm.
 */
#include "battle/ScreenEffectCollection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace obol {

OBOL_REGISTER_COMPONENT(ScreenEffectCollection)
void ScreenEffectCollection::DescribeFields(engine::ComponentType<ScreenEffectCollection>& t) {
    t.RefList("effects", &ScreenEffectCollection::effects);
}

OBOL_REGISTER_COMPONENT(EffectScreen)
void EffectScreen::DescribeFields(engine::ComponentType<EffectScreen>& t) {
    t.Field("name", &EffectScreen::name);
}

void EffectScreen::Start() {
    name = gameObject()->name();
}

void ScreenEffectCollection::Awake() {
    if (!I) I = this;
}

void ScreenEffectCollection::DeactiveAllFx() {
    for (auto& fx : effects)
        if (engine::GameObject* g = fx.get()) g->SetActive(false);
}

void ScreenEffectCollection::ActiveAnFx(const std::string& name) {
    DeactiveAllFx();
    // A name that matches nothing leaves every overlay hidden, because the clearing has already
    // happened.
    for (auto& fx : effects)
        if (engine::GameObject* g = fx.get(); g && g->name() == name) g->SetActive(true);
}

void ScreenEffectCollection::FlipFx() {
    for (auto& fx : effects) {
        if (engine::GameObject* g = fx.get()) {
            engine::Vec3 s = g->transform()->localScale();
            // The flip is relative: an x of 2 becomes -2, and a second call restores 2.
            s.x = -s.x;
            g->transform()->SetLocalScale(s);
        }
    }
}

std::vector<std::string> ScreenEffectCollection::ActiveNames() const {
    std::vector<std::string> names;
    for (auto& fx : effects)
        if (engine::GameObject* g = fx.get(); g && g->activeSelf()) names.push_back(g->name());
    return names;
}

std::string ScreenEffectCollection::TypePart(blackScreenFxType type) {
    // The table text has no underscore; adding it here lets the colour part follow directly.
    for (auto [value, text] : blackScreenFxTypeNames)
        if (value == type) return std::string(text) + "_";
    return "";
}

std::string ScreenEffectCollection::ColourPart(chargeColor colour) {
    for (auto [value, text] : chargeColorNames)
        if (value == colour) return text;
    return "";
}

}  // namespace obol
