/*
 * Drives the tutorials as coroutines that highlight a control, wait for the player to use it and
 * move on. In battle, the StartBattleTutorial hook stores the fighters and starts the move step;
 * LateUpdate turns input into counters, each step's routine waits on its counter or flag, then
 * starts the next step. EndTutorial opens a popup whose OK reaches DoneTutorial. Menu tutorials
 * walk a table of buttons in a single routine instead. mTutorialStep selects what LateUpdate
 * counts, while OnTutorial is what the fighters see through a hook, so each way out has to clear
 * it.
 */
#include "battle/TutorialManager.h"

#include <fmt/format.h>

#include "battle/BattleManager.h"
#include "battle/TutorialButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "fighters/BattleHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/CharacterUltimateSkillState.h"
#include "fighters/states/StateID.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "services/GameTracking.h"
#include "services/TrackingManager.h"
#include "framework/Hook.h"

namespace obol {

OBOL_REGISTER_COMPONENT(TutorialManager)

void TutorialManager::DescribeFields(engine::ComponentType<TutorialManager>&) {}

namespace {
constexpr const char* kGoodJob = "Good job!! Go to next step!";

const char* UIStepName(eTutorialUIStep step) {
    return step == eTutorialUIStep::Casino ? "Casino" : "Reward";
}

// A control of the touch panel as the overlay sees it: its centre in UI world pixels (lower-left
// origin) and its size in window pixels.
bool ControlRect(engine::TouchControlsPanel* panel, const std::string& name, engine::Vec2& centre,
                 engine::Vec2& size) {
    // Returns false with the outputs untouched when the panel or the control is missing.
    // ScreenRect measures y downwards, so the centre is flipped: in a window 1080 high, a rect at
    // y 800 with height 200 has its centre at 1080 - 900 = 180.
    engine::TouchControl* c = panel ? panel->FindControl(name) : nullptr;
    if (!c) return false;
    engine::Rect r = c->ScreenRect();
    float h = engine::Canvas::screenSize().y;
    centre = {r.x + r.width / 2, h - (r.y + r.height / 2)};
    size = {r.width, r.height};
    return true;
}
}  // namespace

// Indexed by the value of eTutorialStep, so the rows must keep the order Move to SuperKI.
// SupportSkill has no row and must not be passed to ShowStep.
const std::vector<TutorialConfig>& TutorialManager::mConfig() {
    using T = eTutorialInputType;
    // The message box hangs from its top edge just under the HUD's portraits and bars (which
    // take the top 225 of the overlay's 1080 units). Beside the right-hand buttons it stands left
    // of the screen's middle; in the move step, whose drag region takes the left 45% of the
    // screen, it stands between that region and the ultimate button.
    const engine::Vec2 kBesideButtons{0.3f, 0.775f};
    // Fractions of the overlay's size: on 1920 x 1080 units this is about (1252, 837), right of
    // the drag region's edge at 864 and below the HUD's lower edge at 855.
    const engine::Vec2 kBesideRegion{0.652f, 0.775f};
    static const std::vector<TutorialConfig> table = {
        {"<color=#ff0000ff><size=30>Drag</size></color> the left control to move your fighter!",
         kBesideRegion,
         {T::Drag}},
        {"<color=#ff0000ff><size=30>Press</size></color> Fight Button to fight!", kBesideButtons, {T::Touch}},
        {"<color=#ff0000ff><size=30>Hold</size></color> Block Button to defend enemy attack!",
         kBesideButtons,
         {T::Hold}},
        {"<color=#ff0000ff><size=30>Hold</size></color> Charge Button to increase energy!",
         kBesideButtons,
         {T::Hold}},
        {"<color=#ff0000ff><size=30>Press</size></color> KI Button to fire a KI!", kBesideButtons, {T::Touch}},
        {"<color=#ff0000ff><size=60>Press</size></color> Dash Button to dodge enemy projectiles!",
         kBesideButtons,
         {T::Touch}},
        {"<color=#ff0000ff><size=30>Press</size></color> Ultimate Button to play Ultimate Skill!",
         kBesideButtons,
         {T::Touch}},
    };
    return table;
}

// Indexed by eTutorialUIStep, with one inner row per button to press. The table is static, which
// lets CRStartUITutorial hold a reference to a row across its waits.
const std::vector<std::vector<UITutorialConfig>>& TutorialManager::mUIConfig() {
    static const std::vector<std::vector<UITutorialConfig>> table = {
        {{"You have some reward! Come to get it!", {0.3f, 1.0f}, "PromoBonusButton"}},
        {{"Let try your luck with Lucky Spin!", {0.3f, 1.0f}, "CasinoButton"},
         {"Go go with free spin!", {0.3f, 1.0f}, "FreeButton"}},
    };
    return table;
}

// ---------------------------------------------------------------- lifecycle

void TutorialManager::Awake() {
    InstallHooks();
    Corvid::CallHook(WireMenus);
}

void TutorialManager::Start() {
    mTutorialCanvas = engine::Ref<TutorialCanvas>(engine::GameObject::FindObjectOfType<TutorialCanvas>(true));
    if (!mTutorialCanvas) engine::Log::Error("[TutorialManager] the scene has no tutorial overlay");
    // Both serve the battle scene and the menus: they outlive scene loads.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (TutorialCanvas* c = mTutorialCanvas.get()) {
        // The topmost ancestor is kept, so the whole hierarchy around the overlay survives a scene
        // load. When that ancestor is the manager's own object, it has been kept already.
        engine::Transform* root = c->transform();
        while (root->parent()) root = root->parent();
        if (root->gameObject() != gameObject()) engine::GameObject::DontDestroyOnLoad(root->gameObject());
    }
}

