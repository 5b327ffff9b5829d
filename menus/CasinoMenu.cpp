/*
 * Runs the prize wheel screen: it draws a slot by weighted chance, turns the wheel to it, grants
 * the prize and keeps the milestone strip up to date. A button handler checks the spin lock and
 * takes the payment, RequestSpin picks the angle, and CRGetReward pays once the turn ends. A
 * ten-spin draws its slots up front, turns the wheel for show and pays through ClaimTenSpin on a
 * timer. Draws read the starting table's chances, while widgets and payouts read the table
 * sCurrentRewards points to, so both tables must keep the same slot order. UpdateReward changes
 * slots in place, so its effects outlast the screen.
 */
#include "menus/CasinoMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/Utility.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ScreenIds.h"
#include "game/config/ScreenParams.h"
#include "game/daily/DailyTaskManager.h"
#include "game/data/GameData.h"
#include "menus/AdsMessagePopup.h"
#include "menus/MenuUtil.h"
#include "services/AdsManager.h"
#include "services/GameTracking.h"

namespace obol {

namespace {

// Progress on this mission is reported once per spin: 1 by RequestSpin for a real spin, 10 by
// OnTenPressed for a ten-spin.
constexpr int kCasinoMissionId = 4;
/// Screens at most this wide for their height move the wheel towards the middle.
constexpr float kNarrowAspect = 1.4f;
constexpr float kNarrowWheelX = -180.0f;

std::shared_ptr<CasinoMenu::CasinoRewardConfig> Slot(RewardType t, int amount, int chance) {
    return std::make_shared<CasinoMenu::CasinoRewardConfig>(t, amount, chance);
}

// The chances add up to 100000, the same as TotalChance, so each one is a share of that total:
// 5000 is 5%. Slot 2 has chance 0 and is not drawn until UpdatePercentage gives it one. For a
// CHARACTER slot the amount is a fighter id, not a quantity.
CasinoMenu::Table CharacterDefaults() {
    return {Slot(RewardType::DIAMOND, 25, 5000),
            Slot(RewardType::OBOL, 20, 20000),
            Slot(RewardType::CUSTOM, 1, 0),
            Slot(RewardType::OBOL, 30, 10000),
            Slot(RewardType::CHARACTER, CasinoMenu::RewardCharacterID, 1000),
            Slot(RewardType::DIAMOND, 5, 30000),
            Slot(RewardType::CHARACTER, CasinoMenu::RewardCharacterID2, 1000),
            Slot(RewardType::OBOL, 10, 33000)};
}

// The replacement prizes carry chances of their own, but the draw never reads them.
CasinoMenu::Table CurrencyDefaults() {
    // Entry i stands in for slot i of the starting table, so the order matters. When fighter 15 in
    // slot 4 is owned, that slot becomes 100 OBOL; slot 2 becomes 50 DIAMOND and slot 6 becomes
    // 100 DIAMOND.
    return {Slot(RewardType::DIAMOND, 25, 5000), Slot(RewardType::OBOL, 20, 20000),
            Slot(RewardType::DIAMOND, 50, 800),  Slot(RewardType::OBOL, 30, 10000),
            Slot(RewardType::OBOL, 100, 800),    Slot(RewardType::DIAMOND, 5, 30000),
            Slot(RewardType::DIAMOND, 100, 800), Slot(RewardType::OBOL, 10, 32600)};
}

// Points at one of the two static tables and owns nothing. It is null at the start of a run, so
// code that may run before UpdateReward sets it to the starting table first.
CasinoMenu::Table* sCurrentRewards = nullptr;
// These point into the fighter table's own records, so they hold only while those records stay
// where they are.
std::vector<const ConfigFighterRecord*> sSpecialReward;
// Kept apart from the list being empty: a table without CASINO-priced fighters gives an empty list
// that is still finished and need not be built again.
bool sSpecialRewardBuilt = false;

// Prizes that UpdateReward may swap for a replacement. The payout code refreshes the slots before
// it pays one of these.
bool IsSpecial(RewardType t) {
    return t == RewardType::CHARACTER || t == RewardType::CUSTOM;
}

std::string Location() {
    return ScreenIds::UIMenuCasino;
}

// A free spin is due from the exact tick of the stored time onwards, as equality counts.
bool FreeSpinDue() {
    return GameData::I().NextCasinoTime().ticks <= Corvid::Utility::GetCurrentTime().ticks;
}

void SetGrey(engine::Image* img, bool grey) {
    if (img) img->SetMaterial(grey ? engine::UIMaterial::Grey : engine::UIMaterial::Default);
}

}  // namespace

// ---- slot widget ----

OBOL_REGISTER_COMPONENT(CasinoRewardItem)
void CasinoRewardItem::DescribeFields(engine::ComponentType<CasinoRewardItem>& t) {
    t.RefList("_RewardType", &CasinoRewardItem::RewardTypeNode)
        .RefList("RewardAmount", &CasinoRewardItem::RewardAmount)
        .RefList("RewardImage", &CasinoRewardItem::RewardImage);
}

// The type's numeric value is the index into the node and label lists, so the template must list
// them in enum order. A CHARACTER prize returns late with a portrait instead of a number, because
// its amount is a fighter id.
void CasinoRewardItem::SetReward(RewardType type, int amount) {
    const auto t = static_cast<size_t>(type);
    for (size_t k = 0; k < RewardTypeNode.size(); ++k) SetShown(RewardTypeNode[k].get(), k == t);
    if (type != RewardType::CHARACTER) {
        if (t < RewardAmount.size() && RewardAmount[t]) RewardAmount[t]->SetText(std::to_string(amount));
        return;
    }
    engine::Image* img = RewardImage.size() > 2 ? RewardImage[2].get() : nullptr;
    const ConfigFighterRecord* rec = FighterRecord(amount);
    if (!img || !rec) {
        if (!rec) engine::Log::Warning("[CasinoRewardItem] no fighter {} to show", amount);
        return;
    }
    // The sprite is set before the layout below, so if the asset or the RectTransform is missing
    // the portrait keeps the template's size and position.
    img->SetSprite(rec->avatar_full);
    auto sprite = engine::Resources::Load<engine::Sprite>(rec->avatar_full);
    auto* rt = img->gameObject()->GetComponent<engine::RectTransform>();
    if (!sprite || !rt) return;
    // The portrait hangs from the slot's centre at its own pixel size in canvas units.
    rt->SetPivot({sprite->pivot().x, sprite->pivot().y + 0.575f});
    rt->SetAnchoredPosition({0, 0});
    // A canvas 1080 units high gives 1 unit per pixel. At 2160 units the factor is 2, and a 400 x
    // 600 sprite is laid out at 800 x 1200. Without a canvas, or with one of zero height, the
    // factor stays 1.
    float unitsPerPixel = 1.0f;
    if (engine::Canvas* canvas = Corvid::CanvasManager::UICanvas())
        if (engine::RectTransform* root = canvas->rectTransform())
            if (root->size().y > 0) unitsPerPixel = root->size().y / 1080.0f;
    rt->SetSizeDelta({sprite->region().width * unitsPerPixel, sprite->region().height * unitsPerPixel});
}

// ---- tables ----

CasinoMenu::Table& CasinoMenu::CharacterCasino() {
    // Built on first use and handed out by reference, so changes made by UpdateReward and
    // UpdatePercentage stay in the one shared table.
    static Table t = CharacterDefaults();
    return t;
}

CasinoMenu::Table& CasinoMenu::CurrencyCasino() {
    static Table t = CurrencyDefaults();
    return t;
}

CasinoMenu::Table* CasinoMenu::CurrentRewards() {
    return sCurrentRewards;
}

// The tables, the shown-table choice and the milestone list live for the run; a new launch
// starts from these.
CORVID_RUN_STATE("CasinoMenu tables", [] {
    // Assigning whole tables puts new slot objects in place, which also undoes prizes replaced in
    // place and chances written by UpdatePercentage. A slot pointer held from before would still
    // show the old values.
    CasinoMenu::CharacterCasino() = CharacterDefaults();
    CasinoMenu::CurrencyCasino() = CurrencyDefaults();
    sCurrentRewards = nullptr;
    sSpecialReward.clear();
    sSpecialRewardBuilt = false;
});

void CasinoMenu::UpdatePercentage(const std::vector<int>& newRates) {
    Table& t = CharacterCasino();
    // A short array changes only the first slots: three rates touch slots 0 to 2 and leave the
    // rest. The sum is not checked here; if it ends below TotalChance, the uncovered draws fall on
    // slot 7.
    size_t n = std::min(newRates.size(), t.size());
    for (size_t i = 0; i < n; ++i) t[i]->chance = newRates[i];
}

// Takes each chance off r until r fits inside the next one. With the default chances, r = 24999
// leaves 19999 after slot 0 and lands on slot 1. r = 25000 leaves 0 after slot 1, fails the strict
// test against slot 2's chance of 0 and lands on slot 3.
int CasinoMenu::SlotForDraw(int r) {
    const Table& t = CharacterCasino();
    for (int i = 0; i < kSlotCount; ++i) {
        if (r < t[static_cast<size_t>(i)]->chance) return i;
        r -= t[static_cast<size_t>(i)]->chance;
    }
    return kSlotCount - 1;
}

int CasinoMenu::RandomReward() {
    return SlotForDraw(engine::Random::Range(0, TotalChance));
}

// Draws are made with replacement, so the same slot may come up several times. ClaimTenSpin
// settles what a repeated fighter pays.
std::array<int, CasinoMenu::kTenSpinCount> CasinoMenu::Spin10X() {
    std::array<int, kTenSpinCount> slots{};
    for (int& s : slots) s = RandomReward();
    return slots;
}

const char* CasinoMenu::ToString(SpinType t) {
    switch (t) {
        case SpinType::FreeSpin:
            return "FreeSpin";
        case SpinType::DiamondSpin:
            return "DiamondSpin";
        case SpinType::VideoSpin:
            return "VideoSpin";
        case SpinType::OboloSpin:
            return "OboloSpin";
    }
    // Reached only by a value outside the enum, since every named one returns above.
    return "FreeSpin";
}

// ---- milestones ----

const std::vector<const ConfigFighterRecord*>& CasinoMenu::CasinoSpecialReward() {
    // A call made before the fighter table exists returns the empty list and leaves the flag
    // unset, so a later call tries again.
    if (!sSpecialRewardBuilt) {
        const ConfigFighter* table = FighterTable();
        if (!table) return sSpecialReward;  // built once the tables are loaded
        for (const ConfigFighterRecord& r : table->records)
            if (r.price_type == CurrencyType::CASINO) sSpecialReward.push_back(&r);
        // A stable sort keeps fighters of equal priority in table order, so the strip's places do
        // not shift between runs with the same table.
        std::stable_sort(sSpecialReward.begin(), sSpecialReward.end(),
                         [](const auto* a, const auto* b) { return a->SortPriority() < b->SortPriority(); });
        sSpecialRewardBuilt = true;
    }
    return sSpecialReward;
}

// A milestone fighter the player owns needs nothing more from the strip, reached or not (one
// may be won on the wheel itself), so the next milestone is the first one not owned.
const ConfigFighterRecord* CasinoMenu::CasinoNextSpecialReward() {
    for (const ConfigFighterRecord* r : CasinoSpecialReward())
        if (!GameData::I().IsUnlockedFighter(r->id)) return r;
    return nullptr;
}

// With no milestone left this returns a count far above real spin totals, so a test of spins
// against it fails without a separate null check.
int CasinoMenu::NextRewardCondition() {
    const ConfigFighterRecord* next = CasinoNextSpecialReward();
    return next ? next->unlock_price : kNoNextReward;
}

// ---- screen ----

OBOL_REGISTER_COMPONENT(CasinoMenu)
void CasinoMenu::DescribeFields(engine::ComponentType<CasinoMenu>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.RefList("RewardItem", &CasinoMenu::RewardItem)
        .Ref("RotateObject", &CasinoMenu::RotateObject)
        .Ref("BackButton", &CasinoMenu::BackButton)
        .Ref("FreeButton", &CasinoMenu::FreeButton)
        .Ref("SoftCurrencyButton", &CasinoMenu::SoftCurrencyButton)
        .Ref("HardCurrencyButton", &CasinoMenu::HardCurrencyButton)
        .Ref("AdsButton", &CasinoMenu::AdsButton)
        .Ref("SoftCurrencyPrice", &CasinoMenu::SoftCurrencyPrice)
        .Ref("HardCurrencyPrice", &CasinoMenu::HardCurrencyPrice)
        .Ref("FreeCountdown", &CasinoMenu::FreeCountdown)
        .Ref("CasinoCircle", &CasinoMenu::CasinoCircle)
        .Ref("BackgroundCircle", &CasinoMenu::BackgroundCircle)
        .RefList("BonusCharColor", &CasinoMenu::BonusCharColor)
        .RefList("BonusCharImage", &CasinoMenu::BonusCharImage)
        .RefList("BonusCharClaimed", &CasinoMenu::BonusCharClaimed)
        .RefList("BonusCharIndex", &CasinoMenu::BonusCharIndex)
        .Ref("SpecialRewardProgressText", &CasinoMenu::SpecialRewardProgressText)
        .Ref("SpecialRewardClaimButton", &CasinoMenu::SpecialRewardClaimButton)
        .Ref("BonusProgressFill", &CasinoMenu::BonusProgressFill)
        .Ref("PointerObject", &CasinoMenu::PointerObject);
}

// Runs before Init and records what Init relies on. The spin handlers test mIsSpinning themselves,
// while the video button tests it in its listener because ShowAds does not.
void CasinoMenu::Awake() {
    if (SoftCurrencyPrice) SoftCurrencyPrice->SetText(std::to_string(CasinoSpinCost));
    if (HardCurrencyPrice) HardCurrencyPrice->SetText(std::to_string(CasinoSpin10XCost));
    if (BackButton) BackButton->onClick.AddListener([this] { Pop(); });
    if (FreeButton) FreeButton->onClick.AddListener([this] { OnFreePressed(); });
    if (SoftCurrencyButton) SoftCurrencyButton->onClick.AddListener([this] { OnSoftPressed(); });
    if (HardCurrencyButton) HardCurrencyButton->onClick.AddListener([this] { OnTenPressed(); });
    if (AdsButton)
        AdsButton->onClick.AddListener([this] {
            if (!mIsSpinning) ShowAds();
        });
    if (SpecialRewardClaimButton)
        SpecialRewardClaimButton->onClick.AddListener([this] { OnClaimSpecialPressed(); });
    // Order and count must match the circles array in Init, which reads mWideX by the same index.
    // A missing circle still adds a 0 to keep the two in step.
    for (engine::RectTransform* rt : {CasinoCircle.get(), BackgroundCircle.get()})
        mWideX.push_back(rt ? rt->anchoredPosition().x : 0.0f);
    // Each new screen starts again from the starting table. UpdateReward, called by Init, moves to
    // the replacement table if no special slot is left.
    sCurrentRewards = &CharacterCasino();
    InitSpecialReward();
}

void CasinoMenu::OnEnable() {
    // The handler captures this directly, so OnDisable drops the subscription to keep events from
    // reaching a disabled menu.
    mAdsSub =
        AdsManager::EventOnRewardAdsChanged.Subscribe([this](bool available) { UpdateButtons(available); });
}

void CasinoMenu::OnDisable() {
    mAdsSub.Reset();
}

void CasinoMenu::Init(const Corvid::UIParams&) {
    UpdateReward();
    UpdateButtons();
    UpdateSpecialRewardProgress();
    const engine::Vec2 screen = engine::Canvas::screenSize();
    // 1280 x 960 gives 1.33 and counts as narrow; 1920 x 1080 gives 1.78 and does not. The height
    // test avoids dividing by zero. Both cases write x below, so a reopened menu returns to its
    // wide position when the screen has become wide again.
    const bool narrow = screen.y > 0 && screen.x / screen.y <= kNarrowAspect;
    engine::RectTransform* circles[] = {CasinoCircle.get(), BackgroundCircle.get()};
    for (size_t i = 0; i < 2; ++i) {
        if (!circles[i]) continue;
        engine::Vec2 p = circles[i]->anchoredPosition();
        circles[i]->SetAnchoredPosition({narrow ? kNarrowWheelX : mWideX[i], p.y});
    }
}

void CasinoMenu::Pop() {
    // Closing in mid-spin would put the pending prize at risk, since the payout callbacks reach
    // the menu through a Ref and stop when it is gone.
    if (mIsSpinning) return;
    UpdateReward();
    PlayMenuSound(MenuSoundIndex::BACK);
    BaseUIMenu::Pop();
}

void CasinoMenu::HandleSafeChoice() {
    if (BackButton) BackButton->Press();
}

void CasinoMenu::Update() {
    // The countdown runs only while the free button is hidden. Once the time has passed,
    // UpdateButtons shows the button, which ends this branch from the next frame on.
    if (!IsShown(FreeButton.get()) && FreeCountdown) {
        const double remaining = static_cast<double>(GameData::I().NextCasinoTime().ticks -
                                                     Corvid::Utility::GetCurrentTime().ticks) /
                                 Corvid::DateTime::kTicksPerSecond;
        FreeCountdown->SetText("Free on " + Corvid::Utility::TimeFormat(static_cast<float>(remaining)));
        if (remaining < 0) UpdateButtons();
    }
    TickPointer();
}

// The pointer flicks each time a slot border passes under it, so the turn is felt.
void CasinoMenu::TickPointer() {
    if (!RotateObject || !PointerObject) return;
    // Floor rather than a cast keeps sectors equally wide on both sides of zero: 10 degrees is
    // sector 0 and -10 is sector -1, where truncation would call both 0.
    const int sector = static_cast<int>(std::floor(RotateObject->localRotation() / 45.0f));
    if (sector == mLastSector) return;
    // After a reset to kNoSector the first reading is only recorded. RequestSpin may rewrite the
    // angle from -4297.5 to 22.5, moving the sector from -96 to 0 without any visible turn, and
    // that must not flick the pointer.
    const bool first = mLastSector == kNoSector;
    mLastSector = sector;
    if (first || !mIsSpinning) return;
    // Stops a flick still running, so that fast borders restart it instead of having two tweens
    // drive the same rotation.
    engine::Tweens::Kill(PointerObject.get());
    PointerObject->SetLocalRotation(-16.0f);
    engine::Tweens::Rotate(PointerObject.get(), 0.0f, 0.12f)->SetEase(engine::Ease::OutBack);
}

// Must run after anything that may unlock a fighter or remove ads, before such a slot is paid
// again. Replacement works on the shared slot objects, and nothing here turns a slot back.
void CasinoMenu::UpdateReward() {
    if (!sCurrentRewards) sCurrentRewards = &CharacterCasino();
    Table& shown = *sCurrentRewards;
    const Table& replacement = CurrencyCasino();
    int special = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        CasinoRewardConfig& slot = *shown[i];
        const bool owned =
            slot.type == RewardType::CHARACTER && GameData::I().IsUnlockedFighter(slot.amount());
        const bool adsGone =
            slot.type == RewardType::CUSTOM && slot.amount() == 1 && AdsManager::I().IsAdsRemoved();
        // Only the prize changes. Slot 4 keeps its own chance of 1000 when it becomes 100 OBOL,
        // not the 800 listed in the replacement table.
        if (owned || adsGone) slot.ChangeReward(replacement[i]->type, replacement[i]->originAmount);
        // Relies on the enum order: types valued above DIAMOND count as special, and the bool adds
        // 0 or 1.
        special += slot.type > RewardType::DIAMOND;
    }
    if (special == 0) sCurrentRewards = &CurrencyCasino();
    // Reads through sCurrentRewards again rather than shown, because the line before may have
    // switched tables.
    for (size_t k = 0; k < RewardItem.size() && k < shown.size(); ++k)
        if (RewardItem[k])
            RewardItem[k]->SetReward((*sCurrentRewards)[k]->type, (*sCurrentRewards)[k]->amount());
}

