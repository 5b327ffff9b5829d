/*
 * Drives the battle's heads-up display: health and KI readouts, portraits, the assist cut-in, hit
 * counters and the banners that open and close a fight. SideOf lets one code path serve both
 * players, and the P1 and P2 methods are thin fronts for it. Health changes arrive through SetHP,
 * and Update then lets the rear bar catch up with the front one. The fight's end runs as a chain
 * of routines from ActEndFight through the KO banner to a result popup. The screen can be reused
 * for another battle, so OnEnable and Init put back what the last one changed.
 */
#include "menus/BattleMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMusic.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "menus/HitCountEffect.h"
#include "menus/UISpriteAnimation.h"
#include "framework/Hook.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BattleMenu)
void BattleMenu::DescribeFields(engine::ComponentType<BattleMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("P1Background", &BattleMenu::P1Background)
        .RefList("P2Background", &BattleMenu::P2Background)
        .RefList("P1Avatar", &BattleMenu::P1Avatar)
        .RefList("P2Avatar", &BattleMenu::P2Avatar)
        .Ref("P1DelayHP", &BattleMenu::P1DelayHP)
        .Ref("P2DelayHP", &BattleMenu::P2DelayHP)
        .RefList("P1CurrentHP", &BattleMenu::P1CurrentHP)
        .RefList("P2CurrentHP", &BattleMenu::P2CurrentHP)
        .RefList("P1AssistCooldownImage", &BattleMenu::P1AssistCooldownImage)
        .RefList("P2AssistCooldownImage", &BattleMenu::P2AssistCooldownImage)
        .Ref("P1Name", &BattleMenu::P1Name)
        .Ref("P2Name", &BattleMenu::P2Name)
        .Ref("P1KiText", &BattleMenu::P1KiText)
        .Ref("P2KiText", &BattleMenu::P2KiText)
        .Ref("P1AssistObject", &BattleMenu::P1AssistObject)
        .Ref("P2AssistObject", &BattleMenu::P2AssistObject)
        .Ref("P1AssistAvatar", &BattleMenu::P1AssistAvatar)
        .Ref("P2AssistAvatar", &BattleMenu::P2AssistAvatar)
        .Ref("VFX_Fight", &BattleMenu::VFX_Fight)
        .Ref("VFX_KO", &BattleMenu::VFX_KO)
        .Ref("VFX_Win", &BattleMenu::VFX_Win)
        .Ref("VFX_Lose", &BattleMenu::VFX_Lose)
        .Ref("PauseButton", &BattleMenu::PauseButton)
        .RefList("HitCounts", &BattleMenu::HitCounts)
        .Ref("x2DamageNotice", &BattleMenu::x2DamageNotice)
        .RefList("HPThunder", &BattleMenu::HPThunder)
        .RefList("ChangeCharacterButton", &BattleMenu::ChangeCharacterButton);
}