void TutorialManager::OnDestroy() {
    // A manager that is not the registered one must leave the hooks alone, since they serve the
    // registered one.
    if (instance() != this) return;
    BaseCharacter::TutorialRunning = nullptr;
    BattleManager::StartBattleTutorial = nullptr;
    BattleManager::TrackComeBack = nullptr;
}

void TutorialManager::InstallHooks() {
    // The hooks are static and can outlive this object, so the closures hold a Ref that tests
    // false after destruction instead of a bare pointer.
    engine::Ref<TutorialManager> self(this);
    // Read every frame by the fighters and the computer opponent: a closure without captures,
    // so that the copy each call makes allocates nothing. It asks the registered manager.
    BaseCharacter::TutorialRunning = [] {
        const TutorialManager* t = instance();
        return t && t->OnTutorial;
    };
    BattleManager::StartBattleTutorial = [self](BaseCharacter* player, BaseCharacter* npc) {
        // The setup installs the hooks anew; CallHook runs this closure from a copy, so that is safe.
        if (!self) return;
        // Setup goes first: the first step needs the touch panel and the player it stores. A
        // fighter of another class becomes null here, which later code checks for.
        self->SetupBattleTutorial(dynamic_cast<PlayerControl*>(player), dynamic_cast<NpcControl*>(npc));
        self->StartTutorialMove();
    };
    BattleManager::TrackComeBack = [self] {
        if (self) self->TrackComeBack();
    };
}

// ---------------------------------------------------------------- the battle tutorial

void TutorialManager::SetupBattleTutorial(PlayerControl* player, NpcControl* npc) {
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->gameObject()->SetActive(true);
    // Looked up for each battle, because the manager outlives scenes and a panel found earlier may
    // be gone.
    mTouchControlPanel = engine::Ref<engine::TouchControlsPanel>(
        engine::GameObject::FindObjectOfType<engine::TouchControlsPanel>());
    if (!mTouchControlPanel) engine::Log::Error("[TutorialManager] no touch-control panel to highlight");
    mPlayer = engine::Ref<PlayerControl>(player);
    mNPC = engine::Ref<NpcControl>(npc);
    // The battle's hooks end with the battle; the tutorial's notices are installed for this one.
    engine::Ref<TutorialManager> self(this);
    BattleHooks::TutorialBlockSuccess = [self] {
        if (self) self->SetBlockSuccess();
    };
    // CRTutorialSuperKI waits for this notice; the block notice above only influences the closing
    // text of the block step.
    BattleHooks::TutorialPlaySuperKI = [self] {
        if (self) self->SetPlaySuperKI();
    };
    InstallHooks();
}