// RequestSpin does not touch the saved counter, so each kind of spin must call this once with its
// own number of spins.
void CasinoMenu::CountSpins(int n) {
    GameData::I().AddCasinoSpinTime(n);
    UpdateSpecialRewardProgress();
}

void CasinoMenu::OnFreePressed() {
    if (mIsSpinning) return;
    if (!FreeSpinDue()) {  // the timer moved on since the buttons were drawn
        UpdateButtons();
        return;
    }
    // The cooldown starts before the wheel turns, so UpdateButtons below already sees the free
    // spin as used and hides its button.
    GameData::I().UseFreeCasino(FreeCooldownTime);
    RequestSpin(SpinType::FreeSpin, -1, false);
    UpdateButtons();
    CountSpins(1);
}

void CasinoMenu::OnSoftPressed() {
    if (mIsSpinning) return;
    // Payment comes first; when it is refused, nothing spins and nothing is counted.
    if (!GameData::I().UseSoftCurrency(CasinoSpinCost, "casino_spin")) return;
    RequestSpin(SpinType::OboloSpin, -1, false);
    UpdateButtons();
    CountSpins(1);
}

void CasinoMenu::OnTenPressed() {
    if (mIsSpinning) return;
    if (!GameData::I().UseHardCurrency(CasinoSpin10XCost, "casino_spin")) return;
    // All ten results are fixed here, before the wheel moves. The wheel turns to the first one
    // only, and the delayed claim gets its own copy of the list.
    const std::array<int, kTenSpinCount> slots = Spin10X();
    RequestSpin(SpinType::DiamondSpin, slots[0], true);
    engine::Ref<CasinoMenu> self(this);
    StartRoutine(Corvid::Utility::CRDelayFunction(kTenSpinClaimDelay, [self, slots] {
        if (CasinoMenu* m = self.get()) m->ClaimTenSpin(slots);
    }));
    DailyTaskManager::I().UpdateMissionProgress(kCasinoMissionId, kTenSpinCount);
    CountSpins(kTenSpinCount);
}

