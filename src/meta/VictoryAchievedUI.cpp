/*
 * Shows a list of per-slot levels as a row of badges, with a separate colour for the highest
 * possible level. Each badge's text is looked up once and cached under the badge's index.
 * SetProperties also keeps the resulting list, which victories() returns.
 */
#include "meta/VictoryAchievedUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"

namespace kelvane {

ENGINE_TYPE(VictoryAchievedUI, engine::Behaviour) {
    t.Field("uiObjs", &VictoryAchievedUI::uiObjs)
        .Field("normalTextColor", &VictoryAchievedUI::normalTextColor)
        .Field("maxVictoryTextColor", &VictoryAchievedUI::maxVictoryTextColor)
        .Field("maxVictoryPossible", &VictoryAchievedUI::maxVictoryPossible);
}

void VictoryAchievedUI::Start() { GatherTexts(); }

void VictoryAchievedUI::GatherTexts() {
    if (_gathered) return;
    _gathered = true;
    achievedUIs.clear();
    for (auto& obj : uiObjs) {
        engine::GameObject* go = obj.get();
        // A missing badge still adds an empty entry, so achievedUIs[i] belongs to uiObjs[i].
        achievedUIs.emplace_back(go ? go->GetComponentInChildren<engine::Text>(true) : nullptr);
    }
}

void VictoryAchievedUI::SetProperties(const std::vector<int32_t>* victoryAchieved) {
    // The title screen may call this before the row's first frame.
    GatherTexts();
    std::vector<int32_t> v = victoryAchieved ? *victoryAchieved : std::vector<int32_t>{};
    // With 5 badges, {3, 15} becomes {3, 15, -1, -1, -1}: two badges show and three are hidden. A
    // null list hides the whole row.
    if (v.size() < uiObjs.size()) v.resize(uiObjs.size(), -1);
    for (size_t i = 0; i < uiObjs.size(); ++i) {
        engine::GameObject* badge = uiObjs[i].get();
        if (!badge) continue;
        badge->SetActive(v[i] != -1);
        if (engine::Text* text = achievedUIs[i].get()) {
            text->text = std::to_string(v[i]);
            text->color = v[i] == maxVictoryPossible ? maxVictoryTextColor : normalTextColor;
        }
    }
    _victories = std::move(v);
}

}  // namespace kelvane
