#pragma once
// The game's world as tests and benchmarks set it up: the shipped project settings
// and content, the layer table, input devices.
#include <initializer_list>
#include <string>

namespace kelvane::testkit {

/// The content folder of this source tree.
std::string ContentDir();
/// Loads the shipped project settings, points the asset database and the text
/// resources at the content folder and fills the layer table; false if the settings
/// could not be read.
bool LoadGameSettings();
/// Installs the input system and plugs in devices of these layouts.
void PlugIn(std::initializer_list<const char*> layouts);
/// Loads a scene file of the content folder into the active scene; false if it failed.
bool LoadSceneFile(const std::string& path);

}  // namespace kelvane::testkit
