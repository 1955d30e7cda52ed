/*
 * Runs the asset validator and the loader over the real content folder, and over a small temporary
 * one holding a broken sprite. The validator's issues are turned to text and compared by file and
 * line, while the loader is checked for typed assets behind content paths. Both content roots are
 * shared state, so the fixture puts them back after each test.
 */
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "RenderFixture.h"

namespace rendertest {

namespace fs = std::filesystem;

class RenderContentTest : public RenderFixture {
protected:
    // The roots are restored even when an ASSERT has left the test body early, so the next test
    // does not start on the temporary folder.
    void TearDown() override {
        AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
        SpriteLibrary::SetContentRoot(KELVANE_CONTENT_DIR);
        RenderFixture::TearDown();
    }
};

TEST_F(RenderContentTest, ValidatorAcceptsOurSpritesControllersMaterialsAndTheLookBook) {
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    std::vector<std::string> ours;
    // ValidateAll reports on all content; rfind at position 0 is a prefix test that keeps only the
    // sprite files and this one scene.
    for (const ReadIssue& issue : AssetDatabase::ValidateAll())
        if (issue.file.rfind("sprites/", 0) == 0 || issue.file == "scenes/LookBook.json") ours.push_back(issue.ToString());
    for (auto& m : ours) ADD_FAILURE() << m;
}

TEST_F(RenderContentTest, ValidatorNamesTheLineOfABrokenSpriteFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "kelvane_render_content";
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites");
    // The palette goes along so that the bad row is the single issue expected below.
    fs::copy_file(fs::path(KELVANE_CONTENT_DIR) / "sprites/project.palette", dir / "sprites/project.palette");
    fs::copy_file(fs::path(KELVANE_TEST_DATA_DIR) / "render/broken_row.sprite", dir / "sprites/broken.sprite");
    AssetDatabase::SetContentRoot(dir.string());
    std::vector<std::string> msgs;
    for (const ReadIssue& i : AssetDatabase::ValidateAll()) msgs.push_back(i.ToString());
    ASSERT_EQ(msgs.size(), 1u) << ::testing::PrintToString(msgs);
    EXPECT_NE(msgs[0].find("sprites/broken.sprite: line 6: row has 3 pixels"), std::string::npos) << msgs[0];
    fs::remove_all(dir);
}

TEST_F(RenderContentTest, ContentReferencesResolveToFramesAndControllers) {
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    auto* walk1 = AssetDatabase::Load<Sprite>("sprites/player.sprite#walk1");
    ASSERT_NE(walk1, nullptr);
    EXPECT_EQ(walk1->frameIndex, 3);
    // The name walk1 and the index 3 must lead to the same cell.
    EXPECT_EQ(walk1->cell, SpriteLibrary::Load("sprites/player.sprite#3")->cell);
    auto* ctrl = AssetDatabase::Load<AnimatorController>("sprites/animations/slime.anim.json");
    ASSERT_NE(ctrl, nullptr);
    EXPECT_GE(ctrl->FindState("Hop"), 0);
    auto* flash = AssetDatabase::Load<Material>("sprites/materials/FlashWhite.json");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->kind, MaterialKind::FlashWhite);
}

}  // namespace rendertest