void TutorialManager::StartTutorialMove() {
    OnTutorial = true;
    // Stays true until the closing popup is answered, so LateUpdate can still clean up if the
    // battle disappears while the popup is open.
    mBattleTutorial = true;
    mMoveTime = 0;
    mTutorialStep = eTutorialStep::Move;
    // Measures the overlay before the first step places its message and masks with that size.
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->ShowTutorial();
    engine::TouchControls::ShowControls();
    StartRoutine(CRTutorialMove());
    TrackingManager::I().HostedTutorialBegin();
}

void TutorialManager::StartTutorialFight() {
    mNumATK = 0;
    mTutorialStep = eTutorialStep::Fight;
    StartRoutine(CRTutorialFight());
}

void TutorialManager::StartTutorialBlock() {
    mBlockTime = 0;
    // Counts guarded hits separately from the hold time: the time completes the step, the hits
    // only choose its closing message.
    mBlockSuccessCounter = 0;
    mTutorialStep = eTutorialStep::Block;
    StartRoutine(CRTutorialBlock());
}

void TutorialManager::StartTutorialCharge() {
    mChargeTime = 0;
    mTutorialStep = eTutorialStep::Charge;
    StartRoutine(CRTutorialCharge());
}

void TutorialManager::StartTutorialKI() {
    mNumKI = 0;
    mTutorialStep = eTutorialStep::KI;
    StartRoutine(CRTutorialKI());
}

void TutorialManager::StartTutorialDash() {
    mTutorialStep = eTutorialStep::Dash;
    StartRoutine(CRTutorialDash());
}

void TutorialManager::StartTutorialSuperKI() {
    // An ultimate entered before this step must not complete it.
    mPlaySuperKI = false;
    mTutorialStep = eTutorialStep::SuperKI;
    StartRoutine(CRTutorialSuperKI());
}

void TutorialManager::StartTutorialSupportSkill() {
    mTutorialStep = eTutorialStep::SupportSkill;
    StartRoutine(CRTutorialSupportSkill());
}

void TutorialManager::LateUpdate() {
    // A battle that ends while its tutorial runs (its scene unloaded) takes the tutorial with it.
    if (mBattleTutorial && !BattleManager::IsInstanceValid()) {
        // Routines are stopped first, so that a waiting step cannot resume and start the next one
        // after the state below is cleared.
        StopAllRoutines();
        mBattleTutorial = false;
        mTutorialStep = eTutorialStep::None;
        OnTutorial = false;
        if (TutorialCanvas* c = mTutorialCanvas.get()) c->HideTutorial();
        return;
    }
    // OnTutorial can be true with no battle step: during a menu tutorial, and after EndTutorial
    // while its popup is open. Nothing is counted then.
    if (!OnTutorial || mTutorialStep == eTutorialStep::None) return;
    PlayerControl* player = mPlayer.get();
    const Controller* in = player ? player->inputCtr.get() : nullptr;
    const float dt = engine::Time::deltaTime;
    const bool dashing = player && player->stateID() == StateID::DashStateID;
    bool keepAwake = true;
    switch (mTutorialStep) {
        case eTutorialStep::Move:
            // Time adds up across separate movements; letting go of the stick pauses the count
            // without resetting it.
            if (in && (in->moveX != 0 || in->moveY != 0)) mMoveTime += dt;
            break;
        case eTutorialStep::Fight:
            // Adds one for each frame in which the flag is set, so counting presses relies on the
            // flag lasting one frame per press.
            if (in && in->attack) ++mNumATK;
            break;
        case eTutorialStep::Block:
            // Acting only from the idle state lets a skill in progress finish instead of
            // restarting it each frame.
            if (NpcControl* npc = mNPC.get(); npc && npc->stateID() == StateID::IdleStateID) {
                // The computer keeps firing its KI skill at the player.
                npc->ChangeState(npc->idleState);
                npc->ChangeState(npc->normalSkillState);
            }
            // Holding the button is enough, whether or not a blast lands on the guard.
            if (in && in->blockHold) mBlockTime += dt;
            // CRCountedStep hides the counter once the goal is met, so during this step's closing
            // wait the controls are no longer kept awake.
            keepAwake = mTutorialCanvas && mTutorialCanvas->TutorialProgressText &&
                        mTutorialCanvas->TutorialProgressText->gameObject()->activeInHierarchy();
            break;
        case eTutorialStep::Charge:
            if (in && in->charge) mChargeTime += dt;
            break;
        case eTutorialStep::KI:
            if (in && in->ki) ++mNumKI;
            break;
        case eTutorialStep::Dash:
            // The press that started this dash. The dash clip is short, so in a long frame (under
            // about 20 frames a second) it is past its first 15% by now; a dash entered since the
            // last frame counts as well.
            if (in && in->dash && dashing && (player->AnimatorNormalizedTime() < 0.15f || !mPlayerWasDashing))
                ++mNumDash;
            break;
        // The ultimate and closing steps have nothing to count here: the first ends through a
        // hook, the second by elapsed time. Both still keep the controls awake.
        default:
            break;
    }
    // Updated after the switch so that the dash case compares with the previous frame. A dash
    // first seen at 0.2 of its clip misses the 0.15 limit but still counts, because the fighter
    // was not dashing one frame earlier.
    mPlayerWasDashing = dashing;
    if (keepAwake) engine::TouchControls::KeepAwake();
}

