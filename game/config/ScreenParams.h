#pragma once
// The parameter structs of the screens that take parameters, one per screen (or per family of
// screens sharing a layout). A caller passes one to CanvasManager::Push with the screen's
// identifier; the screen derives from Corvid::BaseUIMenuWith<its struct>. Kept beside the
// identifier list, below the menus, so that game data and the battle can open these screens.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ConfigFighter.h"
#include "game/data/GameEnums.h"

namespace obol {

/// "Popup/MessagePopup" and "Popup/FighterMessagePopup": a title, a text and either one OK
/// button or No and Yes. A button runs its action (when set), then the popup closes.
struct MessagePopupParams {
    std::string title;  ///< the title row shows only for a title longer than one character
    std::string content;
    std::function<void()> onNo;   ///< OK in the one-button form, No in the two-button form
    std::function<void()> onYes;  ///< Yes; two-button form only
    bool yesNo = false;           ///< No and Yes in place of OK

    /// The one-button form.
    static MessagePopupParams Ok(std::string title, std::string content, std::function<void()> onOk = {}) {
        return {std::move(title), std::move(content), std::move(onOk), {}, false};
    }
    /// The two-button form; either action may be empty (the button then only closes).
    static MessagePopupParams YesNo(std::string title, std::string content, std::function<void()> onNo,
                                    std::function<void()> onYes) {
        return {std::move(title), std::move(content), std::move(onNo), std::move(onYes), true};
    }
};

/// "Popup/AdsMessagePopup": a No/Yes question whose Yes offers a rewarded video.
struct AdsMessagePopupParams {
    std::string title;
    std::string content;
    std::function<void()> onNo;
    std::function<void()> onYes;
};

/// "Popup/RewardPopup": one reward that was already granted.
struct RewardPopupParams {
    RewardType type = RewardType::OBOL;
    int amount = 0;                  ///< for CHARACTER, the fighter id
    std::function<void()> onClosed;  ///< runs after the popup has closed
};

/// "Popup/BuyFighterPopup": one locked fighter offered for its price.
struct BuyFighterPopupParams {
    int fighterId = -1;
    std::function<void()> onNo;  ///< runs after the popup closed through No (or the back key)
};

/// The shop's tabs.
enum class eShopMenuType : int { Heroes = 0, Money = 1 };

/// "ShopMenu": the tab to open and, when given, the horizontal scroll position (0 to 1, clamped)
/// of its list. The shop also opens without parameters, on the tab of the last visit.
struct ShopMenuParams {
    eShopMenuType tab = eShopMenuType::Heroes;
    std::optional<float> scroll;
};

/// "Popup/SuggestCharacterPopup": the fighters the player could unlock now, one shop card each
/// in the order given; the popup shows at most as many as it has cards and hides the rest.
struct SuggestCharacterPopupParams {
    std::vector<ConfigFighterRecord> fighters;
};

/// "Popup/Casino10XSpinPopup": the ten prizes of a ten-spin, each as it was paid, and the
/// wheel's two hooks (refresh its slots; buy the next ten-spin). Either hook may be empty.
struct Casino10XSpinPopupParams {
    struct Prize {
        RewardType type = RewardType::OBOL;
        int amount = 0;
    };
    std::vector<Prize> prizes;
    std::function<void()> refreshWheel;
    std::function<void()> spinAgain;
};

}  // namespace obol