void CasinoMenu::ShowAds() {
    engine::Ref<CasinoMenu> self(this);
    // The spin starts only for an earned video, and only if the Ref still finds the menu when the
    // callback runs.
    TryShowRewardVideo(Location(), Location(), ToString(SpinType::VideoSpin), [self](bool earned) {
        CasinoMenu* m = self.get();
        if (!earned || !m) return;
        m->RequestSpin(SpinType::VideoSpin, -1, false);
        m->CountSpins(1);
    });
}

// Callers must have checked mIsSpinning and taken the payment, as neither happens here. A real
// spin holds the lock until CRGetReward ends; a fake one leaves paying to ClaimTenSpin.
void CasinoMenu::RequestSpin(SpinType spinType, int forceReward, bool fakeSpin) {
    GameTracking::TrackCasino(ToString(spinType));
    mIsSpinning = true;
    // ClaimTenSpin releases the lock after 3 seconds while the turn lasts 5.5, so a new spin can
    // start with the wheel still moving. The old tween has to go first, or both would drive the
    // same rotation.
    if (mSpinTween) mSpinTween->Kill(false);
    mSpinTween.reset();
    if (RotateObject) engine::Tweens::Kill(RotateObject.get());

    int slot = forceReward;
    if (slot >= kSlotCount) {
        engine::Log::Warning("[CasinoMenu] no slot {} on the wheel; drawing one", slot);
        slot = -1;
    }
    if (slot < 0) slot = RandomReward();
    // Slots are 45 degrees wide and the target is a slot's middle, 22.5 from each border. A jitter
    // of up to 12 degrees therefore leaves at least 10.5 to the nearest border, and the wheel
    // cannot rest on a neighbour.
    const float jitter = engine::Random::Range(-12.0f, 12.0f);
    const int turns = engine::Random::Range(12, 18);
    // Slot 0 with 12 turns and no jitter gives -(-22.5 + 4320) = -4297.5, which is the same
    // position as 22.5 degrees. Slot 1 gives -4252.5, or 67.5: each further slot rests 45 degrees
    // on.
    const float target =
        -(jitter + (-45.0f * static_cast<float>(slot) - 22.5f) + 360.0f * static_cast<float>(turns));
    static constexpr engine::Ease kEases[] = {engine::Ease::OutSine,  engine::Ease::OutQuad,
                                              engine::Ease::OutCubic, engine::Ease::OutQuart,
                                              engine::Ease::OutQuint, engine::Ease::OutCirc};
    const engine::Ease ease = kEases[engine::Random::Range(0, 6)];
    mLastSlot = slot;

    engine::Ref<CasinoMenu> self(this);
    // Runs when the turn ends. A fake spin only frees the lock, while a real one keeps it until
    // the prize coroutine has finished, so no second spin can start in between.
    auto done = [self, slot, fakeSpin] {
        CasinoMenu* m = self.get();
        if (!m) return;
        m->mSpinTween.reset();
        if (fakeSpin) {
            m->mIsSpinning = false;
            return;
        }
        m->PopSlot(slot);
        m->StartRoutine(m->CRGetReward(slot));
    };
    if (RotateObject) {
        // The wheel keeps its angle between spins; starting from it reduced to one turn makes
        // the full turn to the (far negative) target clockwise through 11 to 17 turns.
        float from = std::fmod(RotateObject->localRotation(), 360.0f);
        // fmod keeps the sign of its input: -4297.5 gives -337.5, and adding 360 makes 22.5, the
        // same position within [0, 360).
        if (from < 0) from += 360.0f;
        RotateObject->SetLocalRotation(from);
        mSpinFrom = from;
        mSpinTo = target;
        mLastSector = kNoSector;
        mSpinTween =
            engine::Tweens::Rotate(RotateObject.get(), target, kSpinDuration, engine::RotateMode::Full);
    } else {
        // No wheel in the template: the spin still takes its time.
        mSpinTween = engine::Tweens::Float(
            this, [] { return 0.0f; }, [](float) {}, 1.0f, kSpinDuration);
    }
    mSpinTween->SetEase(ease)->OnComplete(done);
    // Fake spins are left out because OnTenPressed reports all ten at once.
    if (!fakeSpin) DailyTaskManager::I().UpdateMissionProgress(kCasinoMissionId, 1);
}

