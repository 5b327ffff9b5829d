/*
 * Runs a battle from loading its tables to handing its result to the HUD. StartActionPhase starts
 * a routine that waits for the tables, builds the stage and both sides, may show an interstitial
 * and then plays the opening; StartFightCallback finally sets FightStarted, which lets the clock
 * in Update run. An ending takes two steps: BattleEnd records it, and ActEndFight later passes
 * that same result on once. A survival round refills the enemy side within the running fight,
 * while a revive clears the ending and plays the opening again. Both sides must be filled before
 * Init2ndTime, which compares them and sets their KI.
 */
#include "battle/BattleManager.h"

#include <algorithm>

#include "battle/IBattleHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleHooks.h"
#include "fighters/IBattleCamera.h"
#include "fighters/data/AnimationIndex.h"
#include "fighters/data/CharacterInfo.h"
#include "framework/TimeScale.h"
#include "framework/save/SaveGameManager.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/audio/AudioHandle.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/data/GameData.h"
#include "game/stage/StoryBattle.h"
#include "services/AdsManager.h"
#include "services/GameRemoteConfig.h"
#include "framework/Hook.h"

namespace obol {

OBOL_REGISTER_COMPONENT(BattleManager)
void BattleManager::DescribeFields(engine::ComponentType<BattleManager>& t) {
    t.Ref("P1Indicator", &BattleManager::P1Indicator).Ref("P2Indicator", &BattleManager::P2Indicator);
}

void BattleManager::Awake() {
    IBattleController::Register(this);
    // Captures nothing and looks the HUD up at each hit, so hits without a registered HUD are
    // simply not reported.
    BattleHooks::OnHitCount = [](bool left) {
        if (IBattleHud* hud = IBattleHud::Current()) hud->OnHitCount(left);
    };
    // Read on every hit: a closure without captures, so that the copy each call makes allocates
    // nothing. It asks the registered battle (a second manager is ignored).
    BattleHooks::GlobalDamageModifier = [] {
        BattleManager* m = instance();
        return m ? m->GlobalDamageModifier() : 1.0f;
    };
}

void BattleManager::OnDestroy() {
    IBattleController::Unregister(this);
    // A manager that is not the registered one leaves the hooks in place for the battle still
    // using them.
    if (instance() == this) BattleHooks::Clear();
}

void BattleManager::Update() {
    // The fight clock and the damage timer stand still during the opening and after an ending.
    if (!FightStarted || FightEnded) return;
    float dt = engine::Time::deltaTime;
    // InitBattle sets -1 to switch the timer off, and this test then never passes.
    if (x2DamageTimeCount > 0) {
        x2DamageTimeCount -= dt;
        if (x2DamageTimeCount <= 0) {
            if (IBattleHud* hud = IBattleHud::Current()) hud->Startx2DamageNotice();
            x2DamageTimeCount = GlobalInfo::x2DamageTime;
            // Adds 1 instead of doubling: starting from 1, successive expiries give 2, 3 and 4.
            // The timer restarts just above, so the rise repeats for as long as the fight lasts.
            _GlobalDamageModifier += 1;
        }
    }
    mFightTime += dt;
}

// ---------------------------------------------------------------- battle start

void BattleManager::StartActionPhase() {
    mFightTime = 0;
    // Cleared before the routine starts, so Update stays idle while the new battle loads.
    FightStarted = false;
    FightEnded = false;
    StartRoutine(CRStartActionPhase());
}

bool BattleManager::WantsPreBattleAd() {
    // The draw passes for 0 to 49999 out of 100000 values, one time in two. It is made only with
    // the feature on, so that setting also shifts the random numbers that follow in a seeded run.
    return GameRemoteConfigSingleton::I().PreBattleAdsFeature && engine::Random::Range(0, 100000) <= 49999 &&
           GameManager::CanShowInterstitial();
}

engine::Routine BattleManager::CRStartActionPhase() {
    ConfigDataManager& tables = ConfigDataManager::I();
    tables.Init({});
    // InitBattle reads the fighter and stage tables, so nothing is built until they are ready.
    co_await engine::WaitUntil([&tables] { return tables.InitDone(); });

    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::Menu);
    Corvid::CanvasManager::Push(ScreenIds::UIMenuBattle);
    InitBattle();
    co_await engine::NextFrame();

