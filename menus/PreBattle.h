#pragma once
// PreBattleMenu ("PreBattle", Menu layer): the VS screen, the only way into a battle. Whoever
// starts a battle writes GameManager::P1FighterID / P2FighterID (-1: an empty slot) and the mode,
// then pushes "PreBattle" without parameters. Each push:
//   - fills every empty opponent slot with a random fighter that is on neither side,
//   - uses the day's free trial when the player's fighter is locked (at most one per push),
//   - shows both sides' full portraits and names,
//   - counts the mode's daily mission (versus, tournament) or the story mission's play count,
//     and, outside training, one more match,
//   - loads the battle scene (build index 1) over the menu scene, unloading a battle scene that
//     is still there first, and at least kMinimumShowSeconds after the push hands over to
//     BattleManager::StartActionPhase, which closes the Menu layer and with it this screen.
//     The first launch's splash, still open on the Background layer, closes at that hand-over.
// Closed before the hand-over (the player or a test left it), the screen cancels the battle
// scene's load, or unloads the scene if it has already arrived: nothing of that battle is left,
// and nothing of it arrives later.
// When no opponent can be found (nobody left on the roster) or the player's side is empty, the
// push starts nothing: the screen logs it and closes again, back to the screen under it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
struct AsyncOperation;
class Image;
class Text;
}  // namespace engine

namespace obol {

class PreBattleMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(PreBattleMenu)
  public:
    static constexpr const char* kIdentifier = "PreBattle";
    /// The battle scene's build index.
    static constexpr int kBattleScene = 1;
    /// The VS screen shows at least this long (scaled game time), longer if the load is slower.
    static constexpr float kMinimumShowSeconds = 1.0f;

    /// The earliest game time at which the battle may start; -1 before the first push. Memory
    /// only.
    static inline double sForceLoadingTime = -1;

    /// Full portraits of the player's slots and of the opponent's slots (same length; only
    /// slot 0 shows until a push lays them out).
    std::vector<engine::Ref<engine::Image>> P1Image;
    std::vector<engine::Ref<engine::Image>> P2Image;
    /// The fighters' names under the portraits, per slot (optional).
    std::vector<engine::Ref<engine::Text>> P1Name;
    std::vector<engine::Ref<engine::Text>> P2Name;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Fills the empty opponent slots of `p2` with distinct random fighters from `roster` that
    /// are in neither `p1` nor `p2`. Only slots whose player slot holds a fighter are filled.
    /// Returns false (and changes nothing) when there are not enough candidates.
    static bool FillOpponents(const std::vector<int>& roster, const std::vector<int>& p1,
                              std::vector<int>& p2);

  private:
    /// The opening steps of a push; false when the battle cannot start.
    bool Open();
    void ShowSide(const std::vector<engine::Ref<engine::Image>>& images,
                  const std::vector<engine::Ref<engine::Text>>& names, const std::vector<int>& ids);
    /// Loads the battle scene and starts the battle.
    engine::Routine CRLoadBattleScene();
    /// Closes the screen a frame later (a screen cannot close itself while it opens).
    engine::Routine CRReturn();

    /// The battle scene's load while this screen still owns it (until the hand-over).
    std::shared_ptr<engine::AsyncOperation> mLoad;
};

}  // namespace obol
