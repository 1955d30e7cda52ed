// Every authored character, loaded into the battle through the loadout: its hearts,
// look and passive arrive, it fires, reloads and uses its skill with the player's keys,
// and its own cards are offered in its runs and in nobody else's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CharacterBattle.h"
#include "engine/render/Animator.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/passives/SkillPassive.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane::Player::testing {
namespace {

std::vector<std::string> AuthoredCharacters() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(KELVANE_CONTENT_DIR) / "data" / "characters"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::set<std::string> PathsOf(const PowerupSystem::PowerupPoolProfile* profile) {
    std::set<std::string> out;
    if (profile)
        for (const PowerupSystem::Powerup* p : profile->powerupPool)
            if (p) out.insert(p->path);
    return out;
}

using CharactersTest = CharacterBattle;

TEST_F(CharactersTest, EveryCharacterLoadsFiresReloadsAndUsesItsSkill) {
    const std::vector<std::string> names = AuthoredCharacters();
    ASSERT_GE(names.size(), 6u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        StartAs(name);
        if (HasFatalFailure()) return;
        CharacterData* character = Loadout::CharacterSelection;
        EXPECT_EQ(player->loadedCharacter, character);
        EXPECT_EQ(health->baseMaxHP(), character->startHP);
        EXPECT_EQ(player->playerAnimator->runtimeAnimatorController, character->animController);
        ASSERT_TRUE(character->passivePrefab) << "every character brings a passive";
        bool placed = false;
        engine::Transform* root = player->transform()->root();
        for (int i = 0; i < root->childCount(); ++i)
            placed |= root->GetChild(i)->gameObject()->name.rfind(character->passivePrefab->name, 0) == 0;
        EXPECT_TRUE(placed) << "the passive hangs under the player";

        // Fire: the left button held spends rounds.
        Ammo* ammo = player->ammo.get();
        const int full = ammo->max();
        ASSERT_EQ(ammo->amount, full);
        engine::InputSystem::Get().script().Press("<Mouse>/leftButton");
        Frames(40);
        engine::InputSystem::Get().script().Release("<Mouse>/leftButton");
        Frames(2);
        EXPECT_LT(ammo->amount, full) << "holding fire shot";
        // Reload: the key fills the magazine.
        Tap("<Keyboard>/r");
        EXPECT_TRUE(WaitFor([&] { return ammo->amount == full; }, 5)) << "the reload key refilled the magazine";

        // Skill: the key performs it, when the character has one.
        if (auto* skill = player->GetComponentInChildren<SkillPassive>(true)) {
            Frames(10);
            Skill();
            Frames(3);
            EXPECT_GT(skill->_timer, 0.0f) << "the skill key performed the skill";
            Frames(120);
        }
    }
}

// Each skill sounds its own cue: the dash, the spray, and the deer's change, the warning
// that it is wearing off and the change back.
TEST_F(CharactersTest, EachSkillSoundsItsOwnCue) {
    struct Case {
        const char* character;
        bool bySkillKey;
        std::vector<const char*> cues;  // in the order they are heard
    };
    const Case cases[] = {
        {"Scout", true, {"Dash"}},
        {"Shade", true, {"Dash"}},
        {"Emberwitch", true, {"EmberSpray"}},
        {"Hartkin", false, {"DeerShift", "DeerWarning", "DeerReturn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        Restart();
        StartAs(c.character);
        if (HasFatalFailure()) return;
        if (c.bySkillKey) Skill();
        for (const char* cue : c.cues) {
            const int before = SoundEffectSO::SoundsPlaying[cue];
            EXPECT_TRUE(WaitFor([&] { return SoundEffectSO::SoundsPlaying[cue] > before; }, 25)) << cue << " never sounded";
        }
    }
}

// A character's own cards sit in no other pool, and a run offers them only to that
// character: chests draw from them, level-ups never.
TEST_F(CharactersTest, ExclusiveCardsAreOfferedOnlyInTheirCharactersRuns) {
    const std::vector<std::string> names = AuthoredCharacters();
    std::map<std::string, std::set<std::string>> own;
    std::map<std::string, int> holders;
    for (const std::string& name : names) {
        auto* c = engine::AssetDatabase::Load<CharacterData>("data/characters/" + name + ".json");
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->exclusivePowerups, nullptr) << name << " has its own cards";
        own[name] = PathsOf(c->exclusivePowerups);
        EXPECT_FALSE(own[name].empty()) << name;
        for (const std::string& p : own[name]) ++holders[p];
    }
    std::set<std::string> shared;
    for (const char* pool : {"data/pools/MainPool.json", "data/pools/DevilDealPool.json"})
        for (const std::string& p : PathsOf(engine::AssetDatabase::Load<PowerupSystem::PowerupPoolProfile>(pool))) shared.insert(p);
    for (const auto& [card, n] : holders) {
        EXPECT_EQ(n, 1) << card << " belongs to one character only";
        EXPECT_FALSE(shared.count(card)) << card << " is also in a shared pool";
    }

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        StartAs(name);
        if (HasFatalFailure()) return;
        auto* gen = PowerupSystem::PowerupGenerator::Instance.get();
        ASSERT_NE(gen, nullptr);
        for (int draw = 0; draw < 30; ++draw) {
            for (PowerupSystem::Powerup* p : gen->GetRandom(5)) EXPECT_FALSE(holders.count(p->path)) << p->path << " at a level-up";
            for (PowerupSystem::Powerup* p : gen->GetRandomCharacterProfile(1))
                EXPECT_TRUE(own[name].count(p->path)) << p->path << " from a chest";
        }
    }
}

}  // namespace
}  // namespace kelvane::Player::testing
