/*
 * Runs the fighter selection: fills the avatar grid from the fighter table, tracks the focused
 * fighter in mSelectedId[0], and starts a fight, a trial or a purchase for it. Awake binds avatars
 * and buttons once; Init then resets the selection and rebuilds the view for the current game
 * mode. A tap goes through Focus, which scales the chosen avatar, then UpdateSelectButton and
 * Refresh. Refresh recognises the selection by that scale, so it has to run after Focus. Fight and
 * trial both lead to OnFightPressed, which writes the fighter ids into GameManager before the next
 * screen opens.
 */
#include "menus/ChooseFighterMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/Utility.h"
#include "framework/ui/CanvasManager.h"
#include "game/GameManager.h"
#include "game/config/GlobalInfo.h"
#include "game/config/ScreenIds.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "game/tournament/TournamentManager.h"
#include "menus/FighterChooseAvatar.h"
#include "menus/FighterUnlock.h"
#include "menus/MenuUtil.h"
#include "menus/StoryModeMenu.h"
#include "services/AdsManager.h"
#if OBOL_DEBUG_TOOLS
#include "engine/input/Input.h"
#include "menus/debug/CheatNPCPopup.h"
#endif

namespace obol {

OBOL_REGISTER_COMPONENT(ChooseFighterMenu)
CORVID_RUN_STATE("ChooseFighterMenu debug opponent", [] { ChooseFighterMenu::sSelectCharacters.reset(); });
void ChooseFighterMenu::DescribeFields(engine::ComponentType<ChooseFighterMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("Fighter", &ChooseFighterMenu::Fighter)
        .Ref("FightButton", &ChooseFighterMenu::FightButton)
        .Ref("FightButtonText", &ChooseFighterMenu::FightButtonText)
        .Ref("FreeTry_FightButton", &ChooseFighterMenu::FreeTry_FightButton)
        .Ref("BackButton", &ChooseFighterMenu::BackButton)
        .Ref("TrialCooldownText", &ChooseFighterMenu::TrialCooldownText)
        .RefList("BuyButton", &ChooseFighterMenu::BuyButton)
        .RefList("PriceText", &ChooseFighterMenu::PriceText)
        .Ref("P1", &ChooseFighterMenu::P1)
        .RefList("BigAvatar", &ChooseFighterMenu::BigAvatar)
        .RefList("NameText", &ChooseFighterMenu::NameText)
        .RefList("BGSelectedCharacterSmallAvatar", &ChooseFighterMenu::BGSelectedCharacterSmallAvatar)
        .RefList("SelectedCharacterSmallAvatar", &ChooseFighterMenu::SelectedCharacterSmallAvatar)
        .Ref("StateHpText", &ChooseFighterMenu::StateHpText)
        .Ref("StateDmgText", &ChooseFighterMenu::StateDmgText)
        .Ref("StateKiText", &ChooseFighterMenu::StateKiText)
        .Ref("StatHpBar", &ChooseFighterMenu::StatHpBar)
        .Ref("StatDmgBar", &ChooseFighterMenu::StatDmgBar)
        .Ref("StatKiBar", &ChooseFighterMenu::StatKiBar)
        .Field("BorderNormalColor", &ChooseFighterMenu::BorderNormalColor)
        .Field("BorderSelectedColor", &ChooseFighterMenu::BorderSelectedColor)
        .Field("BorderLockedColor", &ChooseFighterMenu::BorderLockedColor)
        .RefList("BoosterRemainText", &ChooseFighterMenu::BoosterRemainText)
        .RefList("BoosterButtonText", &ChooseFighterMenu::BoosterButtonText)
        .RefList("BoosterUseButton", &ChooseFighterMenu::BoosterUseButton)
        .Ref("CheatButton", &ChooseFighterMenu::CheatButton);
}

namespace {
using Corvid::CanvasManager;

// Climbs the given number of parents and returns null if the chain ends first. With levels 2, a
// button inside a row inside a panel yields the panel.
engine::GameObject* ParentObject(engine::Component* c, int levels) {
    if (!c) return nullptr;
    engine::Transform* t = c->transform();
    for (int i = 0; i < levels && t; ++i) t = t->parent();
    return t ? t->gameObject() : nullptr;
}

// A missing table counts as 0 records, so Awake's loop hides the avatars and never reaches
// table->records.
int RecordCount() {
    const ConfigFighter* table = FighterTable();
    return table ? table->Count() : 0;
}

bool Owned(int id) {
    return GameData::I().IsUnlockedFighter(id);
}
}  // namespace

// Maps min to min + delta onto 0.1 to 1, so the lowest value still leaves a visible bar. With min
// 100 and delta 50, a value of 120 gives 20 * 0.9 / 50 + 0.1 = 0.46. A delta of 0 returns early
// because it would be the divisor.
float ChooseFighterMenu::StatFill(int value, int min, int delta) {
    if (delta == 0) return 1.0f;
    float f = static_cast<float>(value - min) * 0.9f / static_cast<float>(delta) + 0.1f;
    return std::clamp(f, 0.0f, 1.0f);
}

// The draw is used as a fighter id, not as an index into the records, so it may match no fighter
// and has to be looked up.
int ChooseFighterMenu::PickOpponent(int player, int draw) {
    const ConfigFighter* table = FighterTable();
    if (!table || table->records.empty()) return draw;
    int opponent = draw;
    // On a collision player 3 gets 4, player 10 gets 9 and player 19 gets 20.
    if (draw == player) opponent = (player > 18 || player < 6) ? player + 1 : player - 1;
    // The neighbour can be absent from the table, for example 20 when the ids end at 19; the
    // choice then falls to the list of other ids built below.
    if (opponent != player && table->GetRecord(opponent)) return opponent;
    std::vector<int> others;
    for (const auto& r : table->records)
        if (r.id != player) others.push_back(r.id);
    if (others.empty()) return player;
    return others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
}

std::string ChooseFighterMenu::TrialCooldownLabel(double secondsToReset) {
    return "Next Trial: " + Corvid::Utility::TimeFormat(static_cast<float>(secondsToReset));
}

engine::GameObject* ChooseFighterMenu::BuyRow() const {
    return BuyButton.empty() ? nullptr : ParentObject(BuyButton[0].get(), 1);
}

engine::GameObject* ChooseFighterMenu::BoosterPanel() const {
    return BoosterUseButton.empty() ? nullptr : ParentObject(BoosterUseButton[0].get(), 2);
}

// Avatars without FighterData, such as the surplus ones hidden in Awake, are passed over. Focus
// relies on the null result when no avatar shows the previous id.
FighterChooseAvatar* ChooseFighterMenu::AvatarOf(int id) const {
    for (auto& a : Fighter)
        if (a && a->FighterData && a->FighterData->id == id) return a.get();
    return nullptr;
}

void ChooseFighterMenu::Awake() {
    if (CheatButton) engine::GameObject::Destroy(CheatButton->gameObject());
    // The value -1 stands for no selection. The methods here read and write only entry 0.
    mSelectedId.assign(2, -1);
    for (size_t i = 0; i < BGSelectedCharacterSmallAvatar.size(); ++i)
        SetShown(ParentObject(BGSelectedCharacterSmallAvatar[i].get(), 1),
                 static_cast<int>(i) < GlobalInfo::MaxChar);

    const ConfigFighter* table = FighterTable();
    int count = RecordCount();
    if (static_cast<int>(Fighter.size()) < count)
        engine::Log::Error("[ChooseFighterMenu] {} avatars for {} fighters", Fighter.size(), count);
    // Avatar i is paired with record i, and Sort later changes only the sibling order, not this
    // list. With 12 avatars and 10 records, avatars 10 and 11 are hidden.
    for (size_t i = 0; i < Fighter.size(); ++i) {
        FighterChooseAvatar* a = Fighter[i].get();
        if (!a) continue;
        if (static_cast<int>(i) >= count) {
            SetShown(a, false);
            continue;
        }
        const ConfigFighterRecord& r = table->records[i];
        // The avatar keeps a pointer into the table, so the records must stay in place for as long
        // as the avatars use them.
        a->FighterData = &r;
        if (a->FighterAvatar) a->FighterAvatar->SetSprite(r.avatar);
        SetShown(a->CommingSoonImage.get(), false);
        int id = r.id;
        if (a->AvatarBG) a->AvatarBG->onClick.AddListener([this, id] { OnAvatarPressed(id); });
    }
    // mFreeTryAvailable still has its initial false here, so no avatar is marked as a trial; Init
    // refreshes again with the computed value.
    Refresh();

    // Listeners are added in Awake because Init and OnEnable can run again on the same object, and
    // a second listener would make one press act twice.
    if (FreeTry_FightButton) FreeTry_FightButton->onClick.AddListener([this] { OnTrialPressed(); });
    if (FightButton) FightButton->onClick.AddListener([this] { OnFightPressed(); });
    if (BackButton) BackButton->onClick.AddListener([this] { OnBackPressed(); });
    for (auto& b : BuyButton)
        if (b) b->onClick.AddListener([this] { OnBuyPressed(); });
    for (size_t t = 0; t < BoosterUseButton.size(); ++t)
        if (BoosterUseButton[t]) {
            int type = static_cast<int>(t);
            BoosterUseButton[t]->onClick.AddListener([this, type] { OnUseBooster(type); });
        }
    if (P1) P1->gameObject()->SetActive(true);
}

// The handlers capture this, so the subscriptions are kept only while the screen is enabled, and
// clearing first prevents doubles. After an unlock, Refresh recolours the avatar, Sort moves it
// among the owned ones and UpdateSelectButton swaps the buy row for Fight.
void ChooseFighterMenu::OnEnable() {
    mSubs.clear();
    mSubs.push_back(GameData::EventOnCharacterUnlocked.Subscribe([this] {
        Refresh();
        Sort();
        UpdateSelectButton();
    }));
    mSubs.push_back(GameData::EventOnCasinoSpineUpdated.Subscribe([this] { UpdateBuyRow(); }));
    StartRoutine(CRUpdateTrialCooldown());
}

void ChooseFighterMenu::OnDisable() {
    mSubs.clear();
}

// Init caches this result in mFreeTryAvailable, so the grid and the trial button agree with each
// other until the next Init.
bool ChooseFighterMenu::ComputeFreeTry() const {
    GameMode mode = GameData::I().CurrentGameMode();
    if (mode == GameMode::TOURNAMENT || mode == GameMode::TRAINING) return false;
    return DailyTaskManager::I().CanFreeTry();
}

void ChooseFighterMenu::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    Sort();
    mFreeTryAvailable = ComputeFreeTry();
    for (auto& a : Fighter)
        if (a) a->ForceReset();
    // Has to be filled before Focus, which falls back to the first entry when the requested
    // fighter has no record.
    mAvailableId = GameData::I().GetUnlockedFighters();
    mCurrentIndex = 0;
    mSelectedId.assign(2, -1);
    for (size_t i = 0; i < BGSelectedCharacterSmallAvatar.size(); ++i) {
        if (auto* bg = BGSelectedCharacterSmallAvatar[i].get())
            bg->color = engine::Color(0.5f, 0.5f, 0.5f, 1);
        if (i < SelectedCharacterSmallAvatar.size()) SetShown(SelectedCharacterSmallAvatar[i].get(), false);
    }
    const auto& last = GameData::I().LastSelectFighter();
    // An empty history passes -1, the value for no selection, so that Focus picks the first
    // unlocked fighter instead.
    Focus(last.empty() ? -1 : last[0]);
    AdsManager::I().ShowBanner();
    mFreeTryAvailable = ComputeFreeTry();
    // Both calls read the selection and mFreeTryAvailable, so they come after Focus and
    // ComputeFreeTry.
    Refresh();
    UpdateSelectButton();
    GameMode mode = GameData::I().CurrentGameMode();
    bool boosters = mode != GameMode::TOURNAMENT && mode != GameMode::TRAINING;
    SetShown(BoosterPanel(), boosters);
    if (boosters) UpdateBoosters();
    if (!IsShown(FightButton.get())) UpdateBuyRow();
}

