/*
 * Keeps a single instance and switches the outline through the alpha of the material's colour. The
 * state lives in the material, where isOn reads it back; Awake loads the stored option, but
 * SetIsOn does not save one.
 */
#include "fx/OutlineSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"

namespace kelvane {

ENGINE_RESET(OutlineSetter, Instance);

ENGINE_TYPE(OutlineSetter, engine::Behaviour) {
    t.Field("outlineMaterial", &OutlineSetter::outlineMaterial).Method("SetIsOn", &OutlineSetter::SetIsOn);
}

void OutlineSetter::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(gameObject());
        // Leaving here keeps the duplicate from taking over Instance or touching the material.
        return;
    }
    Instance = this;
    SetIsOn(engine::Preferences::GetInt(OutlineKey, 0) == 1);
}

void OutlineSetter::OnDestroy() {
    // A duplicate that is destroyed must not clear the reference to the first instance.
    if (Instance.get() == this) Instance.Reset();
}

bool OutlineSetter::isOn() const { return outlineMaterial && outlineMaterial->GetColor("_OutlineColor").a == 1.0f; }

void OutlineSetter::SetIsOn(bool on) {
    if (!outlineMaterial) return;
    // Read first so that only the alpha changes and the tint is kept.
    engine::Color c = outlineMaterial->GetColor("_OutlineColor");
    c.a = on ? 1.0f : 0.0f;
    outlineMaterial->SetColor("_OutlineColor", c);
}

}  // namespace kelvane
