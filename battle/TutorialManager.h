#pragma once
// TutorialManager: runs the guided tutorials over the tutorial overlay (TutorialCanvas):
//  - the battle tutorial of the player's very first battle: eight steps (move, fight, block,
//    charge, KI, dash, ultimate, a closing one), each waiting for the player to do it while
//    only the highlighted control can be touched; the computer fighter stands idle except in
//    the block step, where it keeps firing its KI skill;
//  - two menu tutorials on the main menu, one after the other: the reward button, then the
//    lucky spin.
// While any runs, OnTutorial is true: no fighter takes damage, KI never goes down, the
// computer fighter takes no decisions of its own and the HUD's back key opens no pause popup.
//
// A scene singleton of the menu scene. When it starts it finds the scene's overlay and keeps
// both alive across scene loads. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "battle/TutorialCanvas.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/TouchControlsPanel.h"
#include "engine/math/Vector.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/Singleton.h"

namespace obol {

class BaseCharacter;
class PlayerControl;
class TutorialButton;
class NpcControl;

enum class eTutorialStep {
    None = -1,
    Move = 0,
    Fight = 1,
    Block = 2,
    Charge = 3,
    KI = 4,
    Dash = 5,
    SuperKI = 6,
    SupportSkill = 7,
    ChangeFighter = 8,
    NUM = 9
};
enum class eTutorialUIStep { None = -1, Reward = 0, Casino = 1, NUM = 2 };

struct TutorialConfig {
    std::string Message;
    engine::Vec2 MessagePosition{0.3f, 1.0f};
    std::vector<eTutorialInputType> InputType;
};
struct UITutorialConfig {
    std::string Message;
    engine::Vec2 MessagePosition{0.3f, 1.0f};
    std::string ButtonName;
};

class TutorialManager : public Corvid::SingletonComponent<TutorialManager> {
    OBOL_COMPONENT(TutorialManager)
  public:
    /// One entry per battle step Move..SuperKI.
    static const std::vector<TutorialConfig>& mConfig();
    /// Per menu tutorial, its entries in order.
    static const std::vector<std::vector<UITutorialConfig>>& mUIConfig();

    bool OnTutorial = false;
    eTutorialStep mTutorialStep = eTutorialStep::None;
    eTutorialUIStep mTutorialUIStep = eTutorialUIStep::None;
    int mTutorialUISubStep = 0;
    engine::Ref<TutorialCanvas> mTutorialCanvas;
    engine::Ref<engine::TouchControlsPanel> mTouchControlPanel;
    engine::Ref<PlayerControl> mPlayer;
    engine::Ref<NpcControl> mNPC;
    float mMoveTime = 0;
    int mNumATK = 0;
    float mBlockTime = 0;
    int mBlockSuccessCounter = 0;
    float mChargeTime = 0;
    int mNumKI = 0;
    int mNumDash = 0;
    bool mPlaySuperKI = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// The per-frame counting of the running battle step. After the fighters' own update, so a
    /// dash press is seen together with the dash state it started.
    void LateUpdate() override;

    /// Shows the overlay, finds the scene's touch panel and keeps the two fighters.
    void SetupBattleTutorial(PlayerControl* player, NpcControl* npc);
    /// Starts the battle tutorial at its first step.
    void StartTutorialMove();
    void StartTutorialFight();
    void StartTutorialBlock();
    void StartTutorialCharge();
    void StartTutorialKI();
    void StartTutorialDash();
    void StartTutorialSuperKI();
    void StartTutorialSupportSkill();
    /// A hit met the guard during the tutorial.
    void SetBlockSuccess() { ++mBlockSuccessCounter; }
    /// The ultimate was entered during the tutorial.
    void SetPlaySuperKI() { mPlaySuperKI = true; }
    /// The closing message's OK: the fight start runs again, then the tutorial is over.
    void DoneTutorial();
    /// The overlay's skip button: ends the running tutorial (nothing when none runs).
    void SkipTutorial();
    /// "TUTORIAL_STEP" "Comeback": the player's second counted match after the tutorial.
    void TrackComeBack();
    /// Starts the menu tutorial `step` unless a tutorial runs. A menu tutorial that ended because
    /// its first button was not on screen starts again only once that button is shown.
    void StartUITutorial(eTutorialUIStep step);

    /// Ends the battle tutorial: routines stopped, overlay hidden, both fighters frozen, and
    /// the closing popup whose OK runs DoneTutorial.
    void EndTutorial();
    /// Ends the running menu tutorial early and saves it as done.
    void EndUITutorial();

    /// The progress text of a counted step ("Move time: 1.5/2s").
    static std::string ProgressText(eTutorialStep step, float value, int goal);

  private:
    engine::Routine CRTutorialMove();
    engine::Routine CRTutorialFight();
    engine::Routine CRTutorialBlock();
    engine::Routine CRTutorialCharge();
    engine::Routine CRTutorialKI();
    engine::Routine CRTutorialDash();
    engine::Routine CRTutorialSuperKI();
    engine::Routine CRTutorialSupportSkill();
    engine::Routine CRStartUITutorial(eTutorialUIStep step);
    /// The shared shape of the counted steps Move, Fight, Block, Charge and KI.
    engine::Routine CRCountedStep(eTutorialStep step, std::string control, std::string hand, int goal,
                                  float closingWait);

    /// Message and highlight of a step's control (a direct child of the touch panel); with
    /// middle, mask 1 on the middle of the screen too.
    void ShowStep(eTutorialStep step, const std::string& control, const std::string& hand, bool middle);
    void TrackStep(eTutorialStep step);
    /// Installs the hooks through which the fighters and the battle reach the tutorial.
    void InstallHooks();
    float StepValue(eTutorialStep step) const;

    /// A battle tutorial began and its closing popup has not been answered.
    bool mBattleTutorial = false;
    /// A menu tutorial routine runs.
    bool mUIRunning = false;
    /// The player's fighter was in its dash state in the last frame the tutorial counted.
    bool mPlayerWasDashing = false;
    /// The menu tutorial that last ended for want of its first button (None: none did).
    eTutorialUIStep mMissingButtonStep = eTutorialUIStep::None;
    /// The shown menu button carrying a TutorialButton of that object name, if any.
    static TutorialButton* FindTutorialButton(const std::string& name);

  public:
    /// Installs the main menu's tutorial hooks; the start-up wiring sets it, and each manager
    /// runs it when it wakes (a new launch clears the menu's hooks).
    static inline std::function<void()> WireMenus;
};

}  // namespace obol