// Goes through the Back button instead of calling OnBackPressed, so it does nothing when no button
// is assigned.
void ChooseFighterMenu::HandleSafeChoice() {
    if (BackButton) BackButton->Press();
}

void ChooseFighterMenu::Sort() {
    const ConfigFighter* table = FighterTable();
    // The smaller count limits the sort to avatars that Awake could pair with a record.
    int count = std::min(RecordCount(), static_cast<int>(Fighter.size()));
    std::vector<FighterChooseAvatar*> sorted;
    for (int i = 0; i < count; ++i)
        if (Fighter[static_cast<size_t>(i)] && Fighter[static_cast<size_t>(i)]->FighterData)
            sorted.push_back(Fighter[static_cast<size_t>(i)].get());
    if (!table) return;
    // A stable sort keeps fighters of equal priority in table order.
    std::stable_sort(sorted.begin(), sorted.end(), [](FighterChooseAvatar* a, FighterChooseAvatar* b) {
        return a->FighterData->SortPriority() < b->FighterData->SortPriority();
    });
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->transform()->SetSiblingIndex(static_cast<int>(i));
        sorted[i]->UpdateStatus();
    }
    // Moving the locked avatars to the end one by one, in sorted order, keeps the order within
    // both groups. With A and C owned and B and D locked, A B C D becomes A C D B and then A C B
    // D.
    for (FighterChooseAvatar* a : sorted)
        if (!Owned(a->FighterData->id)) a->transform()->SetAsLastSibling();
}