    // Taken down only after InitBattle and one more frame, so this layer stays up while the battle
    // is built.
    Corvid::CanvasManager::PopAllLayer(Corvid::eUILayer::AlwaysOnTop);
    if (WantsPreBattleAd()) {
        // Time stands still while the interstitial shows; its close lets it run again.
        engine::Ref<BattleManager> self(this);
        // Held before the request, so that a close callback cannot come ahead of the hold it ends.
        // A false result releases it right here, since the routine then does not count on the
        // callback.
        Corvid::TimeScale::Hold(this);
        if (!AdsManager::I().ShowInterstitial([self](bool) { Corvid::TimeScale::Release(self.get()); },
                                              "PreBattle"))
            Corvid::TimeScale::Release(this);
    }
    co_await engine::NextFrame();
    StartFightSequence();
}

// ---------------------------------------------------------------- set-up

void BattleManager::InitBattle() {
    AdsManager::I().HideBanner();
    // Both sides exist before any fighter does, because CreatePlayer already passes NPCInfo to the
    // player's fighter as its enemy. Each is bound to the HUD first, so that CreateSide can report
    // through it.
    PlayerInfo = std::make_shared<BattleInformation>();
    PlayerInfo->SetSide(true);
    NPCInfo = std::make_shared<BattleInformation>();
    NPCInfo->SetSide(false);
    IsReborned = false;
    defeatNumber = 0;
    mEndPending = false;

    const GameData& data = GameData::I();
    bool armed = data.CurrentGameMode() != GameMode::TRAINING && data.IsDoneTutorial();
    // Training and the battle before the tutorial is done run without the rising damage.
    x2DamageTimeCount = armed ? GlobalInfo::x2DamageTime : -1;

    ChooseStage();
    // A fresh copy for this battle: CreateSide takes the used ids out of it, and survival draws
    // its next enemies from the rest.
    remainFighters = ConfigDataManager::availableFighters;
    CreatePlayer();
    CreateNPC();
    Init2ndTime(false);
    // Comes after ChooseStage, since the camera takes its limits from the stage; with no stage it
    // gets null and frames without them.
    if (IBattleCamera* camera = IBattleCamera::Current()) camera->Init(currentMap.get());

    if (data.CurrentGameMode() != GameMode::TRAINING && data.IsDoneTutorial() && data.GetMatchCount() == 2)
        Corvid::CallHook(TrackComeBack);
}

int BattleManager::ChooseMapRow(int rowCount) {
    if (rowCount <= 0) return -1;
    // Drawn in story mode too, where it remains the answer if there is no current mission.
    int row = engine::Random::Range(0, rowCount);
    if (GameData::I().CurrentGameMode() == GameMode::STORY) {
        if (const StoryModeMission* mission = StoryMissionOrNull())
            row = mission->MapId;
        else
            engine::Log::Error("[BattleManager] a story battle without a current mission: a random stage");
    }
    // Wraps a mission's MapId into the table: with 10 rows, 12 becomes 2. The remainder of a
    // negative number is not positive in C++, so -3 stays -3 and the next line turns it into 7.
    row %= rowCount;
    return row < 0 ? row + rowCount : row;
}

void BattleManager::ChooseStage() {
    // Cleared first, so a failure below leaves no stage instead of the previous one; CreateSide
    // then gets no spawn point.
    currentMap = nullptr;
    const auto& maps = ConfigDataManager::configBattleMap;
    int row = ChooseMapRow(maps ? maps->Count() : 0);
    if (row < 0) {
        engine::Log::Error("[BattleManager] no battle stages: the battle has no stage");
        return;
    }
    const ConfigBattleMapRecord& record = maps->records[static_cast<size_t>(row)];
    engine::GameObject* stage = engine::Instantiate("Map/" + record.template_);
    if (!stage) return;  // the template loader logged it
    stage->transform()->SetPosition({0, 0, 0});
    currentMap = stage->GetComponent<MapInfo>();
    if (!currentMap) engine::Log::Error("[BattleManager] stage 'Map/{}' has no MapInfo", record.template_);
}

void BattleManager::CreatePlayer() {
    MapInfo* map = currentMap.get();
    CreateSide(GameManager::P1FighterID, "Characters/PLAYER", PlayerInfo, NPCInfo,
               map ? map->p1SpawmPoint.get() : nullptr);
}

void BattleManager::CreateNPC() {
    MapInfo* map = currentMap.get();
    CreateSide(GameManager::P2FighterID, "Characters/NPC", NPCInfo, PlayerInfo,
               map ? map->p2SpawmPoint.get() : nullptr);
}