void CasinoMenu::PopSlot(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= RewardItem.size() || !RewardItem[slot]) return;
    engine::Transform* t = RewardItem[slot]->transform();
    engine::Tweens::Kill(t);
    // A pop cut short may leave the widget enlarged. Resetting the scale makes 1 the size the yoyo
    // returns to: 0.18 seconds up to 1.4 and 0.18 back.
    t->SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(t, 1.4f, 0.18f)
        ->SetEase(engine::Ease::OutQuad)
        ->SetLoops(2, engine::LoopType::Yoyo);
}

engine::Routine CasinoMenu::CRGetReward(int slot) {
    co_await engine::WaitForSeconds(0.2f);
    const auto index = static_cast<size_t>(slot);
    if (!sCurrentRewards) sCurrentRewards = &CharacterCasino();
    // A special slot is refreshed first and the prize read after it, so a fighter already
    // owned pays the prize that now stands in its place.
    if (IsSpecial((*sCurrentRewards)[index]->type)) UpdateReward();
    // Type and amount are copied out here because the offer's callbacks run later, when the slot
    // may already hold another prize.
    const RewardType type = (*sCurrentRewards)[index]->type;
    const int amount = (*sCurrentRewards)[index]->amount();
    // Special prizes skip the doubling offer: a fighter's amount is its id, so doubling it would
    // name a different fighter.
    if (IsSpecial(type)) {
        GameData::I().ClaimReward(type, amount, Location(), true);
    } else if (AdsManager::I().IsRewardAvailable(std::nullopt)) {
        engine::Ref<CasinoMenu> self(this);
        auto* offer = dynamic_cast<AdsMessagePopup*>(Corvid::CanvasManager::Push(
            ScreenIds::UIPopupAdsMessage, AdsMessagePopupParams{"ADS", "Watch Ads Video to x2 reward!",
                                                                [self, type, amount] {
                                                                    if (CasinoMenu* m = self.get())
                                                                        m->ChoseNormalReward(type, amount);
                                                                },
                                                                [self, type, amount] {
                                                                    if (CasinoMenu* m = self.get())
                                                                        m->ShowAdsDoubleReward(type, amount);
                                                                }}));
        if (offer)
            offer->SetReward(type, amount);
        else
            ChoseNormalReward(type, amount);  // no offer to answer: the plain prize
    } else {
        ChoseNormalReward(type, amount);
    }
    UpdateButtons();
    mIsSpinning = false;
}

