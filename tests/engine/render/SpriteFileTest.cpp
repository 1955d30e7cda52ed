/*
 * Covers sprite files from text to screen: parsing them into frames and clips, naming the line of
 * an error, and loading them through SpriteLibrary as shared sprites. The parser tests call
 * ParseSpriteFile directly with the project palette that the fixture has loaded. The library tests
 * go by content path and watch the log, because a failed load still returns a placeholder sprite
 * instead of null. Two tests also render offscreen and read the pixels back. Tests that change the
 * content root depend on it being set again, by the fixture's SetUp or by the test itself.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteFile.h"
#include "RenderFixture.h"

namespace rendertest {

class SpriteFileTest : public RenderFixture {};

TEST_F(SpriteFileTest, ReadsFramesSideBySideWithNamesPivotAndClips) {
    // Each grid line holds one pixel row of both frames, split by a space, so the second frame's
    // rows are '..X' and '.X.'.
    const char* text = R"(# two frames of 3x2
size 3 2
pivot 1 0
ppu 8
color X #102030
names left right
clip both left right fps 12 once
event both 1 Hit
grid
X.. ..X
.X. .X.
)";
    SpriteFileData data;
    std::vector<SpriteFileError> errors;
    ASSERT_TRUE(ParseSpriteFile(text, SpriteLibrary::projectPalette(), data, errors));
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.frameNames[1], "right");
    EXPECT_EQ(data.pivot, (Vector2{1, 0}));
    EXPECT_FLOAT_EQ(data.pixelsPerUnit, 8);
    const uint32_t X = PackRGBA(0x10, 0x20, 0x30, 255);
    // Pixels are stored row by row from the top, at index y * 3 + x. The centre of the second row
    // is therefore 1 * 3 + 1 = 4, and a '.' is stored as 0.
    EXPECT_EQ(data.frames[0][0], X);  // top-left of the first frame
    EXPECT_EQ(data.frames[0][2], 0u);
    EXPECT_EQ(data.frames[1][2], X);  // top-right of the second
    EXPECT_EQ(data.frames[1][4], X);  // centre of its bottom row
    ASSERT_EQ(data.clips.size(), 1u);
    // The clip names its frames, but the parsed data holds their indices.
    EXPECT_EQ(data.clips[0].frames, (std::vector<int>{0, 1}));
    EXPECT_FALSE(data.clips[0].loop);
    EXPECT_FLOAT_EQ(data.clips[0].fps, 12);
    ASSERT_EQ(data.clips[0].events.size(), 1u);
    EXPECT_EQ(data.clips[0].events[0].name, "Hit");
}

TEST_F(SpriteFileTest, MalformedFilesNameTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"size 2 2\ngrid\n00\n0\n", 4, "row has 1 pixels"},
        {"size 2 2\ngrid\n0Q\n00\n", 3, "unknown colour key 'Q'"},
        {"size 2\ngrid\n00\n00\n", 1, "size needs"},
        {"size 2 2\nwobble 3\ngrid\n00\n00\n", 2, "unknown directive 'wobble'"},
        {"size 2 2\ngrid\n000\n000\n", 3, "not a whole number of 2x2 frames"},
        {"size 2 2\ncolor Z #12345\ngrid\n00\n00\n", 2, "expected 'color K"},
        {"size 2 2\nclip walk 0-5\ngrid\n00\n00\n", 2, "outside the 1 frames"},
        {"size 2 2\n00\n00\n", 2, "pixel rows must follow a 'grid' line"},
    };
    for (const Case& c : cases) {
        SpriteFileData data;
        std::vector<SpriteFileError> errors;
        EXPECT_FALSE(ParseSpriteFile(c.text, SpriteLibrary::projectPalette(), data, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first error is compared, so the parser is free to report more after it.
        EXPECT_EQ(errors[0].line, c.line) << c.text;
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST_F(SpriteFileTest, BrokenFileIsLoggedWithFileAndLineAndDrawsThePlaceholder) {
    SpriteLibrary::SetContentRoot(KELVANE_TEST_DATA_DIR);
    LogCapture log;
    Sprite* s = SpriteLibrary::Load("render/broken_row.sprite#0");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->placeholder);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "render/broken_row.sprite:6:"));
    // Asking again does not parse or log again.
    log.Clear();
    // Without a '#' part the path means frame 0, so this must return the very same pointer, even
    // for a file that failed to parse.
    EXPECT_EQ(SpriteLibrary::Load("render/broken_row.sprite"), s);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The placeholder is the magenta checker, on screen too.
    Graphics::CreateOffscreen(64, 64);
    // The half-blue background keeps cleared pixels out of both counts below, since black needs a
    // blue of 0.
    MakeCamera(1.0f, Color(0, 0, 0.5f));  // 32 px per unit: the 16 px checker (1 unit) fills 32x32 px
    GameObject* go = GameObject::Create("Broken");
    go->AddComponent<SpriteRenderer>()->sprite = s;
    RenderPixels();
    int magenta = 0, black = 0;
    for (uint32_t p : pixels) {
        if (R(p) == 255 && G(p) == 0 && B(p) == 255) ++magenta;
        if (R(p) == 0 && G(p) == 0 && B(p) == 0) ++black;
    }
    // Half of the 32x32 block each (software sampling may shift a column).
    EXPECT_NEAR(magenta, 512, 100);
    EXPECT_GT(black, 400);
}

// Two ways to fail: the file does not exist, or it loads but has no frame of that name. Both give
// a usable sprite and an error in the log.
TEST_F(SpriteFileTest, MissingFileAndUnknownFrameFallBackToThePlaceholder) {
    LogCapture log;
    EXPECT_TRUE(SpriteLibrary::Load("sprites/no_such.sprite")->placeholder);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprites/no_such.sprite"));
    EXPECT_TRUE(SpriteLibrary::Load("sprites/player.sprite#nope")->placeholder);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no frame 'nope'"));
}

TEST_F(SpriteFileTest, FramesByIndexAndNameShareOnePage) {
    Sprite* byIndex = SpriteLibrary::Load("sprites/player.sprite#2");
    Sprite* byName = SpriteLibrary::Load("sprites/player.sprite#walk0");
    // Comparing pointers shows that index and name reach one shared object, not two equal copies.
    EXPECT_EQ(byIndex, byName);
    EXPECT_FALSE(byIndex->placeholder);
    EXPECT_EQ(byIndex->width, 16);
    EXPECT_EQ(byIndex->pivot, (Vector2{8, 1}));
    Sprite* slime = SpriteLibrary::Load("sprites/slime.sprite");
    // Sprites from different files are packed into the same page.
    EXPECT_EQ(slime->page, byIndex->page);
    AnimationClip* walk = SpriteLibrary::LoadClip("sprites/player.sprite@walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->frames.size(), 4u);
    // The clip refers to the library's own sprites, so its first frame is the pointer loaded
    // above.
    EXPECT_EQ(walk->frames[0], byIndex);
}

TEST_F(SpriteFileTest, AfterAClearNewPixelsReplaceTheOldOnScreen) {
    Graphics::CreateOffscreen(32, 32);
    MakeCamera(1.0f);
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    // Builds a 2x2 sprite of one colour. Both loads below use the same file name, so only the
    // pixels differ.
    auto solid = [](const char* hex) {
        return std::string("size 2 2\ncolor X ") + hex + "\ngrid\nXX\nXX\n";
    };
    sr->sprite = SpriteLibrary::LoadFromText("test/solid.sprite", solid("#ff0000"))->Frame("");
    RenderPixels();
    EXPECT_EQ(At(16, 16) & 0xffffff, 0x0000ffu);
    SpriteLibrary::Clear();  // new pages get the same ids as the old ones
    SpriteLibrary::projectPalette();
    // The renderer is given the new sprite after the clear; a texture kept under the old page id
    // would still show red here.
    sr->sprite = SpriteLibrary::LoadFromText("test/solid.sprite", solid("#00ff00"))->Frame("");
    RenderPixels();
    EXPECT_EQ(At(16, 16) & 0xffffff, 0x00ff00u) << "the device texture was uploaded again";
}

// The error count also fails the test when a file logs a problem but still yields a real sprite.
TEST_F(SpriteFileTest, EveryContentSpriteParses) {
    LogCapture log;
    for (const char* f : {"player", "slime", "bat", "gem", "heart", "tree", "chest", "bullet", "light", "ground"}) {
        Sprite* s = SpriteLibrary::Load(std::string("sprites/") + f + ".sprite");
        EXPECT_FALSE(s->placeholder) << f;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace rendertest

namespace rendertest {

// The process id in the folder name keeps test processes running at the same time out of each
// other's files.
TEST_F(SpriteFileTest, AnEmptyProjectPaletteIsReportedOnceByItsFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("kelvane-palette-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library reads it.
    std::ofstream(dir / "sprites/project.palette") << "# nothing here yet\n";
    const std::string before = SpriteLibrary::contentRoot();
    SpriteLibrary::SetContentRoot(dir.string());
    // SetUp has already loaded the real palette; it must be dropped for the empty one to be read.
    SpriteLibrary::Clear();
    LogCapture log;
    EXPECT_TRUE(SpriteLibrary::projectPalette().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "sprites/project.palette").string() + ": the project palette defines no colours"));
    // The root goes back first and the clear follows, so nothing from the empty palette stays
    // behind for later tests.
    SpriteLibrary::SetContentRoot(before);
    SpriteLibrary::Clear();
    std::filesystem::remove_all(dir);
}

}  // namespace rendertest
