/*
 * Redraws the whole bracket from TournamentManager when the menu is initialised, then chooses the
 * buttons that fit the state of the tournament. UpdateUI first resets the shared lines and nodes,
 * then gives each entrant its fighter and win count and lets the item paint its own path over
 * them. The buttons either set up the next match and open the booster popup, go back to mode
 * selection, or end the tournament.
 */
#include "menus/TournamentMenu.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/tournament/TournamentManager.h"
#include "menus/MenuUtil.h"
#include "menus/TournamentCharacterItem.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TournamentMenu)
void TournamentMenu::DescribeFields(engine::ComponentType<TournamentMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("FighterItems", &TournamentMenu::FighterItems)
        .RefList("ProgressLine", &TournamentMenu::ProgressLine)
        .RefList("MatchStatusIcon", &TournamentMenu::MatchStatusIcon)
        .Ref("BackButton", &TournamentMenu::BackButton)
        .Ref("NextButton", &TournamentMenu::NextButton)
        .Ref("ClaimButton", &TournamentMenu::ClaimButton)
        .Ref("QuitButton", &TournamentMenu::QuitButton)
        .Ref("GoldCup", &TournamentMenu::GoldCup)
        .RefList("ChampionAvatar", &TournamentMenu::ChampionAvatar)
        .RefList("ChampionBackgroundAvatar", &TournamentMenu::ChampionBackgroundAvatar);
}

namespace {

engine::GameObject* ParentOf(engine::Component* c) {
    engine::Transform* p = c ? c->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

/// Entrant `slot`'s wins: the rounds after the first whose slot on its path still holds f.
/// Read by position, so two entrants with the same fighter (a roster below sixteen) are told
/// apart.
int WinsOf(const TournamentManager& tm, int slot, int f) {
    int wins = 0;
    for (int r = 1; r < TournamentManager::EndRound; ++r) {
        const std::vector<int>& round = tm.GetRoundFighters(r);
        // Each round halves the slot number: entrant 13 is looked up in slots 6, 3, 1 and 0 of
        // rounds 1 to 4. The first slot that is absent or holds another fighter ends the count.
        size_t s = static_cast<size_t>(slot >> r);
        if (s < round.size() && round[s] == f)
            ++wins;
        else
            break;
    }
    return wins;
}

}  // namespace

void TournamentMenu::Awake() {
    if (BackButton) BackButton->onClick.AddListener([this] { BackToPreviousMenu(); });
    if (QuitButton) QuitButton->onClick.AddListener([this] { FinishTournament(); });
    if (ClaimButton) ClaimButton->onClick.AddListener([this] { FinishTournament(); });
    if (NextButton) NextButton->onClick.AddListener([this] { NextMatch(); });
    // Entry 0 is the one UpdateUI fills, so the spare champion images are hidden once here.
    for (size_t i = 1; i < ChampionAvatar.size(); ++i) SetShown(ChampionAvatar[i].get(), false);
    for (size_t i = 1; i < ChampionBackgroundAvatar.size(); ++i)
        SetShown(ChampionBackgroundAvatar[i].get(), false);
}

void TournamentMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateUI();
    UpdateButtons();
}

void TournamentMenu::UpdateButtons() {
    TournamentManager& tm = TournamentManager::I();
    // A pending opponent means the player is still in, so only Back and Next are offered.
    if (tm.GetOpponent()) {
        SetShown(BackButton.get(), true);
        SetShown(NextButton.get(), true);
        SetShown(ClaimButton.get(), false);
        SetShown(QuitButton.get(), false);
        return;
    }
    bool claim = tm.CanClaimReward();
    SetShown(NextButton.get(), false);
    SetShown(ClaimButton.get(), claim);
    // With no opponent left, exactly one of Claim and Quit is shown. Back stays available beside
    // Claim, but a player who is out can only quit.
    SetShown(QuitButton.get(), !claim);
    SetShown(BackButton.get(), claim);
}

