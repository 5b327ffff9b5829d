/*
 * Supplies the text constants by which code names a screen when pushing it and a place when
 * granting a reward. The values are compile-time constants, so another class can build its own
 * constants on them, as DailyTaskManager does for its two reward locations. Changing a value here
 * therefore changes both the template that is looked up and the location reported with those
 * rewards.
 */
#pragma once
// ScreenIds: the one list of screen identifiers. A screen is the template
// UIDefaultPath + identifier (assets/UI/<identifier>.json), pushed with
// CanvasManager::Push(ScreenIds::UIPopupMessage, params); popups carry their sub-folder. Code
// never spells an identifier as a literal. GlobalInfo exposes the same constants.
namespace obol {

struct ScreenIds {
    // The trailing slash belongs to the prefix, so joining needs no separator: "UI/" +
    // "Popup/WinPopup" gives "UI/Popup/WinPopup".
    static constexpr const char* UIDefaultPath = "UI/";
    static constexpr const char* UIFirstMenu = "FlashScreen";
    static constexpr const char* UIMenuMain = "MainMenu";
    static constexpr const char* UIMenuGameMode = "GameModeMenu";
    static constexpr const char* UIMenuChooseFighter = "ChooseFighter";
    static constexpr const char* UIMenuBattle = "BattleMenu";
    static constexpr const char* UIMenuPreBattle = "PreBattle";
    // Opens with ShopMenuParams or with none.
    static constexpr const char* UIMenuShop = "ShopMenu";
    static constexpr const char* UIMenuTournament = "TournamentMenu";
    static constexpr const char* UIMenuIAPStore = "IAPStoreMenu";
    static constexpr const char* UIMenuCasino = "CasinoMenu";
    static constexpr const char* UIMenuCharacterUpgrade = "CharacterUpgradeMenu";
    static constexpr const char* UIMenuStoryMode = "StoryModeMenu";
    static constexpr const char* UIPopupPause = "Popup/PausePopup";
    static constexpr const char* UIPopupWin = "Popup/WinPopup";
    static constexpr const char* UIPopupLose = "Popup/LosePopup";
    static constexpr const char* UIPopupWinStory = "Popup/WinStoryPopup";
    // Takes MessagePopupParams, the struct it shares with UIPopupFighterMessage.
    static constexpr const char* UIPopupMessage = "Popup/MessagePopup";
    static constexpr const char* UIPopupFighterMessage = "Popup/FighterMessagePopup";
    static constexpr const char* UIPopupBuyFighter = "Popup/BuyFighterPopup";
    static constexpr const char* UIPopupSetting = "Popup/SettingPopup";
    // Also DailyTaskManager::MISSION_LOCATION, passed to GameData::ClaimReward with each mission
    // reward.
    static constexpr const char* UIPopupDailyTask = "Popup/DailyTaskPopup";
    // Also DailyTaskManager::GIFT_LOCATION, passed along when a daily gift is granted.
    static constexpr const char* UIPopupDailyGift = "Popup/DailyGiftPopup";
    static constexpr const char* UIPopupReward = "Popup/RewardPopup";
    static constexpr const char* UIPopupControl = "Popup/ControlPopup";
    static constexpr const char* UIPopupBooster = "Popup/BoosterPopup";
    static constexpr const char* UIPopupAdsMessage = "Popup/AdsMessagePopup";
    static constexpr const char* UIPopupRate = "Popup/RatePopup";
    static constexpr const char* UIPopupAdsGift = "Popup/AdsGiftPopup";
    static constexpr const char* UIPopupAdsDiamond = "Popup/AdsDiamondPopup";
    // Takes Casino10XSpinPopupParams, whose prizes were already paid before the popup opens.
    static constexpr const char* UIPopupCasino10XSpin = "Popup/Casino10XSpinPopup";
    static constexpr const char* UIPopupPolicy = "Popup/PolicyPopup";
    static constexpr const char* UIPopupSuggestCharacter = "Popup/SuggestCharacterPopup";
    /// The currency shops a short balance opens.
    static constexpr const char* UIPopupGoldIAP = "Popup/GoldIAPPopup";
    static constexpr const char* UIPopupDiamondIAP = "Popup/DiamondIAPPopup";
};

}  // namespace obol
