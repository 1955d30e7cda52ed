// Every card of every pool says what it does: taken in the battle scene the way a
// level-up takes it, each stat change it lists shows in what the player gets (hearts,
// pick-up reach, sight and light, size, gun numbers, speed, dodge), each of its effects
// is equipped, and every number its text states is a number the card carries. The cards
// come from the pool files, so a card added later is checked without touching this.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "buffs/Buff.h"
#include "buffs/BuffPlayerStats.h"
#include "buffs/Buffs.h"
#include "combat/Health.h"
#include "enemies/ai/AIComponent.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/ThunderGenerator.h"
#include "frontend/HealthUI.h"
#include "frontend/localization/LocalizationSystem.h"
#include "testkit/game/BattleTest.h"
#include "perks/actions/AttachActions.h"
#include "perks/actions/CharacterActions.h"
#include "perks/actions/ElementActions.h"
#include "perks/actions/GunActions.h"
#include "perks/actions/PlayerActions.h"
#include "perks/triggers/PlayerEventTriggers.h"
#include "perks/triggers/TimeTriggers.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/IdleState.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "player/PreventDamage.h"
#include "player/passives/DasherSpecial.h"
#include "player/passives/SkillPassive.h"
#include "meta/CharacterData.h"
#include "engine/reflect/Instantiate.h"
#include "player/ShootingState.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "stats/FloatExtensions.h"
#include "stats/StatChange.h"
#include "stats/StatMod.h"
#include "stats/StatsHolder.h"

