/*
 * Turns a fighter's price type into its price text and into the effect of a press. Press first
 * rejects unknown and owned fighters, then branches: currencies pay and unlock on the spot, a
 * video finishes later in a callback, and the casino only opens another menu. Each unlock made
 * here ends in ShowReward, which lets the surface react before the reward popup is pushed.
 */
#include "menus/FighterUnlock.h"

#include <functional>

#include "engine/core/Log.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "menus/MenuUtil.h"

namespace obol::FighterUnlock {

namespace {

// The surface's callback runs first, so a popup that closes itself there is gone before the reward
// popup goes on top.
void ShowReward(int id, const UnlockSurface& s) {
    if (s.onUnlocked) s.onUnlocked();
    Corvid::CanvasManager::Push(ScreenIds::UIPopupReward, RewardPopupParams{RewardType::CHARACTER, id, {}});
}

std::string Fraction(int have, int price, const char* unit) {
    return std::to_string(have) + "/" + std::to_string(price) + " " + unit;
}

}  // namespace

// Video progress is kept per fighter, while the spin count is one total that all casino fighters
// share.
int ShownProgress(const ConfigFighterRecord& r) {
    switch (r.price_type) {
        case CurrencyType::ADS:
            return GameData::I().GetAdsUnlockProgress(r.id);
        case CurrencyType::CASINO:
            return GameData::I().CasinoSpinTime();
        default:
            return 0;
    }
}

std::optional<std::string> PriceText(const ConfigFighterRecord& r) {
    switch (r.price_type) {
        case CurrencyType::OBOL:
        case CurrencyType::DIAMOND:
            return "x" + std::to_string(r.unlock_price);
        case CurrencyType::ADS:
            return Fraction(ShownProgress(r), r.unlock_price, "Ads");
        // Wins have no counter behind them, so a price of 5 reads "0/5 Wins".
        case CurrencyType::WIN:
            return Fraction(0, r.unlock_price, "Wins");
        case CurrencyType::CASINO:
            return Fraction(ShownProgress(r), r.unlock_price, "Spins");
        default:
            engine::Log::Error("Unhandle price type");
            return std::nullopt;
    }
}

bool CanUnlock(int id) {
    return FighterRecord(id) && !GameData::I().IsUnlockedFighter(id);
}

// The result tells whether the press was handled, not whether the fighter was unlocked: a short
// balance, a win-priced fighter and a video still to be watched all return true.
bool Press(int id, const UnlockSurface& s) {
    const ConfigFighterRecord* r = FighterRecord(id);
    if (!r || GameData::I().IsUnlockedFighter(id)) {
        engine::Log::Warning("[FighterUnlock] fighter {} is not a locked fighter of the table; nothing spent",
                             id);
        return false;
    }
    GameData& d = GameData::I();
    std::string reason = "fighter_" + std::to_string(id);
    switch (r->price_type) {
        case CurrencyType::OBOL:
            // The payment comes first and its result guards the unlock, so a refused payment
            // leaves the fighter locked.
            if (d.UseSoftCurrency(r->unlock_price, reason)) {
                d.UnlockFighter(id, FighterUnlockReason::OBOL, s.location);
                ShowReward(id, s);
            }
            return true;
        case CurrencyType::DIAMOND:
            if (d.UseHardCurrency(r->unlock_price, reason)) {
                d.UnlockFighter(id, FighterUnlockReason::DIAMOND, s.location);
                ShowReward(id, s);
            }
            return true;
        case CurrencyType::ADS: {
            // The callback may run after this call has returned, when the caller's surface could
            // be gone, so it keeps its own copy.
            UnlockSurface surface = s;
            TryShowRewardVideo(s.adsAvailabilityLocation, s.adsShowLocation, "hero_" + std::to_string(id),
                               [id, surface](bool earned) {
                                   // The fighter may have been unlocked another way while the
                                   // video played: then the view is not counted.
                                   if (!earned || !CanUnlock(id)) return;
                                   bool unlocked = GameData::I().AddAdsUnlockProgress(id, surface.location);
                                   // The surface rewrites its price texts for each counted view,
                                   // and does so before ShowReward, which may close it. With a
                                   // price of 3, views one and two stop here and the third goes on
                                   // to the reward.
                                   if (surface.onVideoCounted) surface.onVideoCounted();
                                   if (unlocked) ShowReward(id, surface);
                               });
            return true;
        }
        case CurrencyType::WIN:
            return true;
        case CurrencyType::CASINO:
            // Nothing is unlocked or recorded by this press itself.
            Corvid::CanvasManager::Push(ScreenIds::UIMenuCasino);
            return true;
        default:
            engine::Log::Error("Unhandle price type");
            return false;
    }
}

}  // namespace obol::FighterUnlock
