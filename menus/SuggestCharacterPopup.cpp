/*
 * Deals the given fighters out to a fixed row of cards by position, hiding the cards left over,
 * and closes itself when there are none. Both the back button and the back key go through the
 * overridden Pop, so they sound the same.
 */
#include "menus/SuggestCharacterPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "menus/MenuUtil.h"
#include "menus/ShopCharacterItem.h"

namespace obol {

OBOL_REGISTER_COMPONENT(SuggestCharacterPopup)
void SuggestCharacterPopup::DescribeFields(engine::ComponentType<SuggestCharacterPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("PromoItem", &SuggestCharacterPopup::PromoItem)
        .Ref("BackButton", &SuggestCharacterPopup::BackButton);
}

void SuggestCharacterPopup::Awake() {
    if (BackButton) BackButton->onClick.AddListener([this] { Pop(); });
}

void SuggestCharacterPopup::Init(const SuggestCharacterPopupParams& p) {
    mShown = 0;
    if (p.fighters.empty()) {
        // Nothing to suggest: an empty popup would only stand in the way.
        engine::Log::Warning("[SuggestCharacterPopup] no fighter to suggest");
        // Calls the base version directly, so this automatic close skips the BACK sound that the
        // override plays.
        BaseUIMenu::Pop();
        return;
    }
    if (p.fighters.size() > PromoItem.size())
        engine::Log::Warning("[SuggestCharacterPopup] {} fighters for {} cards; the rest are left out",
                             p.fighters.size(), PromoItem.size());
    for (size_t i = 0; i < PromoItem.size(); ++i) {
        ShopCharacterItem* card = PromoItem[i].get();
        if (!card) continue;
        // Card i takes fighter i: with two fighters and three cards, cards 0 and 1 are filled and
        // card 2 is hidden.
        bool used = i < p.fighters.size();
        SetShown(card, used);
        if (!used) continue;
        card->SetData(p.fighters[i], this);
        ++mShown;
    }
}

void SuggestCharacterPopup::Pop() {
    PlayMenuSound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void SuggestCharacterPopup::HandleSafeChoice() {
    Pop();
}

}  // namespace obol
