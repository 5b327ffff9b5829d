/*
 * Opens the picker and turns its buttons into edits of shared static state. Awake wires the
 * listeners, copies one choice button per fighter record and clears the fighter slots; Init then
 * redraws the portraits and the controller colour. Fighter choices go straight into the slots
 * behind Slots(), and UpdateSelected redraws from there, so closing needs no commit step.
 * Cancelling clears the slots first, while OK leaves them as they stand.
 */
#include "menus/debug/CheatNPCPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "framework/ui/CanvasManager.h"
#include "game/config/ConfigBattleMap.h"
#include "game/config/ConfigDataManager.h"
#include "game/config/ConfigFighter.h"
#include "menus/ChooseFighterMenu.h"

namespace obol {

OBOL_REGISTER_COMPONENT(CheatNPCPopup)
CORVID_RUN_STATE("CheatNPCPopup choices", [] {
    CheatNPCPopup::sSelectMap = -1;
    CheatNPCPopup::s2ndPlayer = false;
});

void CheatNPCPopup::DescribeFields(engine::ComponentType<CheatNPCPopup>& t) {
    BaseUIMenu::DescribeMenuFields(t);
    t.Ref("OkButton", &CheatNPCPopup::OkButton)
        .Ref("BackButton", &CheatNPCPopup::BackButton)
        .Ref("SecondPlayerController", &CheatNPCPopup::SecondPlayerController)
        .RefList("ButtonCancelCharacter", &CheatNPCPopup::ButtonCancelCharacter)
        .Ref("PrefabButtonSelectCharacter", &CheatNPCPopup::PrefabButtonSelectCharacter)
        .RefList("MapButton", &CheatNPCPopup::MapButton);
}

namespace {
// Returns the optional itself by reference, so callers can replace the whole list as well as edit
// a slot. It may be empty, so test it before dereferencing.
auto& Slots() {
    return ChooseFighterMenu::sSelectCharacters;
}

// Linear search by id. Null means no table or no such record, which UpdateSelected shows as a slot
// without a portrait.
const ConfigFighterRecord* Fighter(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table) return nullptr;
    for (const auto& r : table->records)
        if (r.id == id) return &r;
    return nullptr;
}
}  // namespace

void CheatNPCPopup::Open() {
    Corvid::CanvasManager::Push(kIdentifier);
}

void CheatNPCPopup::Awake() {
    engine::Ref<CheatNPCPopup> self(this);
    // Skips a null button, so an unassigned reference costs only its own control. The listener
    // holds a Ref and tests it, because a click may come after the popup is gone.
    auto on = [&](engine::Button* b, std::function<void(CheatNPCPopup&)> fn) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) fn(*self);
            });
    };
    on(OkButton.get(), [](CheatNPCPopup& p) { p.OkCallback(); });
    on(BackButton.get(), [](CheatNPCPopup& p) { p.CancelCallback(); });
    on(SecondPlayerController.get(), [](CheatNPCPopup& p) {
        s2ndPlayer = !s2ndPlayer;
        p.Update2ndController();
    });
    if (!ButtonCancelCharacter.empty())
        on(ButtonCancelCharacter[0].get(), [](CheatNPCPopup& p) { p.OnCancelCharacter(0); });
    if (engine::Button* sample = PrefabButtonSelectCharacter.get()) {
        engine::Transform* parent = sample->transform()->parent();
        if (const ConfigFighter* table = ConfigDataManager::configFighter.get()) {
            for (const auto& r : table->records) {
                engine::GameObject* copy = engine::Instantiate(kSelectButtonTemplate, parent);
                // The template is the same for each record, so one failed copy ends the loop.
                if (!copy) break;
                copy->SetName("Select" + std::to_string(r.id));
                if (auto* img = copy->GetComponent<engine::Image>()) img->SetSprite(r.avatar_full);
                // The id is captured by value, since the listener runs long after the loop
                // variable is gone.
                const int id = r.id;
                on(copy->GetComponent<engine::Button>(), [id](CheatNPCPopup& p) { p.OnSelectCharacter(id); });
            }
        }
        sample->gameObject()->SetActive(false);
    }
    // Awake drops any earlier choice, while Init only fills in a missing list and so keeps an
    // existing one.
    Slots() = std::vector<int>{-1};
    for (size_t i = 0; i < MapButton.size(); ++i) {
        const int index = static_cast<int>(i);
        on(MapButton[i].get(), [index](CheatNPCPopup& p) { p.OnSelectMap(index); });
    }
}

void CheatNPCPopup::Init(const Corvid::UIParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (!Slots()) Slots() = std::vector<int>{-1};
    UpdateSelected();
    Update2ndController();
}

void CheatNPCPopup::OnSelectCharacter(int characterId) {
    if (!Slots()) Slots() = std::vector<int>{-1};
    // Takes the first free slot. From {-1}, choosing 7 gives {7}; choosing 9 next finds no -1 and
    // changes nothing, so the first fighter must be cancelled before another fits.
    for (int& slot : *Slots()) {
        if (slot == characterId) return;
        if (slot == -1) {
            slot = characterId;
            UpdateSelected();
            return;
        }
    }
}

void CheatNPCPopup::OnCancelCharacter(int index) {
    if (!Slots()) Slots() = std::vector<int>{-1};
    auto& slots = *Slots();
    if (index >= 0 && index < static_cast<int>(slots.size())) slots[index] = -1;
    // Cuts the list back to one slot. From {7}, index 0 gives {-1}, while an index out of range
    // leaves {7}.
    Slots() = std::vector<int>{slots.empty() ? -1 : slots[0]};
    UpdateSelected();
}

void CheatNPCPopup::UpdateSelected() {
    const std::vector<int> none{-1};
    const std::vector<int>& slots = Slots() ? *Slots() : none;
    for (size_t i = 0; i < ButtonCancelCharacter.size(); ++i) {
        engine::Button* b = ButtonCancelCharacter[i].get();
        auto* img = b ? b->GetComponent<engine::Image>() : nullptr;
        if (!img) continue;
        // There may be more buttons than slots; the bounds check gives the extra ones a null
        // record and an empty sprite name.
        const ConfigFighterRecord* r = i < slots.size() ? Fighter(slots[i]) : nullptr;
        img->SetSprite(r ? r->avatar_full : std::string());
    }
}

void CheatNPCPopup::Update2ndController() {
    // Green means the flag is on, red means it is off.
    if (engine::Button* b = SecondPlayerController.get())
        if (auto* img = b->GetComponent<engine::Image>())
            img->color = s2ndPlayer ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void CheatNPCPopup::OnSelectMap(int index) {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap.get();
    const int count = maps ? static_cast<int>(maps->records.size()) : 0;
    // With 3 records, 0 to 2 are kept and 3 becomes -1. Without a table the count is 0, so every
    // index gives -1.
    sSelectMap = index >= 0 && index < count ? index : -1;
    // Disables the pressed button and enables the others again, so the choice can still be moved.
    for (size_t i = 0; i < MapButton.size(); ++i)
        if (MapButton[i]) MapButton[i]->SetInteractable(static_cast<int>(i) != index);
}

// Resets the fighter slots before closing; the stage and controller choices keep their values.
void CheatNPCPopup::CancelCallback() {
    if (Slots())
        for (int& slot : *Slots()) slot = -1;
    Pop();
}

void CheatNPCPopup::OkCallback() {
    Pop();
}

}  // namespace obol
