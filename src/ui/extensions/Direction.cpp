/*
 * Registers the sides by name and turns one into an offset, with y growing upwards: Left with 200
 * gives (-200, 0), Up gives (0, 200).
 */
#include "ui/extensions/Direction.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::UI {

ENGINE_ENUM(Direction, {{"Up", Direction::Up}, {"Down", Direction::Down}, {"Left", Direction::Left}, {"Right", Direction::Right}});

engine::Vector2 DirectionVector(Direction entranceFrom, float moveAmount) {
    switch (entranceFrom) {
        case Direction::Up: return {0, moveAmount};
        case Direction::Down: return {0, -moveAmount};
        case Direction::Left: return {-moveAmount, 0};
        case Direction::Right: return {moveAmount, 0};
    }
    return {};
}

}  // namespace kelvane::UI
