#pragma once
// MainMenu ("MainMenu", Menu layer): the hub. Start-up pushes it 0.5 s after the save is loaded.
// The first time it is shown in a run it sets HasVisitMainMenu and counts a game session.
//
// Its promo slot offers one reward at a time, the first kind that applies of: a waiting daily
// gift, due free coins, due free diamonds, diamonds for a video, a fighter for a few videos, an
// ad gift. The slot is recomputed on every push, after every press of the slot and on the
// daily-gift, ad-gift and fighter-unlock events while the menu is shown; it does not poll.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/ui/BaseUIMenu.h"
#include "game/data/BattleSelection.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace obol {

class MainMenu : public Corvid::BaseUIMenu {
    OBOL_COMPONENT(MainMenu)
  public:
    enum class PromoBonusType : int {
        DailyReward = 0,
        FreeCoin = 1,
        FreeDiamond = 2,
        AdsDiamond = 3,
        AdsCharacter = 4,
        AdsGift = 5,
        NUM = 7,
    };
    static constexpr int kPromoKinds = 7;
    /// Fighters priced at fewer videos than this are offered by the AdsCharacter kind.
    static constexpr int kPromoCharacterMaxAds = 3;

    /// False at process start; set the first time the main menu is shown in this run (the
    /// session's field under its usual name).
    static constexpr bool& HasVisitMainMenu = gSession.HasVisitMainMenu;
    /// Per-kind switches for the rest of the run (memory only); false switches a kind off.
    static inline std::array<bool, kPromoKinds> sCurrentBonusStatus{true, true, true, true, true, true, true};

    /// The menu tutorials live with the battle's tutorial manager; it installs these. Unset,
    /// the main menu starts no tutorial.
    struct TutorialHooks {
        std::function<bool()> OnTutorial;          ///< a tutorial is running
        std::function<void(int)> StartUITutorial;  ///< 0 Reward, 1 Casino
    };
    static inline TutorialHooks Tutorials;

    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> ShopButton;
    engine::Ref<engine::Button> CharacterButton;
    engine::Ref<engine::Button> DailyTask;
    engine::Ref<engine::Button> CasinoButton;
    engine::Ref<engine::Button> SettingButton;
    engine::Ref<engine::GameObject> PromoBonusArea;
    engine::Ref<engine::Button> PromoBonusButton;
    engine::Ref<engine::Text> PromoBonusText;
    engine::Ref<engine::Text> AdsPromoBonusText;
    /// One icon per kind, indexed by the kind's number.
    std::vector<engine::Ref<engine::GameObject>> PromoTypeImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Init(const Corvid::UIParams& initParams) override;
    /// The back key: asks whether to quit the game.
    void HandleSafeChoice() override;

    /// Chooses the slot's kind and shows it (hides the slot for NUM).
    void UpdatePromoBonus();
    void OnPromoBonusClicked();
    PromoBonusType CurrentBonusPromoType() const { return mCurrentBonusPromoType; }

    /// The first locked fighter priced in fewer than three videos, or -1 (which switches the
    /// AdsCharacter kind off for the rest of the run).
    static int HasPromoFreeChar();
    static void SetCurrentBonusPromoStatus(PromoBonusType kind, bool status);
    /// Switches the ad-diamond promo off for the run (its video was watched) and refreshes the
    /// promo slot of the main menu if it is shown.
    static void EndAdsDiamondPromo();

  private:
    PromoBonusType ChoosePromo();
    /// Pushes the shop on its Money tab at a scroll position, returning to the main menu.
    void OpenShopMoney(float scroll);
    PromoBonusType mCurrentBonusPromoType = PromoBonusType::NUM;
    std::vector<engine::Subscription> mSubs;
};

}  // namespace obol