// Gives seconds and counts one common type for CRCountedStep's comparison. Steps outside the list
// yield 0, so running them as counted steps with a positive goal would never finish.
float TutorialManager::StepValue(eTutorialStep step) const {
    switch (step) {
        case eTutorialStep::Move:
            return mMoveTime;
        case eTutorialStep::Fight:
            return static_cast<float>(mNumATK);
        case eTutorialStep::Block:
            return mBlockTime;
        case eTutorialStep::Charge:
            return mChargeTime;
        case eTutorialStep::KI:
            return static_cast<float>(mNumKI);
        default:
            return 0;
    }
}

std::string TutorialManager::ProgressText(eTutorialStep step, float value, int goal) {
    switch (step) {
        case eTutorialStep::Move:
            // Rounded to one decimal, so 1.97 s already reads "2.0/2s" while the step still waits
            // for the full 2 seconds.
            return fmt::format("Move time: {:.1f}/{}s", value, goal);
        case eTutorialStep::Fight:
            return fmt::format("Atk count: {}/{}", static_cast<int>(value), goal);
        case eTutorialStep::Block:
            return fmt::format("Block time: {:.1f}/{}s", value, goal);
        case eTutorialStep::Charge:
            return fmt::format("Charge time: {:.1f}/{}s", value, goal);
        case eTutorialStep::KI:
            return fmt::format("Atk time: {}/{}", static_cast<int>(value), goal);
        default:
            return {};
    }
}

void TutorialManager::ShowStep(eTutorialStep step, const std::string& control, const std::string& hand,
                               bool middle) {
    TutorialCanvas* c = mTutorialCanvas.get();
    if (!c) return;
    const TutorialConfig& cfg = mConfig()[static_cast<size_t>(step)];
    c->SetMessage(true, cfg.Message, cfg.MessagePosition, true);
    engine::Vec2 centre, size, handCentre, handSize;
    if (ControlRect(mTouchControlPanel.get(), control, centre, size)) {
        // Without a control for the hand, it points at the centre of the highlighted control.
        if (!ControlRect(mTouchControlPanel.get(), hand, handCentre, handSize)) handCentre = centre;
        float s = c->WorldScale();
        // The centre stays in world pixels, but SetMask takes sizes in overlay units: 300 pixels
        // at world scale 1.5 become 200 units.
        c->SetMask(0, centre, size / s, true, handCentre, cfg.InputType.front(), 1.0f);
    } else {
        engine::Log::Error("[TutorialManager] the touch panel has no control '{}' to highlight", control);
    }
    if (middle) {
        float s = c->WorldScale();
        // The position is in world pixels and hence multiplied by s, while the size below stays in
        // overlay units. With 1920 x 1080 units at scale 1 the centre is (903, 520) and the frame
        // 1152 x 648. Gesture None leaves the touch area around mask 0 intact.
        engine::Vec2 mid = c->mCanvasSize * s / 2.0f + engine::Vec2{-57, -20};
        c->SetMask(1, mid, c->mCanvasSize * 0.6f, false, mid, eTutorialInputType::None, 1.0f);
    }
}

void TutorialManager::TrackStep(eTutorialStep step) {
    TrackingManager::I().TrackEvent("TUTORIAL_STEP", "step", std::to_string(static_cast<int>(step)));
}

