#pragma once
// ScreenEffectCollection: the full-screen overlays of the battle (speed lines, focus lines,
// energy tints), shown by object name. The battle scene places it below the battle camera with
// one overlay per ultimate type and charge colour, each named
//   "screen_" + type part ("tilt_", "vertical_", "focus_", "horizontal_") + colour part
//   ("yellow", "green", "pink", "blue", "orange", "purple", "red"),
// e.g. "screen_focus_red"; a colour outside the list gives no colour part, a type outside the
// list no type part. EffectScreen marks an overlay and keeps its object's name.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/data/CharacterInfo.h"

namespace obol {

class ScreenEffectCollection : public engine::Component {
    OBOL_COMPONENT(ScreenEffectCollection)
  public:
    /// The first collection that woke (null when none is alive).
    static inline engine::Ref<ScreenEffectCollection> I;

    /// The overlay objects (set in the scene).
    std::vector<engine::Ref<engine::GameObject>> effects;

    /// Hides every overlay, then shows each overlay whose object name is `name`.
    void ActiveAnFx(const std::string& name);
    /// Hides every overlay.
    void DeactiveAllFx();
    /// Mirrors every overlay horizontally (negates the x of its local scale).
    void FlipFx();

    /// The named overlays that are showing (for the camera's callers and tests).
    std::vector<std::string> ActiveNames() const;

    /// "tilt_" ... "horizontal_", or "" outside the list.
    static std::string TypePart(blackScreenFxType type);
    /// "yellow" ... "red", or "" outside the list.
    static std::string ColourPart(chargeColor colour);

    /// Fills I when it is empty (on wake, so the camera finds it in the scene's first frame).
    void Awake() override;
};

/// Marks a full-screen overlay; copies its object's name into `name` when it starts.
class EffectScreen : public engine::Component {
    OBOL_COMPONENT(EffectScreen)
  public:
    std::string name;
    void Start() override;
};

}  // namespace obol
