// Every file under content/ loads with every game and engine type registered:
// no unknown types or fields, no wrong kinds, no dangling references.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"

TEST(ContentValidation, EveryContentFileLoadsCleanly) {
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
    engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    for (const engine::ReadIssue& issue : engine::AssetDatabase::ValidateAll()) ADD_FAILURE() << issue.ToString();
    engine::Runtime::Get().Reset();
}
