// The language screen of the shipped title with the keys a player presses: a choice
// changes every text on screen at once and is kept for the next start; and every text a
// widget shows from the table fits its box in each of the fourteen languages, measured
// with the fonts the game draws with.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "engine/core/Runtime.h"
#include "engine/render/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/localization/Language.h"
#include "frontend/localization/LanguageSetter.h"
#include "frontend/localization/LocalizationSystem.h"
#include "frontend/localization/TextLocalizerUI.h"
#include "frontend/options/OptionsSetter.h"
#include "game/options/OptionsFixture.h"

namespace kelvane {
namespace {

using engine::GameObject;

class LanguageTest : public testing::OptionsFixture {
protected:
    /// Every localized text now in the scene, with the key it shows.
    static std::vector<std::pair<TextLocalizerUI*, engine::Text*>> Localized() {
        std::vector<std::pair<TextLocalizerUI*, engine::Text*>> out;
        for (TextLocalizerUI* l : engine::FindObjectsOfType<TextLocalizerUI>()) {
            engine::Text* t = l->tmp ? l->tmp.get() : l->tmp1.get();
            if (t) out.emplace_back(l, t);
        }
        return out;
    }
};

TEST_F(LanguageTest, AChoiceChangesEveryTextAtOnceAndHoldsAfterARestart) {
    ASSERT_TRUE(Open("TitleScreen"));
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::TitleMainMenuState>(); }, 2));
    Frames(25);
    Tap("<Keyboard>/downArrow");  // Language
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::LangaugeState>(); }, 1));
    Frames(15);
    const auto texts = Localized();
    ASSERT_GT(texts.size(), 10u);
    for (const auto& [l, t] : texts) ASSERT_EQ(t->text, LocalizationSystem::GetLocalizedValue(l->localizedString.key));
    auto* music = engine::FindObjectOfType<OptionsSetter>()->bgmTMP.get();
    ASSERT_EQ(music->text, "Music 100%.");

    Tap("<Keyboard>/rightArrow");  // Deutsch, at the head of the right column
    engine::InputSystem::Get().script().Tap("<Keyboard>/enter");
    Frames(1);
    EXPECT_EQ(LocalizationSystem::language, Language::German);
    int changed = 0;
    for (const auto& [l, t] : texts) {
        const std::string german = LocalizationSystem::GetLocalizedValue(l->localizedString.key);
        EXPECT_EQ(t->text, german) << l->localizedString.key << " still reads " << t->text;
        const auto* english = LocalizationSystem::TableOf(Language::English);
        const auto found = english->find(l->localizedString.key);
        changed += found == english->end() || found->second != german;
    }
    EXPECT_GT(changed, 10) << "most texts read differently in German";
    EXPECT_EQ(music->text, "Musik 100%.") << "texts the options build follow too";

    engine::Preferences::Save();
    RestartTheProgram();
    ASSERT_TRUE(Open("TitleScreen"));
    Frames(5);
    EXPECT_EQ(LocalizationSystem::language, Language::German);
    GameObject* play = Under(Title()->mainMenu->gameObject(), "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(Label(play), "Spielen");
}

/// True when the laid-out text keeps inside its box: no line cut off, none wider.
std::string Overflow(const engine::Text& t) {
    const engine::Text::LayoutResult lay = t.Layout();
    const engine::Rect box = t.rectTransform()->rect();
    if (lay.truncated) return "lines cut off";
    for (const auto& line : lay.lines)
        if (line.width > box.width + 0.5f) return "a line " + std::to_string(line.width) + " wide";
    return "";
}

TEST_F(LanguageTest, EveryTextFitsItsBoxInEveryLanguage) {
    ASSERT_TRUE(engine::Fonts::Init()) << "fonts-dejavu-core and fonts-wqy-microhei must be installed";
    std::vector<std::string> failures;
    size_t measured = 0;
    for (const char* scene : {"TitleScreen", "Battle"}) {
        ASSERT_TRUE(Open(scene));
        Frames(3);
        // The texts the options screen builds itself, besides those shown by key.
        std::vector<engine::Text*> built;
        for (OptionsSetter* o : engine::FindObjectsOfType<OptionsSetter>())
            for (auto* t : {o->bgmTMP.get(), o->sfxTMP.get(), o->fullscreenTMP.get(), o->resolutionTMP.get(),
                            o->cameraShakeTMP.get(), o->autoReloadTMP.get(), o->outlineTMP.get(), o->reducedFlashesTMP.get(),
                            o->damageNumbersTMP.get(), o->shakeStrengthTMP.get()})
                if (t) built.push_back(t);
        for (int lang = 0; lang <= static_cast<int>(Language::Hungarian); ++lang) {
            LocalizationSystem::language = static_cast<Language>(lang);
            NotificationCenter::instance().PostNotification(LanguageSetter::ChangedEvent, nullptr);
            for (const auto& [l, t] : Localized()) {
                ++measured;
                if (std::string why = Overflow(*t); !why.empty())
                    failures.push_back(std::string(scene) + " " + LocalizationSystem::ColumnId(static_cast<Language>(lang)) + " " +
                                       l->localizedString.key + " \"" + t->text + "\": " + why);
            }
            for (engine::Text* t : built) {
                ++measured;
                if (std::string why = Overflow(*t); !why.empty())
                    failures.push_back(std::string(scene) + " " + LocalizationSystem::ColumnId(static_cast<Language>(lang)) + " option \"" +
                                       t->text + "\": " + why);
            }
        }
    }
    EXPECT_GT(measured, 14u * 40u);
    for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace kelvane