void BattleManager::CreateSide(const std::vector<int>& ids, const char* shell,
                               const std::shared_ptr<BattleInformation>& own,
                               const std::shared_ptr<BattleInformation>& enemy, engine::Transform* spawn) {
    // Emptied first, so survival can call this again on the same side. The objects of the former
    // fighters are not destroyed here; CRShowNewEnemy sees to that.
    own->Reset();
    const auto& table = ConfigDataManager::configFighter;
    for (int id : ids) {
        if (id < 0) continue;
        auto used = std::find(remainFighters.begin(), remainFighters.end(), id);
        // Taken out of the pool before the record is checked, so an id that cannot be built is not
        // drawn for survival later.
        if (used != remainFighters.end()) remainFighters.erase(used);
        const ConfigFighterRecord* record = table ? table->GetRecord(id) : nullptr;
        if (!record) {
            engine::Log::Error("[BattleManager] no fighter record {}: the side stays without it", id);
            continue;
        }
        engine::GameObject* go = engine::Instantiate(shell);
        BaseCharacter* fighter = go ? go->GetComponent<BaseCharacter>() : nullptr;
        if (!fighter) {
            engine::Log::Error("[BattleManager] shell '{}' has no fighter", shell);
            if (go) engine::GameObject::Destroy(go);
            continue;
        }
        // Joins the side before InitFighter, which receives that side, and is taken off again if
        // it fails.
        own->CharacterList.emplace_back(fighter);
        std::vector<std::shared_ptr<const CharacterInfo>> levels;
        for (const std::string& name : record->GetLevelData())
            levels.push_back(engine::Resources::Load<CharacterInfo>("CharacterInfo/" + name));
        if (!fighter->InitFighter(id, own, enemy, std::move(levels))) {
            // InitFighter logged why; a fighter that cannot fight does not stand on the side.
            own->CharacterList.pop_back();
            engine::GameObject::Destroy(go);
            continue;
        }
        // Behind the VS screen, as the first skeleton is: a power-up in the fight reads nothing.
        fighter->PreloadPowerLevels();
        if (spawn) go->transform()->SetPosition(spawn->position());
    }
    std::vector<BaseCharacter*> fighters = own->Characters();
    // Starts at 1: the first fighter stays visible and the others wait hidden.
    for (size_t i = 1; i < fighters.size(); ++i) fighters[i]->HideCharacter();
    if (own->UpdateCharacterUI) own->UpdateCharacterUI(fighters, own->CurrentCharacterIndex);
}

int BattleManager::SideMaxKi(const BattleInformation& side) {
    // The pool starts from 50 and adds the rounded maximum of each fighter: one with a maxKI of 75
    // gives 125. A fighter without power levels adds nothing.
    int sum = 50;
    for (BaseCharacter* c : side.Characters())
        if (!c->levelPowerInfo.empty()) sum += engine::Mathf::RoundToInt(c->currentPowerData().maxKI);
    return sum;
}

void BattleManager::Init2ndTime(bool reinit) {
    bool mirror = false;
    for (BaseCharacter* p : PlayerInfo->Characters())
        for (BaseCharacter* n : NPCInfo->Characters())
            if (p->CharacterId == n->CharacterId) mirror = true;
    if (mirror) {
        PlayerInfo->mIndicator = P1Indicator;
        NPCInfo->mIndicator = P2Indicator;
        PlayerInfo->UpdateIndicatorTarget();
        NPCInfo->UpdateIndicatorTarget();
    }

    BaseCharacter* player = PlayerInfo->CurrentCharacter();
    BaseCharacter* npc = NPCInfo->CurrentCharacter();
    // A survival round passes true, so the player keeps the KI left from the last enemy, unless
    // the booster below refills it. The enemy's pool is set up anew in both cases.
    if (!reinit) {
        int sum = SideMaxKi(*PlayerInfo);
        PlayerInfo->TotalMaxKi = static_cast<float>(sum);
        // Halved as a whole number, so a pool of 125 starts at 62.
        if (player) player->SetKI(static_cast<float>(sum / 2));
    }
    int enemySum = SideMaxKi(*NPCInfo);
    // Comes after the half fill, so the booster has the last word on the player's KI.
    if (GameData::I().BoosterStatus(BoosterType::KI) && player) player->SetKI(PlayerInfo->TotalMaxKi);
    NPCInfo->TotalMaxKi = static_cast<float>(enemySum);
    if (npc) npc->SetKI(static_cast<float>(enemySum / 2));
}

// ---------------------------------------------------------------- fight start

void BattleManager::StartFightSequence() {
    StartRoutine(CRStartFight());
}