// Makes a fighter the selection and redraws the slot, portrait and stats. An id without a record
// becomes the first unlocked fighter, and with none unlocked the old selection stays. Buttons and
// borders are not touched, so callers follow with UpdateSelectButton and Refresh.
void ChooseFighterMenu::Focus(int id) {
    const ConfigFighterRecord* r = FighterRecord(id);
    if (!r) {
        if (mAvailableId.empty()) return;
        id = mAvailableId[0];
        r = FighterRecord(id);
        if (!r) return;
    }
    int previous = mSelectedId[0];
    mSelectedId[0] = id;
    if (!BGSelectedCharacterSmallAvatar.empty() && BGSelectedCharacterSmallAvatar[0])
        BGSelectedCharacterSmallAvatar[0]->color = r->BackgroundColor();
    if (!SelectedCharacterSmallAvatar.empty() && SelectedCharacterSmallAvatar[0]) {
        SetShown(SelectedCharacterSmallAvatar[0].get(), true);
        SelectedCharacterSmallAvatar[0]->SetSprite(r->avatar);
    }
    if (!BigAvatar.empty() && BigAvatar[0]) {
        BigAvatar[0]->SetSprite(r->avatar_full);
        BigAvatar[0]->transform()->SetLocalScale(engine::Vec3(0.9f, 0.9f, 1));
    }
    if (!NameText.empty() && NameText[0]) NameText[0]->SetText(r->name);
    // The previous avatar shrinks before the new one grows; in the other order, tapping the
    // focused fighter again would leave it at normal size.
    if (FighterChooseAvatar* a = AvatarOf(previous)) a->transform()->SetLocalScale(engine::Vec3(1, 1, 1));
    if (FighterChooseAvatar* a = AvatarOf(id))
        a->transform()->SetLocalScale(
            engine::Vec3(FighterChooseAvatar::kFocusScale, FighterChooseAvatar::kFocusScale, 1));

    ShowFighterStats(*r, StateHpText.get(), StateDmgText.get(), StateKiText.get(), StatHpBar.get(),
                     StatDmgBar.get(), StatKiBar.get());
}

