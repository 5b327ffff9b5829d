/*
 * Freezes the battle while the popup is open and gives its choices their effect. Awake attaches
 * the button listeners; each Init then holds the time scale under this popup's own pointer and
 * pauses the music, and OnDisable undoes both. The switch handlers flip one setting and redraw the
 * three pairs. Exit chooses the destination menu and hands the leave to BattleLeave together with
 * sIsUnloadScene, the shared flag that makes Exit and the back key do nothing once a leave runs.
 */
#include "menus/PausePopup.h"

#include "battle/BattleManager.h"
#include "engine/ui/Button.h"
#include "fighters/IBattleCamera.h"
#include "framework/TimeScale.h"
#include "framework/ui/CanvasManager.h"
#include "game/audio/BGMusic.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/BattleLeave.h"
#include "menus/MenuUtil.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PausePopup)
void PausePopup::DescribeFields(engine::ComponentType<PausePopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("ButtonResume", &PausePopup::ButtonResume)
        .Ref("ButtonExit", &PausePopup::ButtonExit)
        .Ref("ButtonHelp", &PausePopup::ButtonHelp)
        .RefList("SoundButton", &PausePopup::SoundButton)
        .RefList("MusicButton", &PausePopup::MusicButton)
        .RefList("VibrationButton", &PausePopup::VibrationButton);
}

// The flag is static and outlives any one popup, so a reset is registered for it; left true, it
// would block Exit and the back key in later battles.
CORVID_RUN_STATE("PausePopup", [] { PausePopup::sIsUnloadScene = false; });

namespace {

// An unassigned reference is skipped, so a layout may omit any of these buttons.
void Listen(const engine::Ref<engine::Button>& b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

}  // namespace

void PausePopup::Awake() {
    Listen(ButtonResume, [this] { Resume(); });
    Listen(ButtonHelp, [this] { ShowHelp(); });
    Listen(ButtonExit, [this] { Exit(); });
    for (auto& b : SoundButton) Listen(b, [this] { ChangeSound(); });
    for (auto& b : MusicButton) Listen(b, [this] { ChangeMusic(); });
    for (auto& b : VibrationButton) Listen(b, [this] { ChangeVibration(); });
}

void PausePopup::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    BattleLeave::SetButtonsEnabled(this, true);
    Corvid::TimeScale::Hold(this);
    RefreshSwitches();
    if (BGMusic* music = BGMusic::I()) music->PauseMusic(true);
}

void PausePopup::OnDisable() {
    if (BGMusic* music = BGMusic::I()) music->PauseMusic(false);
    // However it closes, the popup's freeze goes with it.
    Corvid::TimeScale::Release(this);
    BattlePopup::OnDisable();
}

// Presses the button instead of calling Resume, so the back key takes the same path as a click.
void PausePopup::HandleSafeChoice() {
    if (sIsUnloadScene) return;
    if (ButtonResume) ButtonResume->Press();
}

void PausePopup::RefreshSwitches() {
    ShowSwitchPair(SoundButton, IsSwitchOn(PlayerSwitch::Sound));
    ShowSwitchPair(MusicButton, IsSwitchOn(PlayerSwitch::Music));
    ShowSwitchPair(VibrationButton, IsSwitchOn(PlayerSwitch::Vibration));
}

void PausePopup::Resume() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // Released here ahead of Pop, and once more in OnDisable, so releasing a hold that is already
    // gone must stay harmless.
    Corvid::TimeScale::Release(this);
    Pop();
    if (BattleManager::IsInstanceValid()) BattleManager::I().OnResume();
}

void PausePopup::ShowHelp() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    Corvid::CanvasManager::Push(ScreenIds::UIPopupControl);
}

void PausePopup::ChangeSound() {
    FlipSwitch(PlayerSwitch::Sound);
    RefreshSwitches();
}

void PausePopup::ChangeMusic() {
    FlipSwitch(PlayerSwitch::Music);
    RefreshSwitches();
}

void PausePopup::ChangeVibration() {
    FlipSwitch(PlayerSwitch::Vibration);
    RefreshSwitches();
}

void PausePopup::Exit() {
    if (sIsUnloadScene) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    if (IBattleCamera* camera = IBattleCamera::Current()) camera->DeactiveFx();
    GameData& d = GameData::I();
    const GameMode mode = d.CurrentGameMode();
    // This test comes before the mode: with a match count of 1 even a tournament goes straight to
    // the main menu without the question, while a count of 2 reaches the branches below.
    if (d.GetMatchCount() == 1) {
        BattleLeave::Start(LeaveFrom::Pause, ScreenIds::UIMenuMain, sIsUnloadScene, this);
        d.SetCurrentGameMode(GameMode::STORY);
    } else if (mode == GameMode::TOURNAMENT) {
        // The answer comes after Exit has returned, so the lambda keeps a Ref and not a bare this.
        engine::Ref<PausePopup> self(this);
        Corvid::CanvasManager::Push(
            ScreenIds::UIPopupMessage,
            MessagePopupParams::YesNo("Quit Tournament", "You will lose if you quit now. Are you sure?", {},
                                      [self] {
                                          // Checked again because a leave may have started while
                                          // the question was open; the loss must not be recorded
                                          // twice.
                                          if (sIsUnloadScene) return;
                                          TournamentManager::I().OnMatchResult(false);
                                          BattleLeave::Start(LeaveFrom::Pause, ScreenIds::UIMenuTournament,
                                                             sIsUnloadScene, self.get());
                                      }));
    } else {
        BattleLeave::Start(
            LeaveFrom::Pause,
            mode == GameMode::STORY ? ScreenIds::UIMenuStoryMode : ScreenIds::UIMenuChooseFighter,
            sIsUnloadScene, this);
    }
}

}  // namespace obol
