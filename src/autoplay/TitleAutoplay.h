#pragma once
// Autoplay from the title screen: the bot walks the title menus with the keys (or a
// pad), chooses the character, gun and map asked for, plays the run, leaves it for
// the title screen and starts the next, so points build up across runs in one process.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "engine/app/MainLoop.h"

namespace kelvane::Autoplay {

struct FrontEndOptions {
    /// Each run's options; the bot's seed grows by one per run.
    Options run;
    int runs = 1;
    /// A name as the screens show it or the asset's file name, any case; empty: the first entry.
    std::string character, gun, map;
    /// The darkness set on the mode screen's selector.
    int darkness = 0;
};

struct RunReport {
    int index = 0;
    Summary summary;
    /// The balance in the save file once back on the title screen.
    int32_t pointsInSave = 0;
    std::string character, gun, map;
    /// The darkness the battle was started at.
    int darkness = 0;
    /// One line for the log: the run's summary and what it was played with.
    std::string Line() const;
};

/// Plays options.runs runs from config's start scene (the title screen). onRun is
/// called as each run is back on the title screen. Returns the main loop's exit code,
/// or 1 when a choice asked for does not exist or is locked, or a screenshot asked for
/// was never taken in any run.
int PlayFromTitle(const engine::AppConfig& config, FrontEndOptions options, std::vector<RunReport>& reports,
                  const std::function<void(const RunReport&)>& onRun = {});

}  // namespace kelvane::Autoplay