// The strings are taken by value because the coroutine resumes over many frames and must own what
// it uses. The goal is in seconds for Move, Block and Charge, and a number of presses for Fight
// and KI.
engine::Routine TutorialManager::CRCountedStep(eTutorialStep step, std::string control, std::string hand,
                                               int goal, float closingWait) {
    ShowStep(step, control, hand, true);
    const float target = static_cast<float>(goal);
    // This loop only reads and displays the value; LateUpdate raises it, and only while
    // mTutorialStep equals this step. The caller must therefore set that member before starting
    // the routine.
    while (StepValue(step) < target) {
        if (TutorialCanvas* c = mTutorialCanvas.get())
            c->SetProgress(true, ProgressText(step, StepValue(step), goal));
        co_await engine::NextFrame();
    }
    // The special text needs at least two guarded hits; with one or none, a finished block step
    // gets the ordinary praise.
    std::string closing =
        step == eTutorialStep::Block && mBlockSuccessCounter >= 2 ? "Block success! Very good!" : kGoodJob;
    if (TutorialCanvas* c = mTutorialCanvas.get()) {
        c->SetProgress(false);
        c->DoneTutorial(closing);
    }
    // mTutorialStep is unchanged during this wait, so in the block step the computer goes on
    // firing until the charge step begins. A skip during the wait stops the routine before the
    // step is tracked.
    co_await engine::WaitForSeconds(closingWait);
    TrackStep(step);
}

engine::Routine TutorialManager::CRTutorialMove() {
    // The frame and the touch area cover the whole drag region, while the hand points at the
    // joystick inside it.
    co_await CRCountedStep(eTutorialStep::Move, "DynamicRegion", "Joystick-0", 2, 0.5f);
    StartTutorialFight();
}

engine::Routine TutorialManager::CRTutorialFight() {
    co_await CRCountedStep(eTutorialStep::Fight, "ATK-Button", "ATK-Button", 3, 0.5f);
    StartTutorialBlock();
}

engine::Routine TutorialManager::CRTutorialBlock() {
    co_await CRCountedStep(eTutorialStep::Block, "BLOCK-Button", "BLOCK-Button", 3, 0.5f);
    StartTutorialCharge();
}

engine::Routine TutorialManager::CRTutorialCharge() {
    co_await CRCountedStep(eTutorialStep::Charge, "CHARGE-Button", "CHARGE-Button", 2, 0.5f);
    StartTutorialKI();
}

engine::Routine TutorialManager::CRTutorialKI() {
    co_await CRCountedStep(eTutorialStep::KI, "KI-Button", "KI-Button", 2, 1.5f);
    StartTutorialDash();
}

engine::Routine TutorialManager::CRTutorialDash() {
    ShowStep(eTutorialStep::Dash, "DASH-Button", "DASH-Button", false);
    // A single dash completes the step, so no progress counter is shown.
    co_await engine::WaitUntil([this] { return mNumDash > 0; });
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->DoneTutorial(kGoodJob);
    co_await engine::WaitForSeconds(1.5f);
    TrackStep(eTutorialStep::Dash);
    StartTutorialSuperKI();
}

engine::Routine TutorialManager::CRTutorialSuperKI() {
    // The charge step is meant to have filled the bar for this ultimate, but its goal is time
    // with the button held: the computer's blasts, still landing after the block step, can knock
    // the fighter out of its charge meanwhile and leave the bar short. With only the ultimate
    // button to touch, the player would then be stuck here; the bar is topped up instead.
    if (PlayerControl* p = mPlayer.get()) {
        // The cast gives null when the fighter's ultimate is another state class, and its KI is
        // then left alone. Otherwise KI is only ever raised: at a cost of 100, 70 becomes 100 and
        // 120 stays.
        if (auto* ultimate = dynamic_cast<CharacterUltimateSkillState*>(p->ultimateSkillState);
            ultimate && p->KI() < ultimate->stateData.kiCost)
            p->SetKI(ultimate->stateData.kiCost);
    }
    ShowStep(eTutorialStep::SuperKI, "ULTIMATE-Button", "ULTIMATE-Button", true);
    // Waits for the ultimate to be entered, not for the button press, so a press that does not
    // trigger it leaves the step waiting.
    co_await engine::WaitUntil([this] { return mPlaySuperKI; });
    co_await engine::WaitForSeconds(1.5f);  // the ultimate plays
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->DoneTutorial(kGoodJob);
    co_await engine::WaitForSeconds(0.5f);
    TrackStep(eTutorialStep::SuperKI);
    StartTutorialSupportSkill();
}

