/*
 * Registers the points balance and its listeners for reset: one function clears both, one dirties
 * both, and the last checks for a zero balance with no listeners.
 */
#include "meta/PointsTracker.h"

#include "engine/core/ResetRegistry.h"

namespace kelvane {

namespace {
// Gives the dirtying function a listener to leave behind, so the clearing function has something
// to remove.
void NoListener(int32_t) {}
}  // namespace

// The listeners go first, so the balance returns to 0 without telling anyone.
ENGINE_RESET_ENTRY(PointsTracker, {"PointsTracker",
                                   [] {
                                       PointsTracker::PointsChangedEvent.RemoveAllListeners();
                                       PointsTracker::SetPts(0);
                                   },
                                   [] {
                                       PointsTracker::SetPts(1);
                                       PointsTracker::PointsChangedEvent.AddListener(&NoListener);
                                   },
                                   [] { return PointsTracker::pts() == 0 && PointsTracker::PointsChangedEvent.GetListenerCount() == 0; }});

}  // namespace kelvane