void ChooseFighterMenu::Refresh() {
    for (auto& ref : Fighter) {
        FighterChooseAvatar* a = ref.get();
        if (!a || !a->FighterData) continue;
        const ConfigFighterRecord& r = *a->FighterData;
        bool owned = Owned(r.id);
        // A locked fighter looks normal only while a trial is available and it is not sold for
        // real money, so normal && !owned below picks out exactly the trial candidates.
        bool normal = owned || (r.price_type != CurrencyType::REAL_MONEY && mFreeTryAvailable);
        if (a->AvatarBorder) a->AvatarBorder->color = normal ? BorderNormalColor : BorderLockedColor;
        SetShown(a->TrialImage.get(), normal && !owned);
        // Focus leaves its mark in the avatar's scale, so a scale above 1 means selected. This
        // comes after the first colour choice in order to override it, for locked fighters too.
        if (a->transform()->localScale().x > 1.0f && a->AvatarBorder)
            a->AvatarBorder->color = BorderSelectedColor;
        if (a->AvatarBG)
            if (auto* img = a->AvatarBG->gameObject()->GetComponent<engine::Image>())
                img->color = r.BackgroundColor();
    }
}

// An owned fighter gets Fight and no buy row; a locked one gets the buy row and, if eligible, the
// trial button beside it. A selection without a record counts as locked, and UpdateBuyRow then
// leaves the individual buttons as they were.
void ChooseFighterMenu::UpdateSelectButton() {
    const ConfigFighterRecord* r = FighterRecord(mSelectedId[0]);
    bool owned = r && Owned(r->id);
    SetShown(FightButton.get(), owned);
    SetShown(FreeTry_FightButton.get(),
             !owned && mFreeTryAvailable && r && r->price_type != CurrencyType::REAL_MONEY);
    if (owned) {
        SetShown(TrialCooldownText.get(), !DailyTaskManager::I().CanFreeTry());
        SetShown(BuyRow(), false);
        if (FightButtonText)
            FightButtonText->SetText(GameData::I().CurrentGameMode() == GameMode::TOURNAMENT ? "NEXT"
                                                                                             : "FIGHT");
    } else {
        SetShown(BuyRow(), true);
        UpdateBuyRow();
    }
}