void CasinoMenu::ChoseNormalReward(RewardType type, int amount) {
    GameData::I().ClaimReward(type, amount, Location(), true);
}

void CasinoMenu::ShowAdsDoubleReward(RewardType type, int amount) {
    // The callback captures no menu, so it can still pay after the screen has closed. A false
    // result is taken to mean that the callback will not run; if it did, the prize would be paid
    // twice.
    const bool shown = TryShowRewardVideo(
        Location(), Location(), std::string("x2_") + obol::ToString(type), [type, amount](bool earned) {
            GameData::I().ClaimReward(type, earned ? 2 * amount : amount, Location(), true);
        });
    // No video (the message is showing) or one that could not start: the plain prize.
    if (!shown) ChoseNormalReward(type, amount);
}

void CasinoMenu::ClaimTenSpin(const std::array<int, kTenSpinCount>& slots) {
    if (!sCurrentRewards) sCurrentRewards = &CharacterCasino();
    Casino10XSpinPopupParams params;
    for (int slot : slots) {
        const auto index = static_cast<size_t>(slot);
        // Refreshing inside the loop lets an earlier entry affect a later one. If slot 4 is drawn
        // twice, the first pays fighter 15 and, once that fighter is unlocked, the second pays 100
        // OBOL. The table pointer is read again below because the refresh may switch it.
        if (IsSpecial((*sCurrentRewards)[index]->type)) UpdateReward();
        const CasinoRewardConfig& rec = *(*sCurrentRewards)[index];
        // The popup lists what each entry paid: a slot drawn twice may pay two different prizes.
        params.prizes.push_back({rec.type, rec.amount()});
        GameData::I().ClaimReward(rec.type, rec.amount(), Location(), false);
    }
    engine::Ref<CasinoMenu> self(this);
    params.refreshWheel = [self] {
        if (CasinoMenu* m = self.get()) m->UpdateReward();
    };
    // Pressing the real button sends the repeat through OnTenPressed, with its lock check and its
    // payment.
    params.spinAgain = [self] {
        if (CasinoMenu* m = self.get())
            if (m->HardCurrencyButton) m->HardCurrencyButton->Press();
    };
    Corvid::CanvasManager::Push(ScreenIds::UIPopupCasino10XSpin, params);
    // Released while the wheel may still be turning, as OnTenPressed would otherwise ignore a
    // press from the popup.
    mIsSpinning = false;
}

