/*
 * Prepares the engine's shared state for game tests: settings, content paths, layer table, input
 * devices and the active scene's contents. The functions keep nothing themselves.
 */
#include "testkit/game/GameWorld.h"

#include "combat/pools/TagLayerUtil.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"

namespace kelvane::testkit {

std::string ContentDir() { return KELVANE_CONTENT_DIR; }

bool LoadGameSettings() {
    // A failed load returns before the content root, paths or layer table are touched.
    if (!engine::ProjectSettings::Load(ContentDir() + "/settings/project.json")) return false;
    engine::AssetDatabase::SetContentRoot(ContentDir());
    engine::Paths::SetContentDir(ContentDir());
    TagLayerUtil::Init();
    return true;
}

void PlugIn(std::initializer_list<const char*> layouts) {
    engine::InputSystem& input = engine::InputSystem::Get();
    input.Install();
    for (const char* layout : layouts) input.AddDevice(layout);
}

bool LoadSceneFile(const std::string& path) {
    // Needs an active scene already in place, as the pointer is dereferenced here.
    return engine::AssetDatabase::LoadSceneInto(*engine::Runtime::Get().activeScene(), path);
}

}  // namespace kelvane::testkit
