#pragma once
// TournamentMenu ("TournamentMenu", Menu layer): the sixteen-fighter ladder of the tournament
// and the hub between its matches. It draws every entrant with its path through the bracket
// (TournamentCharacterItem), the champion once the final is decided, and offers the next match
// (through the booster popup), leaving to mode selection, or ending the tournament: Claim when
// the player won the final, Quit when the player is out.
//
// The bracket is TournamentManager's; this screen only reads it, starts the next match and ends
// the tournament.
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace obol {

class TournamentCharacterItem;

class TournamentMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(TournamentMenu)
  public:
    static constexpr const char* kIdentifier = "TournamentMenu";

    /// Entrant i shows round-0 slot i.
    std::vector<engine::Ref<TournamentCharacterItem>> FighterItems;
    /// Every line and every match node of the bracket drawing.
    std::vector<engine::Ref<engine::Image>> ProgressLine;
    std::vector<engine::Ref<engine::Image>> MatchStatusIcon;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Button> QuitButton;
    engine::Ref<engine::Image> GoldCup;
    /// Only entry 0 is used; its frame's parent object is the champion group.
    std::vector<engine::Ref<engine::Image>> ChampionAvatar;
    std::vector<engine::Ref<engine::Image>> ChampionBackgroundAvatar;

    void Awake() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// Claim if shown, else Quit if shown, else Back if shown.
    void HandleSafeChoice() override;

    /// Redraws the bracket and the champion from the tournament state.
    void UpdateUI();
    /// Quit and Claim: ends the tournament (granting the prize when the player won it) and
    /// returns to mode selection, after the reward popup when there is one.
    void FinishTournament();
    /// Back: to mode selection, the tournament kept.
    void BackToPreviousMenu();
    /// Next: the player's entrant against the current opponent, through the booster popup.
    void NextMatch();

  private:
    void UpdateButtons();
};

}  // namespace obol