void CasinoMenu::UpdateButtons(bool) {
    // The free and soft-currency buttons take turns: one is shown while the other is hidden, and
    // the countdown appears alongside the soft-currency one.
    const bool free = FreeSpinDue();
    SetButtonEnabled(AdsButton.get(), true);
    SetButtonEnabled(FreeButton.get(), free);
    SetShown(FreeButton.get(), free);
    SetButtonEnabled(SoftCurrencyButton.get(), true);
    SetShown(SoftCurrencyButton.get(), !free);
    SetShown(FreeCountdown.get(), !free);
}

// ---- milestone strip ----

void CasinoMenu::InitSpecialReward() {
    // Fills the parts that stay fixed while the screen lives. Place i belongs to milestone i, and
    // the label shows the spins it needs. Each list is bounds-checked on its own, so a template
    // may leave some out.
    const auto& list = CasinoSpecialReward();
    for (size_t i = 0; i < list.size(); ++i) {
        const ConfigFighterRecord& r = *list[i];
        if (i < BonusCharColor.size() && BonusCharColor[i]) BonusCharColor[i]->color = r.BackgroundColor();
        if (i < BonusCharImage.size() && BonusCharImage[i]) BonusCharImage[i]->SetSprite(r.avatar);
        if (i < BonusCharIndex.size() && BonusCharIndex[i])
            BonusCharIndex[i]->SetText(std::to_string(r.unlock_price));
    }
    if (list.size() > BonusCharColor.size())
        engine::Log::Error("[CasinoMenu] {} milestone fighters but {} places on the strip", list.size(),
                           BonusCharColor.size());
    // Places beyond the milestones stay hidden.
    for (size_t i = list.size(); i < BonusCharColor.size(); ++i) SetShown(BonusCharColor[i].get(), false);
}

