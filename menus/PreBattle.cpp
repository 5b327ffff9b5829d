#include "menus/PreBattle.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ScreenIds.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/ChooseFighterMenu.h"
#include "menus/MenuUtil.h"
#include "menus/StoryModeMenu.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

namespace obol {

OBOL_REGISTER_COMPONENT(PreBattleMenu)
CORVID_RUN_STATE("PreBattleMenu loading time", [] { PreBattleMenu::sForceLoadingTime = -1; });
void PreBattleMenu::DescribeFields(engine::ComponentType<PreBattleMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("P1Image", &PreBattleMenu::P1Image)
        .RefList("P2Image", &PreBattleMenu::P2Image)
        .RefList("P1Name", &PreBattleMenu::P1Name)
        .RefList("P2Name", &PreBattleMenu::P2Name);
}

namespace {

// Daily missions the battles count toward.
constexpr int kVersusMission = 1;
constexpr int kTournamentMission = 2;
// The full portrait's size on a 1080-high canvas, and how far below its pivot it reaches.
constexpr float kPortraitScale = 2.5f;
constexpr float kPortraitPivotLift = 0.25f;

}  // namespace

void PreBattleMenu::Awake() {
    for (size_t i = 0; i < P1Image.size(); ++i) SetShown(P1Image[i].get(), i == 0);
    for (size_t i = 0; i < P2Image.size(); ++i) SetShown(P2Image[i].get(), i == 0);
}

void PreBattleMenu::OnEnable() {
    if (!Open()) {
        StartRoutine(CRReturn());
        return;
    }
    StartRoutine(CRLoadBattleScene());
    if (GameData::I().CurrentGameMode() != GameMode::TRAINING) GameData::I().StartBattle();
}

void PreBattleMenu::OnDisable() {
    if (!mLoad) return;  // nothing loading, or the battle has been handed over
    std::shared_ptr<engine::AsyncOperation> load = std::move(mLoad);
    // A load still under way is called off, so none of its battle arrives later; a scene that
    // has arrived goes at the next scene step.
    if (engine::SceneManager::CancelLoad(load)) {
        engine::Log::Info(
            "[PreBattleMenu] closed before the battle started: the battle scene's load is cancelled");
        return;
    }
    engine::Log::Info("[PreBattleMenu] closed before the battle started: the battle scene is unloaded");
    engine::SceneManager::UnloadSceneAsync(kBattleScene);
}

bool PreBattleMenu::FillOpponents(const std::vector<int>& roster, const std::vector<int>& p1,
                                  std::vector<int>& p2) {
    std::vector<int> candidates = roster;
    auto taken = [&](int id) {
        return std::find(p1.begin(), p1.end(), id) != p1.end() ||
               std::find(p2.begin(), p2.end(), id) != p2.end();
    };
    std::erase_if(candidates, taken);
    size_t needed = 0;
    for (size_t i = 0; i < p1.size() && i < p2.size(); ++i) needed += p1[i] >= 0 && p2[i] < 0;
    if (needed > candidates.size()) return false;
    for (size_t i = 0; i < p1.size() && i < p2.size(); ++i) {
        if (p1[i] < 0 || p2[i] >= 0) continue;
        size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        p2[i] = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return true;
}

bool PreBattleMenu::Open() {
    std::vector<int>& p1 = GameManager::P1FighterID;
    std::vector<int>& p2 = GameManager::P2FighterID;
    if (std::none_of(p1.begin(), p1.end(), [](int id) { return id >= 0; })) {
        engine::Log::Error("[PreBattleMenu] no fighter on the player's side: back to the previous screen");
        return false;
    }
    if (p2.size() < p1.size()) p2.resize(p1.size(), -1);
    if (!FillOpponents(ConfigDataManager::availableFighters, p1, p2)) {
        engine::Log::Error("[PreBattleMenu] no fighter left to be the opponent: back to the previous screen");
        return false;
    }

    // One free trial per battle start, whatever the number of slots.
    GameData& data = GameData::I();
    for (int id : p1) {
        if (id < 0 || data.IsUnlockedFighter(id)) continue;
        DailyTaskManager::I().UseFreeTry();
        ChooseFighterMenu::FreeTryAdsActivated = false;
        break;
    }

    ShowSide(P1Image, P1Name, p1);
    ShowSide(P2Image, P2Name, p2);
    sForceLoadingTime = engine::Time::time + kMinimumShowSeconds;

    switch (data.CurrentGameMode()) {
        case GameMode::VERSUS:
            DailyTaskManager::I().UpdateMissionProgress(kVersusMission, 1);
            break;
        case GameMode::TOURNAMENT:
            DailyTaskManager::I().UpdateMissionProgress(kTournamentMission, 1);
            break;
        case GameMode::STORY:
            if (StoryModeMenu::CurrentMission)
                data.AddStoryMissionPlayTime(StoryModeMenu::CurrentMission->MissionID);
            else
                engine::Log::Error(
                    "[PreBattleMenu] a story battle without a current mission: no play counted");
            break;
        default:
            break;
    }
    return true;
}

void PreBattleMenu::ShowSide(const std::vector<engine::Ref<engine::Image>>& images,
                             const std::vector<engine::Ref<engine::Text>>& names,
                             const std::vector<int>& ids) {
    // The portraits are sized for a 1080-high canvas; a taller canvas scales them with it.
    float k = 1;
    engine::Canvas* canvas = Corvid::CanvasManager::UICanvas();
    if (canvas && canvas->scaleFactor() > 0)
        k = engine::Canvas::screenSize().y / canvas->scaleFactor() / 1080.0f;
    for (size_t i = 0; i < images.size() && i < ids.size(); ++i) {
        engine::Image* img = images[i].get();
        const ConfigFighterRecord* record = FighterRecord(ids[i]);
        if (i < names.size() && names[i]) names[i]->SetText(record ? record->name : "");
        if (!img) continue;
        SetShown(img, ids[i] >= 0);
        if (!record) continue;
        auto sprite = engine::Resources::Load<engine::Sprite>(record->avatar_full);
        if (!sprite) continue;  // the loader logged it
        img->SetSprite(record->avatar_full);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(img->transform())) {
            rt->SetPivot({sprite->pivot().x, sprite->pivot().y + kPortraitPivotLift});
            rt->SetAnchoredPosition({0, 0});
            rt->SetSizeDelta(engine::Vec2(sprite->region().width, sprite->region().height) * kPortraitScale *
                             k);
        }
    }
}

engine::Routine PreBattleMenu::CRLoadBattleScene() {
    AdsManager::I().HideBanner();
    // A replay or the next story mission comes here from the battle scene itself: the old
    // battle goes first, so the new one starts from its scene's own values.
    if (engine::Scene* old = engine::SceneManager::GetSceneByBuildIndex(kBattleScene)) {
        auto unload = engine::SceneManager::UnloadSceneAsync(old);
        co_await engine::WaitUntil([&unload] { return !unload || unload->isDone; });
    }
    mLoad = engine::SceneManager::LoadSceneAsync(kBattleScene, engine::LoadSceneMode::Additive);
    co_await engine::WaitUntil([this] { return !mLoad || mLoad->isDone; });
    engine::Scene* battle = engine::SceneManager::GetSceneByBuildIndex(kBattleScene);
    if (battle) engine::SceneManager::SetActiveScene(battle);
    co_await engine::WaitUntil([] { return engine::Time::time > sForceLoadingTime; });

    BattleManager* manager = BattleManager::instance();
    if (!battle || !manager) {
        engine::Log::Error(
            "[PreBattleMenu] the battle scene did not load with its controller: back to the menus");
        Pop();  // unloads what was loaded
        co_return;
    }
    mLoad.reset();  // the battle is the controller's from here
    Corvid::CanvasManager::SetRenderCamera(nullptr);
    // A first launch keeps its splash open under the menus; drawn on the lowest UI layer it
    // would still cover the whole stage, so it goes before the battle shows.
    if (Corvid::BaseUIMenu* splash = Corvid::CanvasManager::IsSpecificUIShown(ScreenIds::UIFirstMenu))
        splash->Pop();
    // Read before the hand-over: the controller closes this screen.
    const std::vector<int> p1 = GameManager::P1FighterID;
    manager->StartActionPhase();

    GameData& data = GameData::I();
    data.SetLastSelectFighter(p1);
    const GameMode mode = data.CurrentGameMode();
    const int stage = mode == GameMode::STORY && StoryModeMenu::CurrentMission
                          ? StoryModeMenu::CurrentMission->MissionID
                          : -1;
    GameTracking::TrackPlayMode(mode, data.GetDifficulty(mode), stage, p1.empty() ? -1 : p1[0]);
    GameTracking::TrackPlayedFighter(p1, [](int id) {
        const ConfigFighterRecord* record = FighterRecord(id);
        return record ? record->name : std::to_string(id);
    });
}

engine::Routine PreBattleMenu::CRReturn() {
    co_await engine::NextFrame();
    Pop();
}

}  // namespace obol
