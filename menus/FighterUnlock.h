#pragma once
// The one unlock rule for a locked fighter, shared by the fighter-selection buy row, the buy
// popup and the shop card: the price text of each price type, and what a press spends, records
// and opens. Each surface names its locations; the rest is the same everywhere.
//
//   OBOL / DIAMOND  spend unlock_price ("fighter_" + id); a short balance opens the currency
//                   popup and changes nothing else; otherwise unlock and show the reward popup
//   ADS             a rewarded video ("hero_" + id) counts one view; the view that reaches the
//                   price unlocks (reason ADS) and shows the reward popup
//   WIN             nothing (wins are not counted toward a price)
//   CASINO          opens the lucky wheel, where spins pay such fighters
//
// Nothing is spent or counted for a fighter the table does not have or the player owns already.
#include <functional>
#include <optional>
#include <string>

#include "game/config/ConfigFighter.h"

namespace obol {

struct UnlockSurface {
    /// Recorded with the unlock and the video count ("ChooseFighter", "Popup/BuyFighterPopup").
    std::string location;
    /// Where a video is asked for and where it is shown.
    std::string adsAvailabilityLocation;
    std::string adsShowLocation;
    /// Runs after an unlock, before the reward popup opens (a popup closes itself here).
    std::function<void()> onUnlocked;
    /// Runs after every earned video that counted, unlocked or not (price texts are rewritten).
    std::function<void()> onVideoCounted;
};

namespace FighterUnlock {

/// Progress shown against the price: videos for ADS, wheel spins for CASINO, 0 otherwise.
int ShownProgress(const ConfigFighterRecord& r);
/// "x300", "1/3 Ads", "0/5 Wins", "12/50 Spins"; nullopt (with the log line "Unhandle price
/// type") for REAL_MONEY and values outside the enumeration, which have no price text.
std::optional<std::string> PriceText(const ConfigFighterRecord& r);
/// The fighter is in the table and still locked.
bool CanUnlock(int id);
/// The press of a price type's button on a surface. Returns false, doing nothing, when the
/// fighter cannot be unlocked (logged).
bool Press(int id, const UnlockSurface& surface);

}  // namespace FighterUnlock
}  // namespace obol