void BattleManager::SwitchChargeColor(BaseCharacter* person) {
    if (!person) return;
    // Yellow is the answer for any colour without a case of its own below.
    int anim = AnimationIndex::CHARGE_YELLOW;
    switch (person->colorOfCharge) {
        case chargeColor::green:
            anim = AnimationIndex::CHARGE_GREEN;
            break;
        case chargeColor::pink:
            anim = AnimationIndex::CHARGE_PINK;
            break;
        case chargeColor::blue:
            anim = AnimationIndex::CHARGE_BLUE;
            break;
        case chargeColor::orange:
            anim = AnimationIndex::CHARGE_ORANGE;
            break;
        case chargeColor::purple:
            anim = AnimationIndex::CHARGE_PURPLE;
            break;
        case chargeColor::red:
            anim = AnimationIndex::CHARGE_RED;
            break;
        default:
            break;
    }
    person->PlayAnimation(anim, true, false);
}

engine::Routine BattleManager::CRStartFight() {
    // Asks for the current fighters again at each step, so one that went away during a wait is
    // skipped and not used through an old pointer.
    auto both = [this](auto&& fn) {
        if (BaseCharacter* p = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr) fn(p);
        if (BaseCharacter* n = NPCInfo ? NPCInfo->CurrentCharacter() : nullptr) fn(n);
    };
    both([](BaseCharacter* c) { c->PlayAnimation(AnimationIndex::PREPARE, false, false); });
    co_await engine::WaitForSeconds(1.0f);

    if (BaseCharacter* p = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr)
        if (AudioHandle* audio = p->audioHandle.get()) audio->PlaySound(SoundIndex::KI_CHARGE_START);
    both([](BaseCharacter* c) { SwitchChargeColor(c); });
    co_await engine::WaitForSeconds(0.5f);

    AudioManager::I().PlaySound(MenuSoundIndex::FIGHT, 1.0f, false);
    if (IBattleHud* hud = IBattleHud::Current()) {
        // The HUD calls back later, possibly after this battle is gone; the reference then
        // resolves to null and no fight starts.
        engine::Ref<BattleManager> self(this);
        hud->ReadyFX([self] {
            if (BattleManager* m = self.get()) m->StartFightCallback();
        });
    } else {
        // Without a HUD there is no banner to wait for: the fight starts now.
        engine::Log::Warning("[BattleManager] no battle HUD: the fight starts without its banner");
        StartFightCallback();
    }
    co_await engine::WaitForSeconds(1.0f);

    both([](BaseCharacter* c) { c->PlayAnimation(AnimationIndex::IDLE, false, false); });
}

void BattleManager::StartFightCallback() {
    GameData& data = GameData::I();
    BaseCharacter* player = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr;
    BaseCharacter* npc = NPCInfo ? NPCInfo->CurrentCharacter() : nullptr;
    if (!data.IsDoneTutorial()) {
        // InitBattle has already read this flag, so the battle that completes the tutorial keeps
        // its damage timer off; later ones are armed.
        data.SetIsDoneTutorial(true);
        Corvid::SaveGameManager::I().Save(true, true, true);
        Corvid::CallHook(StartBattleTutorial, player, npc);
    }
    if (player) player->StartFight();
    if (npc) npc->StartFight();
    if (IBattleHud* hud = IBattleHud::Current()) hud->ShowPauseButton();
    // Set last, once both fighters have been started, because it lets Update count.
    FightStarted = true;
}

void BattleManager::OnDoneTutorial() {
    StartFightSequence();
}

// ---------------------------------------------------------------- the end of a fight

void BattleManager::BattleEnd(bool isWin) {
    // A double knock-out reports twice: only the first end counts, until a revive.
    if (FightEnded) return;
    // FightEnded stops the clock and turns away a second report, while mEndPending stays set until
    // ActEndFight has passed the result on.
    FightEnded = true;
    mEndPending = true;
    mEndIsWin = isWin;
    if (isWin) {
        defeatNumber += 1;
        GameData::I().WinBattle();
    } else {
        GameData::I().LoseBattle();
    }
    // One line per ending, so a scripted run can be compared with another one.
    BaseCharacter* player = PlayerInfo ? PlayerInfo->CurrentCharacter() : nullptr;
    BaseCharacter* npc = NPCInfo ? NPCInfo->CurrentCharacter() : nullptr;
    engine::Log::Info("[BattleManager] battle end: {} after {:.3f} s of fight, HP left {}/{} against {}/{}",
                      isWin ? "win" : "loss", mFightTime, player ? player->HP() : 0, player ? player->maxHP : 0,
                      npc ? npc->HP() : 0, npc ? npc->maxHP : 0);
}