namespace {

template <typename T>
void SetShown(const engine::Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Null when the fighter table is not loaded as well as when the id has no record.
const ConfigFighterRecord* FighterRecord(int id) {
    return ConfigDataManager::configFighter ? ConfigDataManager::configFighter->GetRecord(id) : nullptr;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

/// Shows a banner and plays its clip from the start; returns the clip's length (0 without one).
float PlayBanner(const engine::Ref<engine::StateAnimator>& banner, const char* state) {
    if (!banner) return 0;
    banner->gameObject()->SetActive(true);
    banner->Play(state, -1, 0);
    return banner->GetStateLength(state);
}

}  // namespace

// Truncates instead of rounding, so 99.9 reads "99%" and 100% appears only once it is really
// reached.
std::string BattleMenu::KiText(float ki) {
    return std::to_string(static_cast<long long>(std::trunc(ki))) + "%";
}

// Bundles pointers to one side's fields, timer included, so writing through a Side changes the
// component itself.
BattleMenu::Side BattleMenu::SideOf(bool p1) {
    if (p1) return {&P1Background, &P1Avatar, &P1DelayHP, &P1CurrentHP, &P1Name, &P1KiText, &mLastTimeP1};
    return {&P2Background, &P2Avatar, &P2DelayHP, &P2CurrentHP, &P2Name, &P2KiText, &mLastTimeP2};
}

// ---- HP and KI ----

void BattleMenu::SetHP(bool p1, float amount) {
    Side s = SideOf(p1);
    engine::Image* front = s.currentHP->empty() ? nullptr : s.currentHP->front().get();
    engine::Image* rear = s.delayHP->get();
    // The rear bar jumps to the old front value when a new run of damage begins (timer below 0) or
    // the front has risen above it. From full, a hit to 0.8 leaves the rear at 1.0; a second hit
    // to 0.6 before the timer runs out finds 0.8 below 1.0 and leaves it there, so both hits drain
    // as one loss.
    if (front && rear && (front->fillAmount() > rear->fillAmount() || *s.timer < 0))
        rear->SetFillAmount(front->fillAmount());
    // Must follow the check above, which needs the front's value from before this hit.
    if (front) front->SetFillAmount(amount);
    *s.timer = DelayTime;
}

void BattleMenu::SetHPP1(float amount) {
    SetHP(true, amount);
}
void BattleMenu::SetHPP2(float amount) {
    SetHP(false, amount);
}

void BattleMenu::SetKIP1(float ki) {
    if (P1KiText) P1KiText->SetText(KiText(ki));
}
void BattleMenu::SetKIP2(float ki) {
    if (P2KiText) P2KiText->SetText(KiText(ki));
}

void BattleMenu::DrainRear(bool p1) {
    Side s = SideOf(p1);
    *s.timer -= engine::Time::deltaTime;
    // The rear bar stands still until the delay has run out. The timer goes on falling below zero,
    // and that is how SetHP knows the delay is over.
    if (*s.timer >= 0) return;
    engine::Image* front = s.currentHP->empty() ? nullptr : s.currentHP->front().get();
    engine::Image* rear = s.delayHP->get();
    // The rear moves by a fixed step per call and max stops it at the front bar; if the front is
    // higher, the rear is lifted to it at once.
    if (front && rear)
        rear->SetFillAmount(std::max(front->fillAmount(), rear->fillAmount() - kRearDrainPerFrame));
}

void BattleMenu::Update() {
    DrainRear(true);
    DrainRear(false);
}

// ---- portraits ----

void BattleMenu::ShowFighterRecord(bool p1, int fighterId, int slot) {
    Side s = SideOf(p1);
    const ConfigFighterRecord* rec = FighterRecord(fighterId);
    if (!rec) {
        // A negative id means no fighter is chosen and passes quietly; only an id that should have
        // had a record is logged.
        if (fighterId >= 0) engine::Log::Warning("[BattleMenu] no fighter record {} for the HUD", fighterId);
        return;
    }
    // The name label belongs to the fighter in front, so records for the other slots leave it
    // alone.
    if (slot == 0 && *s.name) (*s.name)->SetText(rec->name);
    if (slot < static_cast<int>(s.background->size()) && (*s.background)[slot])
        (*s.background)[slot]->color = rec->BackgroundColor();
    if (slot < static_cast<int>(s.avatar->size()) && (*s.avatar)[slot]) {
        (*s.avatar)[slot]->SetSprite(rec->avatar);
        (*s.avatar)[slot]->preserveAspect = true;
    }
}

void BattleMenu::ChangeCharacter(bool p1, const std::vector<BaseCharacter*>& characters, int beginIndex) {
    const int count = static_cast<int>(characters.size());
    // Rejecting an empty list here also keeps the modulo below from dividing by zero.
    if (count == 0 || beginIndex < 0 || beginIndex >= count) {
        engine::Log::Warning("[BattleMenu] no fighter {} of {} to show", beginIndex, count);
        return;
    }
    Side s = SideOf(p1);
    // At least one slot, so the front fighter's bars and KI are refreshed even when no portraits
    // are set.
    const int slots = std::max(1, static_cast<int>(s.avatar->size()));
    for (int k = 0; k < std::min(count, slots); ++k) {
        // Wraps round so that the fighter at beginIndex comes first: with three fighters and
        // beginIndex 2, slots 0, 1 and 2 show fighters 2, 0 and 1.
        BaseCharacter* c = characters[static_cast<size_t>((beginIndex + k) % count)];
        if (!c) continue;
        ShowFighterRecord(p1, c->CharacterId, k);
        // 45 of 60 HP gives 0.75. A maxHP of 0 gives an empty bar instead of a division by zero.
        const float fill =
            c->maxHP > 0 ? Clamp01(static_cast<float>(c->HP()) / static_cast<float>(c->maxHP)) : 0;
        if (k == 0) {
            // Both bars are set directly and not through SetHP, so changing fighter does not play
            // as a loss of health.
            if (*s.delayHP) (*s.delayHP)->SetFillAmount(fill);
            if (!s.currentHP->empty() && s.currentHP->front()) s.currentHP->front()->SetFillAmount(fill);
            if (*s.ki) (*s.ki)->SetText(KiText(c->KI()));
        } else if (k < static_cast<int>(s.currentHP->size()) && (*s.currentHP)[k]) {
            (*s.currentHP)[k]->SetFillAmount(fill);
        }
        if (k < static_cast<int>(s.avatar->size()) && (*s.avatar)[k])
            (*s.avatar)[k]->SetMaterial(c->isDead() ? engine::UIMaterial::Grey : engine::UIMaterial::Default);
        // Button 0 stands for slot 1, because the fighter in slot 0 is already in play. The
        // buttons exist for player one alone, and a dead fighter's button is hidden.
        if (p1 && k >= 1 && k - 1 < static_cast<int>(ChangeCharacterButton.size()))
            SetShown(ChangeCharacterButton[k - 1], !c->isDead());
    }
}

void BattleMenu::ChangeCharacterP1(const std::vector<BaseCharacter*>& characters, int beginIndex) {
    ChangeCharacter(true, characters, beginIndex);
}
void BattleMenu::ChangeCharacterP2(const std::vector<BaseCharacter*>& characters, int beginIndex) {
    ChangeCharacter(false, characters, beginIndex);
}

// Replaces the right side's front name, colour and portrait; the bars and KI keep their values
// until they are set separately.
void BattleMenu::UpdateNewNPC() {
    if (!GameManager::P2FighterID.empty()) ShowFighterRecord(false, GameManager::P2FighterID[0], 0);
}

// ---- the ultimate cut-in ----

void BattleMenu::NotifyAssist(bool p1, int id) {
    engine::RectTransform* panel = (p1 ? P1AssistObject : P2AssistObject).get();
    if (!panel) return;
    // Tweens still running from an earlier cut-in must end before position() is read as home
    // below, or a slide under way would shift the resting place.
    engine::Tweens::Kill(panel, true);
    panel->gameObject()->SetActive(true);
    if (const ConfigFighterRecord* rec = FighterRecord(id))
        if (engine::Image* full = (p1 ? P1AssistAvatar : P2AssistAvatar).get())
            full->SetSprite(rec->avatar_full);
    engine::Canvas* canvas = Corvid::CanvasManager::UICanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vec3 home = panel->position();
    // Scales the panel's width by the canvas factor so that it starts one full width out: a width
    // of 400 at a factor of 1.5 gives 600, to the left for player one and to the right for player
    // two.
    const float out = panel->rect().width * scale;
    panel->SetPosition(home + engine::Vec3(p1 ? -out : out, 0, 0));
    // The tween callbacks can outlast the panel, so they hold a Ref and test it before each use.
    engine::Ref<engine::RectTransform> keep = panel;
    engine::Tweens::Move(panel, home, kAssistSlideSeconds)->OnComplete([keep, home] {
        if (!keep) return;
        // The panel is already at home, so this tween moves nothing; it serves as the hold time
        // before the panel is hidden.
        engine::Tweens::Move(keep.get(), home, kAssistHoldSeconds)->OnComplete([keep] {
            if (keep) keep->gameObject()->SetActive(false);
        });
    });
    (p1 ? mP1AssistCooldown : mP2AssistCooldown) = StartRoutine(CRAssistCooldown(p1));
}

void BattleMenu::NotifyAssistP1(int id) {
    NotifyAssist(true, id);
}
void BattleMenu::NotifyAssistP2(int id) {
    NotifyAssist(false, id);
}

engine::Routine BattleMenu::CRAssistCooldown(bool p1) {
    auto& images = p1 ? P1AssistCooldownImage : P2AssistCooldownImage;
    for (auto& img : images) SetShown(img, true);
    float left = kAssistCooldownSeconds;
    // Counts game time frame by frame, so the cooldown pictures stay up for as long as deltaTime
    // takes to add up to the cooldown.
    while (left > 0) {
        co_await engine::NextFrame();
        left -= engine::Time::deltaTime;
    }
    for (auto& img : images) SetShown(img, false);
    (p1 ? mP1AssistCooldown : mP2AssistCooldown) = 0;
}

// ---- fight start, damage step, hits ----

void BattleMenu::ReadyFX(std::function<void()> onDone) {
    StartRoutine(CRReady(std::move(onDone)));
}

engine::Routine BattleMenu::CRReady(std::function<void()> onDone) {
    const float length = PlayBanner(VFX_Fight, "VFX_Fight_UI");
    // The extra half second also applies without a banner: the length is then 0 and onDone still
    // runs, after 0.5 s.
    co_await engine::WaitForSeconds(length + 0.5f);
    SetShown(VFX_Fight, false);
    if (onDone) onDone();
}

void BattleMenu::SetMusicPitch(float pitch) {
    if (BGMusic* music = BGMusic::I())
        if (music->audioSource) music->audioSource->SetPitch(pitch);
}

void BattleMenu::Startx2DamageNotice() {
    SetMusicPitch(kDamageStepPitch);
    for (auto& thunder : HPThunder) SetShown(thunder, true);
    // The pitch and the thunder are set before this return, so the damage step shows even without
    // a notice.
    if (!x2DamageNotice) return;
    engine::Transform* t = x2DamageNotice->transform();
    x2DamageNotice->gameObject()->SetActive(true);
    // An earlier notice may still be shrinking or have ended at scale 0, so its tween is stopped
    // and the scale put back to 1 before the animation restarts.
    engine::Tweens::Kill(t);
    t->SetLocalScale(engine::Vec3(1, 1, 1));
    const engine::StateAnimator::StateInfo info = x2DamageNotice->GetCurrentStateInfo();
    // Replays whichever state the animator is in from its start, found by hash so that no clip
    // name is needed here.
    x2DamageNotice->Play(info.nameHash, -1, 0);
    engine::Ref<engine::StateAnimator> keep = x2DamageNotice;
    engine::Tweens::Scale(t, 0.0f, 0.2f)
        ->SetDelay(kNoticeSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([keep] {
            if (keep) keep->gameObject()->SetActive(false);
        });
}

void BattleMenu::ShowPauseButton() {
    SetShown(PauseButton, true);
}
// The button's visibility doubles as the sign that the fight can be paused: OnPauseClicked,
// HandleSafeChoice and the fighter buttons all check it.
bool BattleMenu::pauseShown() const {
    return PauseButton && PauseButton->gameObject()->activeSelf();
}

void BattleMenu::OnHitCount(bool left) {
    const size_t i = left ? 0 : 1;
    if (i < HitCounts.size() && HitCounts[i]) HitCounts[i]->SetHit();
}

// ---- the end of the fight ----

void BattleMenu::ActEndFight(bool isPlayerWin) {
    // Hidden before the routines start, so the fight cannot be paused while the end banners play.
    SetShown(PauseButton, false);
    StartRoutine(isPlayerWin ? CRActPlayerWin() : CRActNPCWin());
}

// Starts the banner without waiting for it; BattleLeave calls this on the lose road and does its
// own waiting.
void BattleMenu::PlayLoseEffect() {
    StartRoutine(CRActNPCWinPart2());
}

engine::Routine BattleMenu::CRPlayKO() {
    // Undoes the pitch that Startx2DamageNotice may have set.
    SetMusicPitch(1.0f);
    const float length = PlayBanner(VFX_KO, "VFX_K_O_UI");
    co_await engine::WaitForSeconds(length * 0.5f);
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(MenuSoundIndex::KO, 1.0f);
    // The first wait is taken off the total, so the two add up to the longer of the clip and
    // kBannerMinSeconds, with the KO sound at the clip's halfway point.
    co_await engine::WaitForSeconds(std::max(kBannerMinSeconds, length) - length * 0.5f);
    SetShown(VFX_KO, false);
}

engine::Routine BattleMenu::CRActPlayerWin() {
    Corvid::CallHook(BattleHudHooks::ShowOnlyP2);
    // Awaited, so the KO banner is hidden before the win banner appears.
    co_await CRPlayKO();
    Corvid::CallHook(BattleHudHooks::ShowOnlyP1);
    const float length = PlayBanner(VFX_Win, "VFX_YouWin_UI");
    co_await engine::WaitForSeconds(std::max(kBannerMinSeconds, length) + 0.5f);
    SetShown(VFX_Win, false);
    const bool story = GameData::I().CurrentGameMode() == GameMode::STORY;
    Corvid::CanvasManager::Push(story ? ScreenIds::UIPopupWinStory : ScreenIds::UIPopupWin);
}

engine::Routine BattleMenu::CRActNPCWin() {
    Corvid::CallHook(BattleHudHooks::ShowOnlyP1);
    co_await CRPlayKO();
    // The two hooks are asked only in survival mode. A revived player who has defeated at least
    // one opponent gets the lose banner and then the win popup; the rest go straight to the lose
    // popup, and their banner plays when they leave through it.
    const bool revivedWithDefeats = GameData::I().CurrentGameMode() == GameMode::SURVIVAL &&
                                    Corvid::CallHook(BattleHudHooks::IsReborned) &&
                                    Corvid::CallHook(BattleHudHooks::DefeatNumber) > 0;
    if (revivedWithDefeats) {
        co_await CRActNPCWinPart2();
        Corvid::CanvasManager::Push(ScreenIds::UIPopupWin);
    } else {
        Corvid::CanvasManager::Push(ScreenIds::UIPopupLose);
    }
}

engine::Routine BattleMenu::CRActNPCWinPart2() {
    Corvid::CallHook(BattleHudHooks::ShowOnlyP2);
    const float length = PlayBanner(VFX_Lose, "VFX_YouLose_UI");
    co_await engine::WaitForSeconds(std::max(kBannerMinSeconds, length) + 0.5f);
    SetShown(VFX_Lose, false);
}

// ---- screen ----

void BattleMenu::OnPauseClicked() {
    if (!pauseShown()) return;
    // The battle is told to pause before the popup is pushed over it.
    Corvid::CallHook(BattleHudHooks::PauseBattle);
    Corvid::CanvasManager::Push(ScreenIds::UIPopupPause);
}

void BattleMenu::HandleSafeChoice() {
    const bool tutorial = Corvid::CallHook(BaseCharacter::TutorialRunning);
    // Presses the real button so that the safe choice takes the same road as a click; while the
    // tutorial runs, or with the button hidden, it does nothing.
    if (pauseShown() && !tutorial) PauseButton->Press();
}

void BattleMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    SetShown(x2DamageNotice, false);
    for (auto& thunder : HPThunder) SetShown(thunder, false);
}

void BattleMenu::Awake() {
    SetShown(PauseButton, false);
    // Leaves just the first portrait frame of each side active. The frame is the background's
    // parent, so entries without a parent are skipped.
    for (auto* row : {&P1Background, &P2Background})
        for (size_t i = 0; i < row->size(); ++i)
            if ((*row)[i] && (*row)[i]->transform()->parent())
                (*row)[i]->transform()->parent()->gameObject()->SetActive(i == 0);
    if (BGMusic* music = BGMusic::I()) music->battle = gameObject();
    IBattleHud::Register(this);
}

void BattleMenu::Start() {
    if (PauseButton) PauseButton->onClick.AddListener([this] { OnPauseClicked(); });
    for (size_t i = 0; i < ChangeCharacterButton.size(); ++i) {
        if (!ChangeCharacterButton[i]) continue;
        // One fighter per side: the switch itself belongs to the battle's side record, which has
        // no fighter to change to.
        ChangeCharacterButton[i]->onClick.AddListener([this, i] {
            if (pauseShown()) engine::Log::Info("[BattleMenu] no fighter {} to change to", i);
        });
    }
}

void BattleMenu::OnEnable() {
    IBattleHud::Register(this);
    SetShown(P1AssistObject, false);
    SetShown(P2AssistObject, false);
    for (auto* banner : {&VFX_Fight, &VFX_KO, &VFX_Win, &VFX_Lose}) SetShown(*banner, false);
    // An empty list becomes -1, which ShowFighterRecord passes over without a warning.
    const int ids[2] = {GameManager::P1FighterID.empty() ? -1 : GameManager::P1FighterID[0],
                        GameManager::P2FighterID.empty() ? -1 : GameManager::P2FighterID[0]};
    for (int side = 0; side < 2; ++side) {
        const bool p1 = side == 0;
        ShowFighterRecord(p1, ids[side], 0);
        Side s = SideOf(p1);
        if (*s.delayHP) (*s.delayHP)->SetFillAmount(1);
        if (*s.ki) (*s.ki)->SetText(KiText(50));
    }
    SetShown(PauseButton, false);
    // A cooldown routine that stopped with the screen would not have reached the step that hides
    // its pictures, so they are hidden here and the handles below are cleared.
    for (auto* images : {&P1AssistCooldownImage, &P2AssistCooldownImage})
        for (auto& img : *images) SetShown(img, false);
    mP1AssistCooldown = mP2AssistCooldown = 0;
    for (auto& b : ChangeCharacterButton) SetShown(b, true);
}

void BattleMenu::OnDestroy() {
    IBattleHud::Unregister(this);
    // Clears the music's link only if it still points at this object, so a display that has since
    // taken the place keeps it.
    if (BGMusic* music = BGMusic::I())
        if (music->battle.get() == gameObject()) music->battle = nullptr;
}

}  // namespace obol