void ChooseFighterMenu::UpdateBuyRow() {
    const ConfigFighterRecord* r = FighterRecord(mSelectedId[0]);
    if (!r) return;
    size_t type = static_cast<size_t>(r->price_type);
    // The numeric price_type is the index into both BuyButton and PriceText, so the two lists must
    // follow the order of CurrencyType. For a value of 1 only BuyButton[1] is shown.
    for (size_t i = 0; i < BuyButton.size(); ++i) SetShown(BuyButton[i].get(), i == type);
    std::optional<std::string> text = FighterUnlock::PriceText(*r);
    // Without a price text the matching button is already visible, but its label and enabled state
    // stay as they were.
    if (!text) return;
    if (type < PriceText.size() && PriceText[type]) PriceText[type]->SetText(*text);
    if (type < BuyButton.size()) SetButtonEnabled(BuyButton[type].get(), true);
}

void ChooseFighterMenu::UpdateBoosters() {
    ShowBoosterRows("Remain:", BoosterRemainText, BoosterUseButton, BoosterButtonText);
}

void ChooseFighterMenu::OnAvatarPressed(int id) {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    Focus(id);
    UpdateSelectButton();
    Refresh();
}

void ChooseFighterMenu::OnTrialPressed() {
    // While the flag is set, a video has been watched and its trial not yet used, so another press
    // goes straight to the fight.
    if (FreeTryAdsActivated) {
        OnFightPressed();
        return;
    }
    // The menu may be gone when the video ends, so the callback tests a Ref before using it. The
    // flag is static and set first, so the earned trial outlives the menu.
    engine::Ref<ChooseFighterMenu> self(this);
    TryShowRewardVideo(kIdentifier, kIdentifier, "trial_" + std::to_string(mSelectedId[0]),
                       [self](bool earned) {
                           if (!earned) return;
                           FreeTryAdsActivated = true;
                           if (self) self->OnFightPressed();
                       });
}