void BattleManager::ActEndFight(bool isPlayerWin) {
    // Only the ending that was recorded reaches the HUD, once.
    if (!mEndPending || isPlayerWin != mEndIsWin) return;
    // Cleared before the HUD is called, so another call with the same result returns at the test
    // above.
    mEndPending = false;
    if (IBattleHud* hud = IBattleHud::Current()) hud->ActEndFight(isPlayerWin);
}

bool BattleManager::CheckEndSurvivalMode() const {
    const auto& table = ConfigDataManager::configFighter;
    int roster = table ? table->Count() : 0;
    // Subtracting what is left in the pool gives the ids already used, the player's included: a
    // roster of 20 with 12 left counts 8. A listed fighter that was never available counts as used
    // too.
    return roster - static_cast<int>(remainFighters.size()) > kSurvivalRosterLimit;
}

void BattleManager::ShowNewEnemy() {
    // Counted at once, before the delay, so the win is kept even if the fight ends during the
    // wait.
    defeatNumber += 1;
    StartRoutine(CRShowNewEnemy());
}

engine::Routine BattleManager::CRShowNewEnemy() {
    co_await engine::WaitForSeconds(kNewEnemyDelay);
    BaseCharacter* player = PlayerInfo->CurrentCharacter();
    // The player may have lost or died during the delay, and bringing in an enemy then would
    // restart a finished fight.
    if (FightEnded || !player || player->isDead()) {
        engine::Log::Info("[BattleManager] the fight ended during the wait: no new enemy");
        co_return;
    }
    if (remainFighters.empty()) {
        // Nobody is left to send in: the run is won with the enemy just beaten (already counted).
        engine::Log::Warning("[BattleManager] no fighter left for survival: the run ends");
        player->OnWin();
        // Sets the ending by hand because BattleEnd would raise defeatNumber a second time.
        // ActEndFight needs both the pending flag and the matching result to reach the HUD.
        FightEnded = true;
        mEndPending = true;
        mEndIsWin = true;
        GameData::I().WinBattle();
        ActEndFight(true);
        co_return;
    }
    // Collected before CreateNPC, whose Reset drops the side's list; afterwards nothing here would
    // lead to the old objects. References allow for one that disappears before the cleanup.
    std::vector<engine::Ref<engine::GameObject>> beaten;
    for (BaseCharacter* c : NPCInfo->Characters()) beaten.emplace_back(c->gameObject());

    size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remainFighters.size())));
    // CreateNPC reads the enemy's id from this list, so it has to be replaced first.
    GameManager::P2FighterID = {remainFighters[pick]};
    remainFighters.erase(remainFighters.begin() + static_cast<std::ptrdiff_t>(pick));
    CreateNPC();
    Init2ndTime(true);

    if (BaseCharacter* enemy = NPCInfo->CurrentCharacter()) {
        engine::Camera* cam = engine::Camera::main();
        float camX = cam ? cam->transform()->position().x : 0.0f;
        engine::Vec3 p = player->transform()->position();
        // Mirrors the player across the camera's centre, replacing the spawn point: with the
        // camera at x 100 and the player at 60, the enemy enters at 140, as far from the middle on
        // the other side.
        enemy->transform()->SetPosition({2 * camX - p.x, p.y, p.z});
        if (IBattleHud* hud = IBattleHud::Current()) hud->UpdateNewNPC();
        enemy->StartFight();
    }
    // The beaten enemy remains in the scene for this long after its successor has entered.
    co_await engine::WaitForSeconds(kOldEnemyCleanup);
    for (auto& r : beaten)
        if (engine::GameObject* go = r.get()) engine::GameObject::Destroy(go);
}

// ---------------------------------------------------------------- revive, pause

void BattleManager::Reborn() {
    // One revive per battle; InitBattle clears the flag.
    if (IsReborned) return;
    IsReborned = true;
    // The fight starts over: the clock waits for the banner again and a new ending counts.
    FightEnded = false;
    FightStarted = false;
    mEndPending = false;
    PlayerInfo->AllReborn();
    // Ends the view of the winner alone, which would otherwise stay on through the new opening.
    if (IBattleCamera* camera = IBattleCamera::Current()) camera->ResetShow();
    StartFightSequence();
}

void BattleManager::OnPause() {
    // A pause can arrive before InitBattle has created the sides.
    if (PlayerInfo) PlayerInfo->AllPause();
    if (NPCInfo) NPCInfo->AllPause();
}

void BattleManager::OnResume() {
    if (PlayerInfo) PlayerInfo->AllResume();
    if (NPCInfo) NPCInfo->AllResume();
}

}  // namespace obol