engine::Routine TutorialManager::CRTutorialSupportSkill() {
    co_await engine::WaitForSeconds(0.5f);
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->DoneTutorial("Done Tutorial! Let's fight!!");
    co_await engine::WaitForSeconds(1.5f);
    TrackStep(eTutorialStep::SupportSkill);
    // Must stay the last statement: EndTutorial stops all routines, this one included.
    EndTutorial();
}

// Reached both from the closing step and from the skip button, so everything here has to work from
// the middle of any step.
void TutorialManager::EndTutorial() {
    StopAllRoutines();
    // Ends the counting in LateUpdate, but OnTutorial deliberately stays true, so the fighters
    // remain under tutorial rules until the popup is answered.
    mTutorialStep = eTutorialStep::None;
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->HideTutorial();
    // A fighter that is gone, or has no nullState, is passed over.
    for (BaseCharacter* f :
         {static_cast<BaseCharacter*>(mPlayer.get()), static_cast<BaseCharacter*>(mNPC.get())})
        if (f && f->nullState) f->ChangeState(f->nullState);
    engine::Ref<TutorialManager> self(this);
    Corvid::CanvasManager::Push(
        ScreenIds::UIPopupMessage,
        MessagePopupParams::Ok(
            "DONE TUTORIAL!",
            "You can see other control's instruction on Pause->Control or Setting->Control!", [self] {
                if (self) self->DoneTutorial();
            }));
    TrackingManager::I().HostedTutorialComplete();
}

void TutorialManager::DoneTutorial() {
    mBattleTutorial = false;
    // Runs while OnTutorial is still true; the flag falls only afterwards. If the battle no longer
    // exists, clearing the flags is all that remains.
    if (BattleManager::IsInstanceValid()) BattleManager::I().OnDoneTutorial();
    OnTutorial = false;
}

void TutorialManager::SkipTutorial() {
    if (!OnTutorial) return;
    if (mTutorialStep != eTutorialStep::None) {
        // Reported before EndTutorial, which resets mTutorialStep to None and would lose the
        // number of the skipped step.
        GameTracking::SkipTutorial("battle", static_cast<int>(mTutorialStep));
        EndTutorial();
    } else if (mUIRunning) {
        eTutorialUIStep step = mTutorialUIStep;
        EndUITutorial();
        GameTracking::SkipTutorial(UIStepName(step), 0);
    }
    // Otherwise the battle tutorial has ended and waits for its closing popup: nothing to skip.
}

void TutorialManager::TrackComeBack() {
    TrackingManager::I().TrackEvent("TUTORIAL_STEP", "step", "Comeback");
}

// ---------------------------------------------------------------- the menu tutorials

TutorialButton* TutorialManager::FindTutorialButton(const std::string& name) {
    // Compares the object's name, so renaming a button in the scene means changing mUIConfig too.
    // With several matches the first is taken; without a UI root the result is null.
    if (engine::RectTransform* ui = Corvid::CanvasManager::UIRect())
        for (TutorialButton* b : ui->gameObject()->GetComponentsInChildren<TutorialButton>(false))
            if (b->gameObject()->name() == name) return b;
    return nullptr;
}

void TutorialManager::StartUITutorial(eTutorialUIStep step) {
    // Also refuses while the battle tutorial's closing popup waits for its answer, as OnTutorial
    // is still set then.
    if (OnTutorial) return;
    if (step != eTutorialUIStep::Reward && step != eTutorialUIStep::Casino) {
        engine::Log::Error("[TutorialManager] no menu tutorial {}", static_cast<int>(step));
        return;
    }
    // The menu asks every frame: a tutorial that just ended for want of its first button waits
    // until that button is on screen again, rather than starting and ending in turn.
    if (step == mMissingButtonStep) {
        // Only the first button is checked, since later ones may appear only after it is pressed.
        if (!FindTutorialButton(mUIConfig()[static_cast<size_t>(step)].front().ButtonName)) return;
        mMissingButtonStep = eTutorialUIStep::None;
    }
    StartRoutine(CRStartUITutorial(step));
    TrackingManager::I().HostedTutorialBegin();
}

