/*
 * Flash starts a coroutine that blinks a panel, or cancels the one already running. _flashRoutine
 * is both the handle used for stopping and the flag that tells the two cases apart.
 */
#include "fx/ScreenFlash.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "fx/FeedbackOptions.h"

namespace kelvane {

ENGINE_TYPE(ScreenFlash, engine::Behaviour) {
    t.Field("flashPanel", &ScreenFlash::flashPanel).Method("Flash", &ScreenFlash::Flash);
}

void ScreenFlash::Flash(int numTimes) {
    // With reduced flashes the screen stays as it is; the sound still marks the moment.
    if (FeedbackOptions::reducedFlashes) return;
    if (_flashRoutine != 0) {
        StopCoroutine(_flashRoutine);
        _flashRoutine = 0;
        return;
    }
    _flashRoutine = StartCoroutine(FlashRoutine(numTimes));
}

engine::Routine ScreenFlash::FlashRoutine(int numTimes) {
    // Each round takes about 0.1 s, half shown and half hidden, so numTimes 3 lasts about 0.3 s.
    for (int i = 0; i < numTimes; ++i) {
        if (engine::GameObject* p = flashPanel.get()) p->SetActive(true);
        co_await engine::WaitForSecondsRealtime(0.05f);
        if (engine::GameObject* p = flashPanel.get()) p->SetActive(false);
        co_await engine::WaitForSecondsRealtime(0.05f);
    }
    // Without this the next Flash would take the finished routine for a running one and only
    // cancel it.
    _flashRoutine = 0;
}

}  // namespace kelvane
