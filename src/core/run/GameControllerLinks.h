#pragma once
// Hands a placed screen template's inner pieces (its panel, its menu, its buttons) to
// the run controller, so a scene places the template and names nothing inside it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {
class GameController;
}

namespace kelvane::UI {

/// One controller reference: the field's name and the object it gets (for a
/// component field, the object's component of that type).
struct ControllerLink {
    std::string field;
    engine::Ref<engine::GameObject> target;
};

class GameControllerLinks : public engine::Behaviour {
public:
    /// The controller to fill; the scene's first one when unset.
    engine::Ref<GameController> controller;
    std::vector<ControllerLink> links;

    void Awake() override;
    void Start() override;

    /// Sets every link on the controller; unknown field names and targets without the
    /// field's component are logged. False when there is no controller yet.
    bool Apply();

private:
    bool _applied = false;
};

}  // namespace kelvane::UI