namespace kelvane::PowerupSystem::testing {
namespace {

using engine::GameObject;
using Player::PlayerController;
using Json = nlohmann::json;

// Every powerup listed by any pool file, each once, as content paths.
std::vector<std::string> CardsOfEveryPool() {
    // The set drops cards listed by several pools and sorts the rest, so the tests keep their
    // order whatever order the directory gives. The list is built while the tests are being
    // registered, before any fixture exists, so it reads the files directly.
    std::set<std::string> cards;
    const std::filesystem::path pools = std::filesystem::path(KELVANE_CONTENT_DIR) / "data" / "pools";
    for (const auto& entry : std::filesystem::directory_iterator(pools)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that does not parse gives a discarded value. That is
        // no object, so the next line skips the file.
        const Json pool = Json::parse(in, nullptr, false);
        if (!pool.is_object() || !pool.contains("powerupPool")) continue;
        for (const Json& p : pool["powerupPool"])
            if (p.is_string()) cards.insert(p.get<std::string>());
    }
    return {cards.begin(), cards.end()};
}

// The characters whose own pool lists the card, as content paths of their data.
std::vector<std::string> OwnersOf(const std::string& card) {
    // A card can belong to several characters or to none, so the result may be empty. Characters
    // without an own pool, and pools that do not parse, are passed over.
    std::vector<std::string> owners;
    const std::filesystem::path dir = std::filesystem::path(KELVANE_CONTENT_DIR) / "data" / "characters";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        const Json c = Json::parse(in, nullptr, false);
        if (!c.is_object() || !c.contains("exclusivePowerups")) continue;
        // The character's file names its pool relative to the content folder, like the other
        // content paths here.
        std::ifstream poolIn(std::filesystem::path(KELVANE_CONTENT_DIR) / c["exclusivePowerups"].get<std::string>());
        const Json pool = Json::parse(poolIn, nullptr, false);
        if (!pool.is_object() || !pool.contains("powerupPool")) continue;
        for (const Json& p : pool["powerupPool"])
            if (p.is_string() && p.get<std::string>() == card) owners.push_back("data/characters/" + entry.path().filename().string());
    }
    return owners;
}

// GoogleTest accepts only letters, digits and underscores in a test name, and the names must
// differ. Everything but letters and digits is dropped, so Two-Fold 2 becomes TwoFold2; two cards
// whose file names differ only in punctuation would clash.
std::string CardName(const ::testing::TestParamInfo<std::string>& info) {
    std::string stem = std::filesystem::path(info.param).stem().string();
    stem.erase(std::remove_if(stem.begin(), stem.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               stem.end());
    return stem;
}

// What the player has, read off the live objects a player meets: the HUD's hearts, the
// physics of the pick-up range, the drawn light, the gun's numbers.
struct Reading {
    float value = 0.0f;
    std::string what;
};

// A mirrored object has a negative scale, so the absolute values are compared; z plays no part.
float LongestAxis(const GameObject* go) {
    const engine::Vector3 s = go->transform()->lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

// Loads the battle scene, runs it until the fight starts and hands out the live player. The
// members are public because the rule table and the free helpers below read the player through a
// reference to the fixture. A card test takes its readings, equips the card, and compares new
// readings with what the table expects.
class CardTruthTest : public kelvane::testkit::BattleTest, public ::testing::WithParamInterface<std::string> {
public:
    void SetUp() override {
        BattleTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so it has to be
        // checked here before the scene is loaded.
        if (HasFatalFailure()) return;
        engine::Camera::SetScreenSize(1280, 720);
        // The card's text is looked up at the end of the card test, which needs the localization
        // ready.
        LocalizationSystem::Init();
        ASSERT_TRUE(engine::AssetDatabase::LoadSceneInto(*engine::Runtime::Get().activeScene(), "scenes/Battle.json"));
        kelvane::testkit::ReachTheFight(0.02f);
        player = PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        // The fight may not touch the survivor while a card is read.
        health().isInvincible.Flip();
        Step(2);
    }
    static void Step(int frames) { engine::Runtime::Get().StepFrames(frames, 0.02f); }

    StatsHolder& stats() const { return *player->stats; }
    Player::Gun& gun() const { return *player->gun; }
    Player::PlayerHealth& health() const { return *player->playerHealth->GetComponent<Player::PlayerHealth>(); }

    // The widest distance from the player at which the pick-up range's physics shape
    // still overlaps a point, found by bisection on overlap queries.
    float PickupReach() const {
        GameObject* pickupper = nullptr;
        // Other objects may carry the tag, so only one below the player in the hierarchy counts.
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Pickupper"))
            if (go->transform()->IsChildOf(player->transform())) pickupper = go;
        if (!pickupper) {
            ADD_FAILURE() << "the player has no object tagged Pickupper";
            return 0.0f;
        }
        // The query sees only the range's own layer, so colliders on other layers do not widen the
        // result.
        const int mask = 1 << pickupper->layer;
        const engine::Vector3 p = player->transform()->position();
        float in = 0.0f, out = 50.0f;
        // The range overlaps at in and not at out, and each step moves one of them to the middle:
        // 25 first, then 12.5 or 37.5. After 30 halvings of 50 the gap is below float precision at
        // these distances. A reach beyond 50 would read as 50.
        for (int i = 0; i < 30; ++i) {
            const float mid = 0.5f * (in + out);
            (engine::Physics2D::OverlapCircle({p.x + mid, p.y}, 0.001f, mask) ? in : out) = mid;
        }
        return in;
    }

    GameObject* Vision() const {
        for (GameObject* go : GameObject::FindGameObjectsWithTag("PlayerVision"))
            if (go->transform()->IsChildOf(player->transform())) return go;
        // The failure is recorded without ending the test, so callers must cope with the null that
        // follows.
        ADD_FAILURE() << "the player has no object tagged PlayerVision";
        return nullptr;
    }
    // The world size of the lights drawn around the player (its cut in the night mask).
    float LightSize() const {
        // Several lights may hang on the player; the largest decides, and 0 means that none was
        // found.
        float size = 0.0f;
        for (engine::SpriteRenderer* r : player->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->sortingLayerName == "Light") size = std::max(size, LongestAxis(r->gameObject()));
        return size;
    }
    int HeartsShown() const {
        // Without a HUD the result is -1, which cannot be mistaken for a count of hearts. The
        // count includes the soul hearts, so the MaxHP rule takes them off.
        HealthUI* ui = engine::FindObjectOfType<HealthUI>();
        return ui ? static_cast<int>(ui->hearts.size()) : -1;
    }

    PlayerController* player = nullptr;
};

// How each stat reaches the player: where a player sees it, and the rule it follows
// from its base. A card listing a stat without a row here fails until a row is added.
struct StatRule {
    // Every reading the player gets from this stat.
    std::function<std::vector<Reading>(const CardTruthTest&)> read;
    // The expected readings, from the readings before the take and the stat's modifier
    // before and after it.
    std::function<std::vector<float>(const CardTruthTest&, const std::vector<Reading>& before, const StatMod& was,
                                      const StatMod& now)>
        expect;
};

// Readings that scale with Modify(1) of the stat: pick-up reach, sight, size.
std::vector<float> Scaled(const std::vector<Reading>& before, const StatMod& was, const StatMod& now) {
    // The base is not known for these readings, so it is worked out by dividing by the old
    // modifier. A reading of 3 under a factor of 1.5 has a base of 2, and a new factor of 2
    // expects 4. The old modifier must not turn 1 into 0.
    std::vector<float> out;
    for (const Reading& r : before) out.push_back(r.value / was.Modify(1.0f) * now.Modify(1.0f));
    return out;
}

const std::map<StatType, StatRule>& Rules() {
    using T = CardTruthTest;
    using R = std::vector<Reading>;
    using F = std::vector<float>;
    // Built on the first call and shared by the tests. The lambdas capture nothing and get the
    // fixture as an argument, so no entry holds on to a finished test. Rates use ModifyInverse:
    // half again the fire rate turns 0.6 s between shots into 0.4 s.
    static const std::map<StatType, StatRule> rules = {
        {StatType::FireRate,
         {[](const T& t) { return R{{t.gun().shotCooldown(), "seconds between shots"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.ModifyInverse(t.gun().gunData->shotCooldown)}; }}},
        {StatType::ReloadRate,
         {[](const T& t) { return R{{t.gun().reloadDuration(), "seconds per reload"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.ModifyInverse(t.gun().gunData->reloadDuration)}; }}},
        {StatType::MaxAmmo,
         {[](const T& t) { return R{{static_cast<float>(t.player->ammo->max()), "rounds in a full magazine"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) {
              // Rounds are whole and at least one: 6 rounds raised by a quarter are 7.5, which
              // counts as 7.
              return F{std::max(1.0f, std::trunc(m.Modify(static_cast<float>(t.gun().gunData->maxAmmo))))};
          }}},
        {StatType::BulletDamage,
         {[](const T& t) { return R{{t.gun().GetProjectileRecipe().damage, "damage per bullet"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(t.gun().gunData->damage)}; }}},
        {StatType::Projectiles,
         {[](const T& t) { return R{{static_cast<float>(t.gun().numOfProjectiles()), "bullets per shot"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) {
              // Cut down the same way, so one bullet raised by half is 1.5 and stays a single
              // bullet.
              return F{std::max(1.0f, std::trunc(m.Modify(static_cast<float>(t.gun().gunData->numOfProjectiles))))};
          }}},
        {StatType::ProjectileSpeed,
         {[](const T& t) { return R{{t.gun().GetProjectileRecipe().projectileSpeed, "bullet speed"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(t.gun().gunData->projectileSpeed)}; }}},
        {StatType::ProjectileSize,
         {[](const T& t) { return R{{t.gun().GetProjectileRecipe().size, "bullet size"}}; },
          [](const T&, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(1.0f)}; }}},
        {StatType::Knockback,
         {[](const T& t) { return R{{t.gun().GetProjectileRecipe().knockback, "knockback"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(t.gun().gunData->knockback)}; }}},
        {StatType::Spread,
         {[](const T& t) { return R{{t.gun().spread(), "fan angle"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(t.gun().gunData->spread)}; }}},
        {StatType::Bounce,
         {[](const T& t) { return R{{static_cast<float>(t.gun().GetProjectileRecipe().bounce), "bounces"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) {
              // Bounces, like the pierces below, may be 0, so the lower bound is 0 here and not 1.
              return F{std::max(0.0f, std::trunc(m.Modify(static_cast<float>(t.gun().gunData->bounce))))};
          }}},
        {StatType::Piercing,
         {[](const T& t) { return R{{static_cast<float>(t.gun().GetProjectileRecipe().piercing), "pierces"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) {
              return F{std::max(0.0f, std::trunc(m.Modify(static_cast<float>(t.gun().gunData->piercing))))};
          }}},
        {StatType::MoveSpeed,
         {[](const T& t) { return R{{t.player->finalMoveSpeed(), "running speed"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(t.player->movementSpeed)}; }}},
        {StatType::WalkSpeed,
         {[](const T& t) {
              // The walk while shooting is set on entering the shooting state.
              t.player->ChangeState<Player::ShootingState>();
              // The factor is taken while the shooting state is active; the player then goes back
              // to idle so that later readings are not made while shooting. The expected value
              // starts at 0.35 and stops at 1, so raised by half it is 0.525.
              const float walk = t.player->moveSpeedMultiplier;
              t.player->ChangeState<Player::IdleState>();
              return R{{walk, "speed factor while shooting"}};
          },
          [](const T&, const R&, const StatMod&, const StatMod& m) { return F{std::min(1.0f, m.Modify(0.35f))}; }}},
        {StatType::MaxHP,
         {[](const T& t) {
              // The stat is read in two places, the health itself and the HUD, and both must
              // agree. Soul hearts are drawn on the HUD as well, so they are subtracted.
              return R{{static_cast<float>(t.health().maxHP()), "heart containers"},
                       {static_cast<float>(t.HeartsShown() - t.health().shp()), "hearts on the HUD"}};
          },
          [](const T& t, const R&, const StatMod&, const StatMod& m) {
              // Worked out from the base containers, rounded up and stopped at 20: a base of 5
              // raised by a tenth is 5.5 and gives 6.
              const float hearts = std::min(20.0f, std::ceil(m.Modify(static_cast<float>(t.health().baseMaxHP()))));
              return F{hearts, hearts};
          }}},
        {StatType::CharacterSize,
         {[](const T& t) { return R{{LongestAxis(t.player->playerSprite->gameObject()), "drawn size of the character"}}; },
          [](const T&, const R& before, const StatMod& was, const StatMod& now) { return Scaled(before, was, now); }}},
        {StatType::PickupRange,
         {[](const T& t) { return R{{t.PickupReach(), "reach of the pick-up range"}}; },
          [](const T&, const R& before, const StatMod& was, const StatMod& now) { return Scaled(before, was, now); }}},
        {StatType::VisionRange,
         {[](const T& t) {
              // Sight and light have to grow together. A missing vision object has already been
              // reported as a failure, so it reads as 0 here instead of being dereferenced.
              const GameObject* vision = t.Vision();
              return R{{vision ? LongestAxis(vision) : 0.0f, "scale of the player's vision"}, {t.LightSize(), "light around the player"}};
          },
          [](const T&, const R& before, const StatMod& was, const StatMod& now) { return Scaled(before, was, now); }}},
        {StatType::Dodge,
         {[](const T& t) { return R{{t.health().dodger.EffectiveChance(), "chance to dodge"}}; },
          [](const T& t, const R&, const StatMod&, const StatMod& m) {
              // The dodge stat holds the chance as the part above 1, so a bonus of 0.25 gives 1.25
              // - 1 = 0.25. The cap comes from the player's current stats, since a card may change
              // both.
              const float cap = t.stats()[StatType::DodgeCapMod].Modify(60.0f) / 100.0f;
              return F{std::clamp(m.Modify(1.0f) - 1.0f, 0.0f, cap)};
          }}},
        {StatType::DodgeCapMod,
         {[](const T& t) {
              // Read as the chance a certain dodge would be capped to.
              StatMod& dodge = t.stats()[StatType::Dodge];
              // A huge flat bonus pushes the chance past any cap, so the value that comes back is
              // the cap itself. The bonus is taken off again before returning, or the readings of
              // the dodge stat that follow would be wrong.
              dodge.AddFlatBonus(100);
              const float capped = t.health().dodger.EffectiveChance();
              dodge.AddFlatBonus(-100);
              return R{{capped, "dodge cap"}};
          },
          [](const T&, const R&, const StatMod&, const StatMod& m) { return F{m.Modify(60.0f) / 100.0f}; }}},
    };
    return rules;
}

// Takes a snapshot that later changes to the live modifier do not reach. Only the flat bonus, the
// multiplier bonus and the reduction are carried over.
StatMod CopyOf(const StatMod& m) {
    StatMod c;
    c.AddFlatBonus(m.FlatBonus());
    c.AddMultiplierBonus(m.MultiplierBonus());
    c.AddMultiplierReduction(m.MultiplierReduction());
    return c;
}

// Numbers a card's own data carries (its stat changes and effects), also as percentages.
// A template the card attaches carries its numbers too (the chance and damage of an
// on-hit burn live on the component it places), so those are read as well.
void CollectNumbers(const Json& j, std::set<long>& out, int templatesDeep = 0) {
    // Walking an object visits its values and not its keys, so a digit in a key name does not
    // count as a carried number.
    if (j.is_object() || j.is_array()) {
        for (const Json& v : j) CollectNumbers(v, out, templatesDeep);
    } else if (j.is_string() && templatesDeep < 2) {
        const std::string s = j.get<std::string>();
        // The length is tested before the subtraction, which would wrap around on a string shorter
        // than five characters.
        if (s.rfind("templates/", 0) == 0 && s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) {
            std::ifstream in(std::filesystem::path(KELVANE_CONTENT_DIR) / s);
            const Json placed = Json::parse(in, nullptr, false);
            // The depth grows by one for each file opened. The card's own templates are read at 1
            // and those they name at 2, where strings are no longer followed, so templates that
            // name each other cannot loop forever.
            if (!placed.is_discarded()) CollectNumbers(placed, out, templatesDeep + 1);
        }
    } else if (j.is_number()) {
        const double v = j.get<double>();
        // Numbers are kept as whole thousandths, so float noise does not break a match. 0.25 is
        // stored as 250 and, as a percentage, as 25000; a text saying 25 looks for 25000. The sign
        // is dropped because a text says 20% less, not -20.
        out.insert(std::lround(std::fabs(v) * 1000));
        out.insert(std::lround(std::fabs(v) * 100 * 1000));
    }
}

// Numbers the text states: digits, and the small number words.
std::vector<std::pair<std::string, double>> NumbersStated(const std::string& text) {
    // The word one is not in the table, so a text using it states no number.
    static const std::map<std::string, double> words = {{"two", 2}, {"three", 3}, {"four", 4}, {"five", 5},
                                                        {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9},
                                                        {"ten", 10}};
    std::vector<std::pair<std::string, double>> out;
    // A token is a number with optional decimals or a whole run of letters. Words are looked up
    // whole, so the ten inside often is not found, and a sign or a percent sign is left out.
    static const std::regex token(R"(\d+(?:\.\d+)?|[A-Za-z]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
        std::string s = it->str();
        if (std::isdigit(static_cast<unsigned char>(s[0]))) {
            out.emplace_back(s, std::stod(s));
            continue;
        }
        // Lower case lets a number word at the start of a sentence be found too.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (auto w = words.find(s); w != words.end()) out.emplace_back(s, w->second);
    }
    return out;
}

// The readings and modifiers of the stats a list of changes touches, before they apply.
struct StatsBefore {
    // Both maps are filled together and share their keys, so a stat with readings also has its old
    // modifier.
    std::map<StatType, std::vector<Reading>> readings;
    std::map<StatType, StatMod> mods;
};

// Has to run before the changes apply, since the live modifiers keep no trace of their earlier
// state.
StatsBefore ReadStats(const CardTruthTest& t, const std::vector<StatChange>& changes) {
    StatsBefore b;
    for (const StatChange& c : changes) {
        auto rule = Rules().find(c.type);
        if (rule == Rules().end()) {
            // A stat without a rule fails the test but does not stop it, so the card's other stats
            // are still checked.
            ADD_FAILURE() << "no reading of stat " << static_cast<int>(c.type) << " is known: add where the player sees it to the table";
            continue;
        }
        // A card may list one stat several times; it is read once, and the changes are added up
        // later in ExpectStatsFollow.
        if (!b.readings.count(c.type)) {
            b.readings[c.type] = rule->second.read(t);
            b.mods.emplace(c.type, CopyOf(t.stats()[c.type]));
        }
    }
    return b;
}

// Each touched stat reads as its rule says, given the modifier before and the changes.
void ExpectStatsFollow(const CardTruthTest& t, const StatsBefore& b, const std::vector<StatChange>& changes) {
    // The expected modifiers are built in a holder of their own, apart from the player: first the
    // state before, then the changes through the same Apply the game uses. The player's stats are
    // only read here, so a change that never reached them shows as a difference.
    StatsHolder* expected = GameObject::Create("expected stats")->AddComponent<StatsHolder>();
    for (const auto& [type, mod] : b.mods) {
        StatMod& slot = (*expected)[type];
        slot.AddFlatBonus(mod.FlatBonus());
        slot.AddMultiplierBonus(mod.MultiplierBonus());
        slot.AddMultiplierReduction(mod.MultiplierReduction());
    }
    // With an empty list the expected state is the one before. The checks of timed buffs use this
    // to see that nothing stays behind.
    for (const StatChange& c : changes) c.Apply(*expected);
    for (const auto& [type, readingsBefore] : b.readings) {
        const StatRule& rule = Rules().at(type);
        const std::vector<Reading> now = rule.read(t);
        const std::vector<float> want = rule.expect(t, readingsBefore, b.mods.at(type), (*expected)[type]);
        // Readings and expectations are paired by position, so their number has to match before
        // the loop.
        ASSERT_EQ(now.size(), want.size());
        // The tolerance is a thousandth of the expected value, and at least 0.001 for values below
        // 1.
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i].value, want[i], 1e-3f * std::max(1.0f, std::fabs(want[i])))
                << now[i].what << " (was " << readingsBefore[i].value << ")";
    }
}

// What an attached buff gives the player, checked in play: a damage buff on a hit against
// a target it holds for (and none against one it does not), the dodge buff on the dodge
// chance. A buff kind without a check here fails until one is added.
void ExpectBuffWorks(CardTruthTest& t, const Buffs::Buff* buff) {
    using namespace Buffs;
    if (auto* d = dynamic_cast<const DamageBuff*>(buff)) {
        GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json");
        ASSERT_NE(tpl, nullptr);
        const engine::Vector3 p = t.player->transform()->position();
        auto spawn = [&](float dy) {
            // Both targets stand 40 units to the side and get a speed of 0 below, so neither walks
            // into the player during the check.
            GameObject* e = engine::Instantiate(tpl, engine::Vector3{p.x + 40, p.y + dy, 0}, 0.0f);
            e->GetComponent<AIComponent>()->maxMoveSpeed = 0;
            // The large pool of health keeps the targets alive, so the health lost equals the
            // damage dealt. The maximum is raised first so that the health has room for the value.
            e->GetComponent<Health>()->SetMaxHP(100000);
            e->GetComponent<Health>()->HP = 100000;
            return e;
        };
        GameObject* meets = spawn(40);
        GameObject* fails = spawn(44);
        // The curse or the freeze goes on one target only; the other stays plain to show that the
        // condition matters.
        if (dynamic_cast<const AgainstCursedConditional*>(d->conditional.get())) CurseSystem::Instance->Curse(meets);
        if (dynamic_cast<const AgainstFrozenConditional*>(d->conditional.get())) FreezeSystem::SharedInstance->Freeze(meets);
        // A buff for all damage types can be tried with any type, and Bullet is used; otherwise
        // the hit must have the buff's own type.
        const DamageType type = d->modAllDamageType ? DamageType::Bullet : d->damageType;
        ValueModifierList mods;
        mods.push_back(d->modifier->GetMod());
        // The expected hit is 100 folded through the buff's own modifier, with any fraction
        // dropped, since health is counted in whole points.
        const int want = static_cast<int>(std::floor(FloatExtensions::Fold(100.0f, mods)));
        meets->GetComponent<Health>()->TakeDamage(type, 100, 1.0f);
        EXPECT_EQ(100000 - meets->GetComponent<Health>()->HP, want) << "a hit of 100 on a target the buff holds for";
        // Without this line a modifier that leaves 100 unchanged would pass the comparison above.
        EXPECT_NE(want, 100) << "the buff changes the hit";
        // A buff without a condition holds for any target, so there is no plain hit to compare.
        if (d->conditional) {
            fails->GetComponent<Health>()->TakeDamage(type, 100, 1.0f);
            EXPECT_EQ(100000 - fails->GetComponent<Health>()->HP, 100) << "a target it does not hold for takes the plain hit";
        }
        GameObject::Destroy(meets);
        GameObject::Destroy(fails);
    } else if (dynamic_cast<const ModDodgeByMoveSpeedBuff*>(buff)) {
        StatMod& dodge = t.stats()[StatType::Dodge];
        // The buff scales the dodge chance, and a chance of 0 would hide that, so a tenth is lent
        // for the check and taken back at the end. With a speed factor of 1.2 the chance should
        // read 0.12.
        dodge.AddMultiplierBonus(0.1f);
        const float speed = t.stats()[StatType::MoveSpeed].Modify(1.0f);
        EXPECT_GT(speed, 1.0f) << "the card's own speed shows in the dodge";
        EXPECT_NEAR(t.health().dodger.EffectiveChance(), 0.1f * speed, 1e-5f) << "the dodge chance grows with the speed";
        dodge.AddMultiplierBonus(-0.1f);
    } else {
        ADD_FAILURE() << "no check for what this buff gives: add it here";
    }
}

// Every stat the table knows, raised by half: what reads it on the player follows.
TEST_F(CardTruthTest, EveryStatReachesWhereThePlayerSeesIt) {
    for (const auto& [type, rule] : Rules()) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::vector<StatChange> change = {StatChange{type, false, 0, 0.5f}};
        // The changes are not undone between passes, so stats raised earlier stay raised. Each
        // pass therefore takes its own readings just before its change.
        const StatsBefore b = ReadStats(*this, change);
        change[0].Apply(stats());
        // Some readings, such as sizes on scene objects, may follow the stat a frame later.
        Step(3);
        ExpectStatsFollow(*this, b, change);
    }
}

TEST_P(CardTruthTest, WhatTheCardSaysIsWhatThePlayerGets) {
    const std::string path = GetParam();
    Powerup* card = engine::AssetDatabase::Load<Powerup>(path);
    ASSERT_NE(card, nullptr) << path;
    PlayerPerks* perks = player->playerPerks.get();
    ASSERT_NE(perks, nullptr);
    // A character's own card is read with that character's passive on the player, as
    // only its runs offer it.
    for (const std::string& owner : OwnersOf(path)) {
        const CharacterData* c = engine::AssetDatabase::Load<CharacterData>(owner);
        ASSERT_NE(c, nullptr) << owner;
        // The passive goes under the player's root, where the searches below look for it. A
        // character may have none.
        if (c->passivePrefab) engine::Instantiate(c->passivePrefab.get(), player->transform()->root());
    }
    // The passives run their first frames before anything is read, so their own effects belong to
    // the state before the card.
    Step(2);
    // Stays null when no owner's passive brings it, as do the spray and the shield below. The
    // branches that need one of them assert it first.
    const Player::DasherSpecial* deer = player->gameObject()->GetComponentInChildren<Player::DasherSpecial>(true);
    const int32_t deerProjectilesBefore = deer ? deer->projectiles : 0;
    const Player::DumpAmmoPassive* spray = player->gameObject()->GetComponentInChildren<Player::DumpAmmoPassive>(true);
    const float sprayGapBefore = spray ? spray->shotCDMultiplier : 0.0f;
    const Player::PreventDamage* shield = player->gameObject()->GetComponentInChildren<Player::PreventDamage>(true);
    const StatMod shieldRateBefore = shield ? CopyOf(shield->cooldownRate) : StatMod{};

    // Before: the listed stats, and what instant effects touch.
    const StatsBefore before = ReadStats(*this, card->statChanges);
    const int32_t maxSHPBefore = health().maxSHP;
    const float xpGainBefore = player->GetComponentInChildren<Player::PlayerXP>(true)->xpMultiplier.Modify(1.0f);
    const int32_t projectilesBefore = gun().numOfProjectiles();
    // What the element tuning cards touch, and how much hangs under the player.
    BurnSystem* burns = BurnSystem::SharedInstance.get();
    FreezeSystem* freezes = FreezeSystem::SharedInstance.get();
    CurseSystem* curses = CurseSystem::Instance.get();
    ThunderGenerator* thunder = ThunderGenerator::SharedInstance.get();
    ASSERT_TRUE(burns && freezes && curses && thunder) << "the battle places every element system";
    // The modifier is copied, not its current result, because the card adds a bonus to it. The
    // expected value is then built by adding the same bonus to the copy.
    const StatMod burnDurationBefore = CopyOf(burns->burnDurationMultiplier);
    const StatMod freezeDurationBefore = CopyOf(freezes->durationMod);
    const float curseMultiplierBefore = curses->curseDamageMultiplier;
    const float thunderSizeBefore = thunder->sizeMultiplier;
    // Each object has one transform, so this counts the objects under the player.
    const size_t carriedBefore = player->gameObject()->GetComponentsInChildren<engine::Transform>(true).size();

    // The take, as the level-up menu makes it.
    perks->Equip(card);
    // Three frames let the attached objects start and the stats reach the scene.
    Step(3);

    // Each stat change it lists.
    ExpectStatsFollow(*this, before, card->statChanges);

    // Each effect it lists is equipped: subscribed to its trigger, and an instant one done.
    ASSERT_FALSE(perks->equippedPerks().empty());
    // The card just taken is the last in the list. Its effects are checked on the equipped copy,
    // not on the loaded card, because that is where the subscription is kept.
    Powerup* taken = perks->equippedPerks().back().get();
    ASSERT_TRUE(taken->IsSame(card));
    ASSERT_EQ(taken->effects.size(), card->effects.size());
    for (const PerkSystem::PerkEffect& e : taken->effects) {
        ASSERT_TRUE(e.trigger && e.action);
        EXPECT_TRUE(e._subscribed);
        EXPECT_GE(e.trigger->Triggered.GetListenerCount(), 1) << "the effect listens to its trigger";
        // Only an instant action has already happened at this point. For other triggers the
        // subscription is all that can be seen here.
        if (!dynamic_cast<const PerkSystem::Triggers::InstantTrigger*>(e.trigger.get())) continue;
        if (auto* a = dynamic_cast<const PerkSystem::Actions::IncreaseSoulHeartMaxAction*>(e.action.get())) {
            EXPECT_EQ(health().maxSHP, maxSHPBefore + a->shpIncrease);
            // Asking for far more than allowed shows the real limit, the smaller of the raised
            // maxSHP and the room left under 20.
            health().SetSHP(99);
            EXPECT_EQ(health().shp(), std::min(maxSHPBefore + a->shpIncrease, 20 - health().maxHP())) << "soul hearts held";
        } else if (auto* x = dynamic_cast<const PerkSystem::Actions::AddToXPMultiplierAction*>(e.action.get())) {
            Player::PlayerXP* xp = player->GetComponentInChildren<Player::PlayerXP>(true);
            const float got = xp->xp;
            xp->GainXP(1.0f);
            // The multiplier starts from what the player had before, so a gem of 1 gives that plus
            // the card's share.
            EXPECT_NEAR(xp->xp - got, xpGainBefore + x->xpMultiplier, 1e-4f) << "experience from a gem of 1";
        } else if (dynamic_cast<const PerkSystem::Actions::DoubleBaseNumProjectilesAction*>(e.action.get())) {
            // The gun's base count is added once more, not the current total doubled: a base of 2
            // with one extra bullet goes from 3 to 5.
            EXPECT_EQ(gun().numOfProjectiles(), projectilesBefore + gun().gunData->numOfProjectiles);
        } else if (auto* b = dynamic_cast<const PerkSystem::Actions::ModBurnDurationAction*>(e.action.get())) {
            StatMod want = CopyOf(burnDurationBefore);
            want.AddMultiplierBonus(b->burnDurationMulti);
            EXPECT_FLOAT_EQ(burns->burnDurationMultiplier.Modify(burns->baseBurnDuration), want.Modify(burns->baseBurnDuration))
                << "burns last longer by the card's share";
        } else if (auto* f = dynamic_cast<const PerkSystem::Actions::ModFreezeDurationAction*>(e.action.get())) {
            StatMod want = CopyOf(freezeDurationBefore);
            want.AddMultiplierBonus(f->freezeDurationMutli);
            EXPECT_FLOAT_EQ(freezes->durationMod.Modify(freezes->freezeDuration), want.Modify(freezes->freezeDuration))
                << "freezes last longer by the card's share";
        } else if (auto* c = dynamic_cast<const PerkSystem::Actions::ModCurseDamageAction*>(e.action.get())) {
            // This multiplier is a plain float, as is the thunder size, so the card's share is
            // simply added. The two durations above are modifiers and are compared through the
            // result on their base.
            EXPECT_FLOAT_EQ(curses->curseDamageMultiplier, curseMultiplierBefore + c->damageMultiMod);
        } else if (auto* th = dynamic_cast<const PerkSystem::Actions::ModThunderAreaAction*>(e.action.get())) {
            EXPECT_FLOAT_EQ(thunder->sizeMultiplier, thunderSizeBefore + th->thunderAOEMod);
        } else if (auto* at = dynamic_cast<const PerkSystem::Actions::AttachPrefabToPlayerAction*>(e.action.get())) {
            ASSERT_TRUE(at->prefab) << "the card names what it attaches";
            const size_t perCopy = at->prefab->GetComponentsInChildren<engine::Transform>(true).size();
            // At least this many, not exactly: the card's other effects may add objects too.
            EXPECT_GE(player->gameObject()->GetComponentsInChildren<engine::Transform>(true).size(),
                      carriedBefore + perCopy * static_cast<size_t>(at->amountToAttach))
                << "the player carries what the card attaches";
            // A shield the card attaches is up and turns the next blow aside.
            if (at->prefab->GetComponentInChildren<Player::PreventDamage>(true)) {
                // A shield brought by the character's passive was found before the take and makes
                // it two.
                EXPECT_EQ(player->gameObject()->GetComponentsInChildren<Player::PreventDamage>().size(), shield ? 2u : 1u);
                engine::GameObject* biter = engine::GameObject::Create("Biter");
                biter->tag = "Enemy";
                const int32_t hp = health().hp();
                health().Contact(biter);
                EXPECT_EQ(health().hp(), hp) << "the card's shield takes the blow";
            }
            // A speed burst the attached template starts on each reload lasts its time.
            for (auto* burst : player->gameObject()->GetComponentsInChildren<Buffs::TemporaryRefreshingBuff>(true)) {
                // The burst found on the player may not come from this card; the loop ends if the
                // attached template holds none.
                if (!at->prefab->GetComponentInChildren<Buffs::TemporaryRefreshingBuff>(true)) break;
                // Read before the reload, because the reload is what starts the burst.
                const StatsBefore calm = ReadStats(*this, burst->statChanges);
                player->ammo->Reload();
                Step(1);
                ExpectStatsFollow(*this, calm, burst->statChanges);
                // The duration is turned into frames with five to spare, so 1 s becomes 55. The
                // empty list below then asks for the calm readings again.
                Step(static_cast<int>(static_cast<float>(burst->duration) / 0.02f) + 5);
                ExpectStatsFollow(*this, calm, {});
            }
        } else if (dynamic_cast<const PerkSystem::Actions::DasherSpecialProjectileAction*>(e.action.get())) {
            ASSERT_NE(deer, nullptr) << "the card's character brings the deer form";
            EXPECT_EQ(deer->projectiles, deerProjectilesBefore + 1) << "one more wisp per volley";
        } else if (auto* d = dynamic_cast<const PerkSystem::Actions::DevuSpecialCDR*>(e.action.get())) {
            ASSERT_NE(spray, nullptr) << "the card's character brings the spray";
            // The gap is divided, not reduced by a share: with a value of 0.25, a gap of 0.5
            // becomes 0.5 / 1.25 = 0.4.
            EXPECT_FLOAT_EQ(spray->shotCDMultiplier, sprayGapBefore / (1.0f + d->shotCDR)) << "the spray fires faster";
        } else if (auto* h = dynamic_cast<const PerkSystem::Actions::HolyShieldCDRAction*>(e.action.get())) {
            ASSERT_NE(shield, nullptr) << "the card's character brings the holy shield";
            StatMod want = CopyOf(shieldRateBefore);
            want.AddMultiplierBonus(h->additionalCDR);
            EXPECT_FLOAT_EQ(shield->finalCooldown(), want.ModifyInverse(shield->cooldownTime)) << "the shield recharges sooner";
            // The comparison above would also hold for a card that adds nothing, so the cooldown
            // must really be shorter than its base.
            EXPECT_LT(shield->finalCooldown(), shield->cooldownTime);
        } else if (auto* pb = dynamic_cast<const PerkSystem::Actions::ApplyPlayerBuffAction*>(e.action.get())) {
            auto* buffs = player->playerBuffs ? player->playerBuffs->GetComponent<Buffs::PlayerBuffs>() : nullptr;
            ASSERT_NE(buffs, nullptr);
            // Compared by pointer: the very buff held by the equipped effect has to be in the
            // player's list, not one like it.
            EXPECT_NE(std::find(buffs->buffs.begin(), buffs->buffs.end(), pb->buff.get()), buffs->buffs.end())
                << "the card's buff is on the player";
            ExpectBuffWorks(*this, pb->buff.get());
        } else {
            // An instant action without a branch of its own fails, so a new kind of card cannot
            // pass unchecked.
            ADD_FAILURE() << "no check for what this instant action gives: add it here";
        }
    }

    // A buff taken for a while when the player is hurt: its changes hold for its time.
    for (const PerkSystem::PerkEffect& e : taken->effects) {
        // These effects were only seen as subscribed above; here the trigger is set off to see
        // them work.
        if (!dynamic_cast<const PerkSystem::Triggers::OnPlayerHurtTrigger*>(e.trigger.get())) continue;
        auto* pb = dynamic_cast<const PerkSystem::Actions::ApplyPlayerBuffAction*>(e.action.get());
        auto* timed = pb ? dynamic_cast<const Buffs::TemporaryStatBuff*>(pb->buff.get()) : nullptr;
        if (!timed) continue;
        const StatsBefore calm = ReadStats(*this, timed->statChanges);
        // SetUp made the player invincible to contacts, but TakeDamage does not look at that, so
        // this hit lands and raises the hurt event.
        health().TakeDamage(1);
        Step(1);
        ExpectStatsFollow(*this, calm, timed->statChanges);
        // Five frames past the buff's time, after which the readings must be those from before the
        // hit.
        Step(static_cast<int>(timed->duration / 0.02f) + 5);
        ExpectStatsFollow(*this, calm, {});
    }

    // Every number the text states is one the card carries.
    std::ifstream in(std::filesystem::path(KELVANE_CONTENT_DIR) / path);
    // The file is read again as plain JSON because the numbers are searched for as written,
    // whatever type holds them.
    const Json raw = Json::parse(in, nullptr, false);
    std::set<long> carried;
    // Only these parts count as evidence. A number found elsewhere in the file does not back up
    // the text.
    for (const char* key : {"statChanges", "effects", "stackedEffects"})
        if (raw.contains(key)) CollectNumbers(raw[key], carried);
    const std::string text = LocalizationSystem::GetLocalizedValue(card->desStrID.key);
    // A text without numbers passes. A number that is stated has to match in thousandths, either
    // as it stands or as a percentage of a carried value.
    for (const auto& [said, value] : NumbersStated(text))
        EXPECT_TRUE(carried.count(std::lround(value * 1000))) << "\"" << said << "\" in \"" << text << "\" is not in the card's data";
}

// Makes one test per card, named by CardName, so a failure names its card and a single card can be
// run by filter.
INSTANTIATE_TEST_SUITE_P(EveryPool, CardTruthTest, ::testing::ValuesIn(CardsOfEveryPool()), CardName);

}  // namespace
}  // namespace kelvane::PowerupSystem::testing