void CasinoMenu::UpdateSpecialRewardProgress() {
    if (!SpecialRewardClaimButton) return;
    engine::Transform* stripT = SpecialRewardClaimButton->transform()->parent();
    engine::GameObject* strip = stripT ? stripT->gameObject() : nullptr;
    // Once hidden, the strip is not shown again by this method, and later calls stop here.
    if (!strip || !strip->activeSelf()) return;
    const auto& list = CasinoSpecialReward();
    if (list.empty()) {
        strip->SetActive(false);
        return;
    }
    GameData& d = GameData::I();
    const int s = d.CasinoSpinTime();
    // Every milestone takes an equal share of the bar whatever its price. With four milestones at
    // 50, 150 and up, 100 spins and the first one owned, the fill is 0.25 + 0.25 x (100 - 50) /
    // (150 - 50) = 0.375.
    const float x = 1.0f / static_cast<float>(list.size());
    int prev = 0, reached = 0;
    bool partShown = false;
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    for (size_t i = 0; i < list.size(); ++i) {
        const ConfigFighterRecord& r = *list[i];
        const int p = r.unlock_price;
        const bool owned = d.IsUnlockedFighter(r.id);
        bool grey = true;
        // A place is marked claimed only when its fighter is both reached and owned. One won early
        // on the wheel stays grey until the spin count gets there.
        if (s >= p && owned) {
            FillSpecialProgress(clamp01(x * static_cast<float>(i + 1)));
            prev = p;
            reached = static_cast<int>(i) + 1;
            grey = false;
        } else if (s >= p) {
            // A reached fighter not yet owned fills the bar up to its own place and sets
            // partShown, so later milestones still out of reach cannot overwrite that.
            if (!partShown) FillSpecialProgress(clamp01(x * static_cast<float>(i + 1)));
            reached = static_cast<int>(i) + 1;
            partShown = true;
        } else {
            const float span = static_cast<float>(p - prev);
            // A price equal to or below the previous one gives no part at all, which avoids a
            // division by zero or a negative fill.
            const float part = span > 0 ? static_cast<float>(s - prev) / span : 0.0f;
            if (!partShown) FillSpecialProgress(clamp01(x * static_cast<float>(reached) + x * part));
            partShown = true;
        }
        if (i < BonusCharClaimed.size()) SetShown(BonusCharClaimed[i].get(), !grey);
        if (i < BonusCharColor.size()) SetGrey(BonusCharColor[i].get(), grey);
        if (i < BonusCharImage.size()) SetGrey(BonusCharImage[i].get(), grey);
    }
    const int condition = NextRewardCondition();
    if (SpecialRewardProgressText)
        SpecialRewardProgressText->SetText("SPIN " + std::to_string(std::max(0, condition - s)) +
                                           " TIMES\nTO GET HERO");
    // The button appears once the first unowned fighter is reached. With none left the whole strip
    // goes, and with it the text built from kNoNextReward.
    if (CasinoNextSpecialReward())
        SetShown(SpecialRewardClaimButton.get(), s >= condition);
    else
        strip->SetActive(false);
}

void CasinoMenu::FillSpecialProgress(float percent) {
    // Axis 0 is the width: 0.5 gives 597 canvas units.
    if (BonusProgressFill) BonusProgressFill->SetSizeWithCurrentAnchors(0, percent * kBonusBarWidth);
}

void CasinoMenu::OnClaimSpecialPressed() {
    if (mIsSpinning) return;
    const ConfigFighterRecord* next = CasinoNextSpecialReward();
    // The count is checked again at the press, and one press claims one fighter. The refresh below
    // then moves the strip on to the next, which may be claimable at once.
    if (next && GameData::I().CasinoSpinTime() >= next->unlock_price)
        GameData::I().ClaimReward(RewardType::CHARACTER, next->id, Location(), true);
    UpdateSpecialRewardProgress();
}

}  // namespace obol
