/*
 * Copies a timer's formatted time into a text each frame. The assigned timer wins over the shared
 * one, and without a timer or a text the frame changes nothing.
 */
#include "frontend/TimerUI.h"

#include "core/GameTimer.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"

namespace kelvane {

ENGINE_TYPE(TimerUI, engine::Behaviour) {
    t.Field("TimerTMP", &TimerUI::TimerTMP).Field("gameTimer", &TimerUI::gameTimer);
}

void TimerUI::Update() {
    const GameTimer* timer = gameTimer ? gameTimer.get() : GameTimer::SharedInstance.get();
    engine::Text* text = TimerTMP.get();
    if (!timer || !text) return;
    text->text = timer->endless ? timer->TimeToString() : timer->TimeRemainingToString();
}

}  // namespace kelvane
