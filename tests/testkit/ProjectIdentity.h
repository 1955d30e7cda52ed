#pragma once
// Test programs run as the game: its data folder, the variable that moves it (which ctest
// points into the build tree) and its other names come from the game's project settings,
// loaded when the test kit loads.

namespace testkit {

/// Takes only "project" from the game's settings file, so every other table keeps the
/// defaults a test starts from. Tests that load another identity call it to put the
/// game's back. False (logged) when the file or the block is missing.
bool LoadProjectIdentity();

}  // namespace testkit
