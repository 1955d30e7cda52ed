// Lets alpha and colour tweens fade sprite renderers, which know nothing of tweens.
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

[[maybe_unused]] const bool g_spriteAccess = [] {
    TweenColorAccess a;
    a.matches = [](const Component* c) { return dynamic_cast<const SpriteRenderer*>(c) != nullptr; };
    a.get = [](const Component* c) { return static_cast<const SpriteRenderer*>(c)->color; };
    a.set = [](Component* c, const Color& color) { static_cast<SpriteRenderer*>(c)->color = color; };
    Tween::registerColorAccess(a);
    return true;
}();

}  // namespace

}  // namespace engine
