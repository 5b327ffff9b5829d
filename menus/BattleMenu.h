#pragma once
// BattleMenu ("BattleMenu"): the in-battle HUD. The left half is the player's side, the right
// half the enemy's: name, framed portrait, a two-layer HP bar (the front bar shows a hit at once,
// the rear bar holds the old value for DelayTime, then drains 0.001 a frame), the KI label, the
// ultimate cut-in with its cooldown marks and the combo counter. Over the fight: the FIGHT,
// K.O., YOU WIN and YOU LOSE banners, the pause button, the damage-step notice and the touch
// controls. It never polls: the side records, the controller and the fighters call it through
// IBattleHud (battle/IBattleHud.h), which it registers while it lives, and the KO sequences push
// the result popups.
#include <functional>
#include <string>
#include <vector>

#include "battle/IBattleHud.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/BaseUIMenu.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class StateAnimator;
class Text;
}  // namespace engine

namespace obol {

class HitCountEffect;
class UISpriteAnimation;

class BattleMenu : public Corvid::BaseUIMenu, public IBattleHud {
    OBOL_COMPONENT(BattleMenu)
  public:
    static constexpr float DelayTime = 0.8f;
    static constexpr float kAssistSlideSeconds = 0.8f;
    static constexpr float kAssistHoldSeconds = 0.5f;
    static constexpr float kAssistCooldownSeconds = 5.0f;
    static constexpr float kRearDrainPerFrame = 0.001f;
    static constexpr float kBannerMinSeconds = 2.0f;
    static constexpr float kNoticeSeconds = 3.0f;
    static constexpr float kDamageStepPitch = 1.25f;

    std::vector<engine::Ref<engine::Image>> P1Background, P2Background;
    std::vector<engine::Ref<engine::Image>> P1Avatar, P2Avatar;
    engine::Ref<engine::Image> P1DelayHP, P2DelayHP;
    std::vector<engine::Ref<engine::Image>> P1CurrentHP, P2CurrentHP;
    std::vector<engine::Ref<engine::Image>> P1AssistCooldownImage, P2AssistCooldownImage;
    engine::Ref<engine::Text> P1Name, P2Name, P1KiText, P2KiText;
    engine::Ref<engine::RectTransform> P1AssistObject, P2AssistObject;
    engine::Ref<engine::Image> P1AssistAvatar, P2AssistAvatar;
    engine::Ref<engine::StateAnimator> VFX_Fight, VFX_KO, VFX_Win, VFX_Lose;
    engine::Ref<engine::Button> PauseButton;
    std::vector<engine::Ref<HitCountEffect>> HitCounts;  ///< 0 left, 1 right
    engine::Ref<engine::StateAnimator> x2DamageNotice;
    std::vector<engine::Ref<UISpriteAnimation>> HPThunder;
    std::vector<engine::Ref<engine::Button>> ChangeCharacterButton;

    /// The KI label's text for a pool value: truncated toward zero, "62%".
    static std::string KiText(float ki);

    // ---- IBattleHud ----
    void SetHPP1(float amount) override;
    void SetHPP2(float amount) override;
    void SetKIP1(float ki) override;
    void SetKIP2(float ki) override;
    void ChangeCharacterP1(const std::vector<BaseCharacter*>& characters, int beginIndex) override;
    void ChangeCharacterP2(const std::vector<BaseCharacter*>& characters, int beginIndex) override;
    void NotifyAssistP1(int id) override;
    void NotifyAssistP2(int id) override;
    void ReadyFX(std::function<void()> onDone) override;
    void UpdateNewNPC() override;
    void Startx2DamageNotice() override;
    void ShowPauseButton() override;
    void OnHitCount(bool left) override;
    void ActEndFight(bool isPlayerWin) override;

    /// The lose banner alone (the lose popup plays it).
    void PlayLoseEffect();

    // ---- screen ----
    void Init(const Corvid::UIParams& initParams) override;
    /// The back key: presses the pause button while it is shown and no tutorial runs.
    void HandleSafeChoice() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    bool pauseShown() const;
    float delayTimerP1() const { return mLastTimeP1; }
    float delayTimerP2() const { return mLastTimeP2; }
    bool cooldownRunning(bool p1) const { return (p1 ? mP1AssistCooldown : mP2AssistCooldown) != 0; }

  private:
    struct Side {
        std::vector<engine::Ref<engine::Image>>* background;
        std::vector<engine::Ref<engine::Image>>* avatar;
        engine::Ref<engine::Image>* delayHP;
        std::vector<engine::Ref<engine::Image>>* currentHP;
        engine::Ref<engine::Text>* name;
        engine::Ref<engine::Text>* ki;
        float* timer;
    };
    Side SideOf(bool p1);
    void SetHP(bool p1, float amount);
    void DrainRear(bool p1);
    void ShowFighterRecord(bool p1, int fighterId, int slot);
    void ChangeCharacter(bool p1, const std::vector<BaseCharacter*>& characters, int beginIndex);
    void NotifyAssist(bool p1, int id);
    void SetMusicPitch(float pitch);
    void OnPauseClicked();
    engine::Routine CRReady(std::function<void()> onDone);
    engine::Routine CRAssistCooldown(bool p1);
    engine::Routine CRPlayKO();
    engine::Routine CRActPlayerWin();
    engine::Routine CRActNPCWin();
    engine::Routine CRActNPCWinPart2();

    engine::RoutineId mP1AssistCooldown = 0, mP2AssistCooldown = 0;
    float mLastTimeP1 = 0, mLastTimeP2 = 0;
};

}  // namespace obol