void ChooseFighterMenu::OnBuyPressed() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    engine::Ref<ChooseFighterMenu> self(this);
    UnlockSurface s{kIdentifier, kIdentifier, ScreenIds::UIPopupBuyFighter, nullptr, [self] {
                        if (self) self->UpdateBuyRow();
                    }};
    // The change to the Fight button is not made here; it follows from the
    // EventOnCharacterUnlocked handler set in OnEnable.
    FighterUnlock::Press(mSelectedId[0], s);
}

void ChooseFighterMenu::OnUseBooster(int t) {
    PlayMenuSound(MenuSoundIndex::CLICK);
    auto type = static_cast<BoosterType>(t);
    GameData& d = GameData::I();
    if (d.GetBoosterNum(type) > 0) {
        d.UseBooster(type);
    } else {
        engine::Ref<ChooseFighterMenu> self(this);
        std::string location = std::string(kIdentifier) + "_Booster";
        TryShowRewardVideo(location, location, std::string("booster_") + ToString(type),
                           [self, type](bool earned) {
                               if (earned) {
                                   // The grant goes to GameData without needing self, so a watched
                                   // video pays out even after the menu has closed. Three boosters
                                   // are gained before one is used, because this branch starts
                                   // with none.
                                   GameData::I().GainBooster(type, 3);
                                   GameData::I().UseBooster(type);
                               }
                               if (self) self->UpdateBoosters();
                           });
    }
    // Shows the result of using a booster from stock. On the video path the count changes later,
    // so the callback updates the rows again.
    UpdateBoosters();
}

void ChooseFighterMenu::Update() {
#if OBOL_DEBUG_TOOLS
    if (engine::Input::GetKeyDown(engine::Key::F8)) CheatNPCPopup::Open();
#else
    BaseUIMenu::Update();
#endif
}

void ChooseFighterMenu::OnFightPressed() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GameMode mode = GameData::I().CurrentGameMode();
    // Refused before any fighter id is written, because the story branch below dereferences
    // CurrentMission to get the opponent.
    if (mode == GameMode::STORY && !StoryModeMenu::CurrentMission) {
        engine::Log::Warning("[ChooseFighterMenu] story fight without a current mission refused");
        return;
    }
    GameManager::P1FighterID[0] = mSelectedId[0];
    if (mode == GameMode::TOURNAMENT) {
        TournamentManager::I().EnterTournament(GameManager::P1FighterID);
        ReplaceWith(ScreenIds::UIMenuTournament);
        return;
    }
    // Story is tested before the debug pick, so a picked opponent stays pending through story and
    // tournament fights and is used up by the next fight in another mode.
    if (mode == GameMode::STORY) {
        GameManager::P2FighterID[0] = StoryModeMenu::CurrentMission->OpponentId();
    } else if (sSelectCharacters && !sSelectCharacters->empty()) {
        GameManager::P2FighterID[0] = (*sSelectCharacters)[0];
        sSelectCharacters.reset();
    } else {
        GameManager::P2FighterID[0] = PickOpponent(mSelectedId[0], engine::Random::Range(0, RecordCount()));
    }
    // Push leaves this screen underneath, whereas the tournament path above and OnBackPressed
    // replace it.
    CanvasManager::Push(ScreenIds::UIMenuPreBattle);
}

void ChooseFighterMenu::OnBackPressed() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ReplaceWith(GameData::I().CurrentGameMode() == GameMode::STORY ? ScreenIds::UIMenuStoryMode
                                                                   : ScreenIds::UIMenuGameMode);
}

// Started by each OnEnable, it rewrites the countdown every second and ends once a trial is
// available. If one is available at the start, the text is not touched.
engine::Routine ChooseFighterMenu::CRUpdateTrialCooldown() {
    while (!DailyTaskManager::I().CanFreeTry()) {
        if (TrialCooldownText)
            TrialCooldownText->SetText(TrialCooldownLabel(DailyTaskManager::I().NextResetRemainSeconds()));
        co_await engine::WaitForSeconds(1.0f);
    }
}

}  // namespace obol
