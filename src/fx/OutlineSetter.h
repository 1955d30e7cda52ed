#pragma once
// The sprite-outline switch of the options: one instance holds the outline material
// that outlined sprites share; on means its colour is fully opaque.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace kelvane {

class OutlineSetter : public engine::Behaviour {
public:
    static inline engine::Ref<OutlineSetter> Instance;

    engine::Material* outlineMaterial = nullptr;

    /// True when the outline colour's alpha is 1.
    bool isOn() const;
    /// Shows (alpha 1) or hides (alpha 0) the outline on every sprite sharing the material.
    void SetIsOn(bool on);

    /// Preference key of the outline option: 1 = on (default 0).
    static inline const std::string OutlineKey = "Outline";

    /// A second instance destroys its own object and leaves the first in place; the
    /// first takes the stored option.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kelvane
