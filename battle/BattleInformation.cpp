/*
 * Links one side of the battle to its half of the HUD and passes revive, pause, resume and marker
 * requests on to the fighters. SetSide must run before the callbacks reach anyone; calls made
 * through an unset one are skipped. Reset clears the fighters but keeps that binding, so a side
 * can be refilled.
 */
#include "battle/BattleInformation.h"

#include "battle/IBattleHud.h"
#include "engine/core/Log.h"
#include "fighters/BaseCharacter.h"

namespace obol {

void BattleInformation::Reset() {
    CharacterList.clear();
    TotalKI = 0;
    TotalMaxKi = 0;
    CurrentCharacterIndex = 0;
    mLastCharacter = -1;
}

void BattleInformation::SetSide(bool left) {
    using Hud = IBattleHud;
    // Taking member pointers lets one body serve both halves. The stored closures copy just their
    // own pointer and not this, so a copied callback does not depend on the side's lifetime.
    auto bind = [this](auto hp, auto ki, auto ui, auto assist) {
        UpdateHP = [hp](float v) {
            if (Hud* h = Hud::Current()) (h->*hp)(v);
        };
        UpdateKI = [ki](float v) {
            if (Hud* h = Hud::Current()) (h->*ki)(v);
        };
        UpdateCharacterUI = [ui](const std::vector<BaseCharacter*>& c, int i) {
            if (Hud* h = Hud::Current()) (h->*ui)(c, i);
        };
        NotifyAssist = [assist](int id) {
            if (Hud* h = Hud::Current()) (h->*assist)(id);
        };
    };
    if (left)
        bind(&Hud::SetHPP1, &Hud::SetKIP1, &Hud::ChangeCharacterP1, &Hud::NotifyAssistP1);
    else
        bind(&Hud::SetHPP2, &Hud::SetKIP2, &Hud::ChangeCharacterP2, &Hud::NotifyAssistP2);
}

BaseCharacter* BattleInformation::LastCharacter() const {
    if (mLastCharacter < 0 || mLastCharacter >= static_cast<int>(CharacterList.size())) return nullptr;
    return CharacterList[static_cast<size_t>(mLastCharacter)].get();
}

void BattleInformation::SwitchCharacter(int offset, bool force) {
    (void)force;
    if (offset >= 0) engine::Log::Error("Exceed MaxChar");
}

void BattleInformation::AssistPerson() {
    BaseCharacter* c = CurrentCharacter();
    if (c && NotifyAssist) NotifyAssist(c->CharacterId);
}

void BattleInformation::AllReborn() {
    // The revive comes first so that the row is drawn from the fighter's new state; the row is
    // refreshed even without an active fighter.
    if (BaseCharacter* c = CurrentCharacter()) c->Reborn(0.5f);
    if (UpdateCharacterUI) UpdateCharacterUI(Characters(), CurrentCharacterIndex);
}

void BattleInformation::AllPause() {
    for (BaseCharacter* c : Characters()) c->OnPause();
}

void BattleInformation::AllResume() {
    for (BaseCharacter* c : Characters()) c->OnResume();
}

void BattleInformation::UpdateIndicatorTarget() {
    CharacterIndicator* ind = mIndicator.get();
    BaseCharacter* c = CurrentCharacter();
    if (ind && c) ind->Follow(c->gameObject());
}

std::vector<BaseCharacter*> BattleInformation::Characters() const {
    std::vector<BaseCharacter*> out;
    // Skipped entries close up, so the result can be shorter than CharacterList.
    for (const auto& r : CharacterList)
        if (BaseCharacter* c = r.get()) out.push_back(c);
    return out;
}

}  // namespace obol
