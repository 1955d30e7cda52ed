#pragma once
// Runs the game's main loop with the bot playing: the binary's --autoplay, the
// end-to-end test and the benchmark all go through here.
#include "autoplay/AutoplayRun.h"
#include "engine/app/MainLoop.h"

namespace kelvane::Autoplay {

/// Plays one run from config's start scene until its end (or config.frames) and
/// fills summary; returns the main loop's exit code. The services (renderer, input,
/// audio) are whatever the caller added to the main loop.
int Play(const engine::AppConfig& config, Options options, Summary& summary);

/// What a bot run in a process that played before needs: assets loaded afresh (the
/// cached ones point into templates the last run's end destroyed) and the pause
/// counter back at 0 (a run that ended on its end screen left it held).
void ReadyProcessForRun();

}  // namespace kelvane::Autoplay