void TutorialManager::EndUITutorial() {
    StopAllRoutines();
    mUIRunning = false;
    OnTutorial = false;
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->HideTutorial();
    GameData::I().CompleteTutorial(static_cast<int>(mTutorialUIStep) + 1);
}

engine::Routine TutorialManager::CRStartUITutorial(eTutorialUIStep step) {
    // Both flags are set before the first wait, so the menu's repeated requests are turned away
    // while this routine is pending.
    OnTutorial = true;
    mUIRunning = true;
    co_await engine::NextFrame();
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Popup);
    mTutorialUIStep = step;
    mTutorialUISubStep = 0;
    if (TutorialCanvas* c = mTutorialCanvas.get()) {
        c->gameObject()->SetActive(true);
        c->ShowTutorial();
        c->ShowFadeBG();
        // The overlay is shared with the battle tutorial, whose progress counter has no use here.
        c->SetProgress(false);
    }
    for (const UITutorialConfig& entry : mUIConfig()[static_cast<size_t>(step)]) {
        TutorialCanvas* c = mTutorialCanvas.get();
        if (c) c->SetMessage(true, entry.Message, entry.MessagePosition, true);
        // Searched for when its turn comes, because the previous press may have opened the screen
        // that holds it.
        TutorialButton* target = FindTutorialButton(entry.ButtonName);
        if (!target) {
            // Nothing to press: the tutorial ends, and comes again next time (its step is kept).
            engine::Log::Error("[TutorialManager] no tutorial button '{}' on screen; the {} tutorial ends",
                               entry.ButtonName, UIStepName(step));
            // Only a missing first button holds back the next start. If a later one is missing,
            // the tutorial may begin again from its first entry at the next request.
            if (mTutorialUISubStep == 0) mMissingButtonStep = step;
            mUIRunning = false;
            OnTutorial = false;
            if (c) c->HideTutorial();
            co_return;
        }
        if (c) {
            auto* rt = dynamic_cast<engine::RectTransform*>(target->transform());
            engine::Vec3 corners[4];
            engine::Vec2 size{0, 0},
                pos{target->transform()->position().x, target->transform()->position().y};
            if (rt) {
                rt->GetWorldCorners(corners);
                // Opposite corners average to the centre wherever the pivot lies: (100, 50) and
                // (300, 130) give (200, 90). Without a RectTransform the plain position and a zero
                // size are used.
                pos = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
                size = rt->size();
            }
            // The blockers leave 0.6 of the button open and the frame is 0.8 of that: a 200 x 100
            // button gets a 120 x 60 touch area and a 96 x 48 frame.
            c->SetMask(0, pos, size * 0.6f, true, pos, eTutorialInputType::Touch, 0.8f);
        }
        target->StartTutorial();
        engine::Ref<TutorialButton> pressed(target);
        // The button may be destroyed while waiting, so that also ends the wait; the check below
        // tells it apart from a press. Capturing by reference works because the Ref lives in the
        // coroutine's frame.
        co_await engine::WaitUntil([&pressed] { return !pressed || pressed->Clicked; });
        if (!pressed) {
            engine::Log::Error("[TutorialManager] the tutorial button '{}' went away; the {} tutorial ends",
                               entry.ButtonName, UIStepName(step));
            // The tutorial is not saved as done on this path, so the menu can start it again.
            mUIRunning = false;
            OnTutorial = false;
            if (TutorialCanvas* cc = mTutorialCanvas.get()) cc->HideTutorial();
            co_return;
        }
        // Counts the buttons pressed so far; zero is how the missing-button branch recognises the
        // first entry.
        ++mTutorialUISubStep;
    }
    mUIRunning = false;
    OnTutorial = false;
    if (TutorialCanvas* c = mTutorialCanvas.get()) c->HideTutorial();
    // Saved numbers start at 1: Reward, value 0, is stored as 1 and Casino as 2.
    GameData::I().CompleteTutorial(static_cast<int>(step) + 1);
}

}  // namespace obol