void TournamentMenu::UpdateUI() {
    TournamentManager& tm = TournamentManager::I();
    const GlobalInfo& g = GlobalInfo::I();
    std::vector<int> winner = tm.GetWinTournamentCharacter();
    int champion = winner.empty() ? -1 : winner[0];

    // Must run before the items draw: they only paint the parts their entrants reached, so
    // everything else has to be back at its default first.
    for (auto& line : ProgressLine)
        if (line) line->color = g.TournamentLoseColor;
    if (!g.TournamentNodeStatus.empty())
        for (auto& icon : MatchStatusIcon)
            if (icon) icon->SetSprite(g.TournamentNodeStatus[0]);

    const std::vector<int>& entrants = tm.GetRoundFighters(0);
    for (size_t i = 0; i < FighterItems.size(); ++i) {
        TournamentCharacterItem* item = FighterItems[i].get();
        if (!item) continue;
        int f = i < entrants.size() ? entrants[i] : -1;
        if (item->CharacterIds.empty()) item->CharacterIds.assign(1, -1);
        // Portrait and name are redone only when the fighter changes. An empty slot is -1, the
        // same as an item's starting id, so an item that never had a fighter skips this and logs
        // no error.
        if (item->CharacterIds[0] != f) {
            const ConfigFighterRecord* r = FighterRecord(f);
            if (!r)
                engine::Log::Error("[TournamentMenu] entrant {} is fighter {}, which the table does not have",
                                   i, f);
            item->CharacterIds[0] = f;
            if (!item->FighterAvatar.empty() && item->FighterAvatar[0]) {
                item->FighterAvatar[0]->SetSprite(r ? r->avatar : std::string());
                SetShown(ParentOf(item->FighterAvatar[0].get()), r != nullptr);
            }
            if (!item->AvatarBackground.empty() && item->AvatarBackground[0] && r)
                item->AvatarBackground[0]->color = r->BackgroundColor();
            if (item->FighterName) item->FighterName->SetText(r ? r->name : std::string());
        }
        // Done on every redraw, even for an unchanged fighter, because wins move on between
        // matches. The count has to be stored before the item's UpdateUI, which reads it.
        item->WinCount = WinsOf(tm, static_cast<int>(i), f);
        item->UpdateUI();
    }

    const ConfigFighterRecord* champ = champion >= 0 ? FighterRecord(champion) : nullptr;
    engine::Image* frame = ChampionBackgroundAvatar.empty() ? nullptr : ChampionBackgroundAvatar[0].get();
    // Null both while there is no winner and when the winner has no record; either way the cup
    // gets the lose colour and the champion group is hidden.
    if (champ) {
        if (GoldCup) GoldCup->color = g.TournamentWinColor;
        if (!ChampionAvatar.empty() && ChampionAvatar[0]) ChampionAvatar[0]->SetSprite(champ->avatar);
        if (frame) frame->color = champ->BackgroundColor();
        SetShown(ParentOf(frame), true);
    } else {
        if (GoldCup) GoldCup->color = g.TournamentLoseColor;
        SetShown(ParentOf(frame), false);
    }
}

void TournamentMenu::NextMatch() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    TournamentManager& tm = TournamentManager::I();
    std::optional<std::vector<int>> opponent = tm.GetOpponent();
    const std::vector<int>& player = tm.Record().PlayerFighterIds;
    // Checked before anything is written, so a refused start leaves the fighter ids as they were.
    if (!opponent || opponent->empty() || player.empty()) {
        engine::Log::Warning("[TournamentMenu] no match to play");
        return;
    }
    // Only entry 0 of each side is set, and before the popup is pushed, so the match is already
    // chosen when it opens.
    GameManager::P1FighterID[0] = player[0];
    GameManager::P2FighterID[0] = (*opponent)[0];
    Corvid::CanvasManager::Push(ScreenIds::UIPopupBooster);
}

void TournamentMenu::BackToPreviousMenu() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ReplaceWith(ScreenIds::UIMenuGameMode);
}

void TournamentMenu::FinishTournament() {
    // The callback may run later than this call, so it holds a reference and tests it before
    // touching the menu.
    engine::Ref<TournamentMenu> self(this);
    auto followUp = [self] {
        if (self) self->ReplaceWith(ScreenIds::UIMenuGameMode);
    };
    // When ClaimReward returns false, the return to mode selection happens here at once instead of
    // being left to the callback.
    if (!TournamentManager::I().ClaimReward(followUp)) followUp();
    PlayMenuSound(MenuSoundIndex::CHOOSE);
}

void TournamentMenu::HandleSafeChoice() {
    // Order matters because Claim and Back can be shown together, and Claim must win. While a
    // match is pending only Back qualifies, so the key leaves the menu. Pressing the button runs
    // the same listener as a click.
    for (engine::Button* b : {ClaimButton.get(), QuitButton.get(), BackButton.get()})
        if (IsShown(b)) {
            b->Press();
            return;
        }
}

}  // namespace obol
