// Cost of input events flowing through the game's actions: every map enabled, as in
// a menu over a running battle.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace {

using namespace engine;

struct GameInput {
    GameInput() {
        InputSystem::Get().Reset();
        asset = InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json", "input/actions.json");
        asset->Enable();
        keyboard = InputSystem::Get().AddDevice("Keyboard");
        mouse = InputSystem::Get().AddDevice("Mouse");
        pad = InputSystem::Get().AddDevice("XInputController");
    }
    ~GameInput() {
        asset.reset();
        InputSystem::Get().Reset();
    }
    std::unique_ptr<InputActionAsset> asset;
    InputDevice* keyboard;
    InputDevice* mouse;
    InputDevice* pad;
};

// One stick event: the stick, its six direction controls, Move, Navigate, GamepadUsed.
void BM_StickEvent(benchmark::State& state) {
    GameInput in;
    InputSystem& sys = InputSystem::Get();
    const int stick = in.pad->ControlIndex("leftStick");
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        sys.SetControl(*in.pad, stick, {std::sin(t), std::cos(t)});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StickEvent);

// A key press and release (WASD composites of two maps, anyKey, the detector).
void BM_KeyPressRelease(benchmark::State& state) {
    GameInput in;
    InputSystem& sys = InputSystem::Get();
    const int w = in.keyboard->ControlIndex("w");
    for (auto _ : state) {
        sys.SetControl(*in.keyboard, w, {1, 0});
        sys.SetControl(*in.keyboard, w, {0, 0});
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyPressRelease);

// A whole input update with mouse motion, as every frame of a desktop session has.
void BM_UpdateWithPointerMotion(benchmark::State& state) {
    GameInput in;
    InputSystem& sys = InputSystem::Get();
    float x = 0;
    for (auto _ : state) {
        x += 1;
        sys.script().MovePointer({x, 300});
        sys.Update();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateWithPointerMotion);

}  // namespace

BENCHMARK_MAIN();
