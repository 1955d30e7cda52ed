/*
 * Sets the sprite's flipX every frame from the sign of the mover's x; zero is not negative, so a
 * mover without sideways motion shows the sprite unflipped.
 */
#include "player/FaceTowardsMove.h"

#include "enemies/movement/MoveComponent2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace kelvane::Player {

ENGINE_TYPE(FaceTowardsMove, engine::Behaviour) {
    t.Field("sprite", &FaceTowardsMove::sprite).Field("movement", &FaceTowardsMove::movement);
}

void FaceTowardsMove::Update() {
    engine::SpriteRenderer* s = sprite.get();
    MoveComponent2D* m = movement.get();
    if (!s || !m) return;
    s->flipX = m->vector().x < 0;
}

}  // namespace kelvane::Player
