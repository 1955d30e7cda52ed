// What each shipped rune says against what its template does: the numbers in its
// English description come from the tuning the effect reads, and every language has
// a name and a description.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/RuneData.h"
#include "meta/runes/CounterRunes.h"
#include "meta/runes/FieldRunes.h"
#include "meta/runes/SaveRunes.h"
#include "meta/runes/StatRunes.h"
#include "testkit/game/GameTest.h"

namespace kelvane::testing {
namespace {

using namespace RuneSystem;

// The first test has one table row per rune, pairing its key with a closure that builds text
// fragments from the fields of that rune's effect, then searches the English description for each
// fragment. The second walks every language up to the enum's last one used here and requires
// non-empty text for each key. Both reach the runes through the asset database and write the
// static LocalizationSystem::language before reading text, because the name and description calls
// take no language argument. No battle is started and no rune is applied: only tuning fields and
// strings are compared.
class RuneTextTest : public testkit::GameTest {
public:
    RuneTextTest() : GameTest(Options{.seed = {}, .devices = {}, .settings = true}) {}
};

// Rounds to two decimals and lets the default stream drop trailing zeros, so 0.30 gives "0.3" and
// 2.0 gives "2". The descriptions have to write their numbers in this same short form to match.
std::string Num(float v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}
// Takes a fraction, so 0.06 becomes "6%". The rounding in Num absorbs the float error left by the
// multiplication.
std::string Pct(float v) { return Num(v * 100) + "%"; }
// "+" in front, built by appending: prepending to a temporary trips a false overlap
// warning of the optimiser.
std::string Plus(const std::string& s) {
    std::string out = "+";
    out += s;
    return out;
}
// Gives null when the rune does not load, has no prefab, or its prefab lacks a T. The rows
// dereference the result at once, so each must name the effect type its template really carries.
template <class T>
T* EffectOf(const std::string& key) {
    const RuneData* r = engine::AssetDatabase::Load<RuneData>("data/runes/" + key + ".json");
    return r && r->runePrefab ? r->runePrefab->GetComponent<T>() : nullptr;
}

TEST_F(RuneTextTest, EveryRunesDescriptionStatesItsTuning) {
    struct Row {
        const char* key;
        // A function instead of a ready list, so the effect is read only when the loop reaches the
        // row, after the rune and its prefab have been checked.
        std::function<std::vector<std::string>()> numbers;
    };
    // Builds the closure shared by the plain stat runes. It captures only the pointer to the key,
    // which is fine for the string literals passed below because they live as long as the program.
    auto stat = [](const char* key) {
        return [key] {
            std::vector<std::string> out;
            // A flat change is stated as a whole number, such as "+1", and a multiplier as a
            // percentage: 0.06 becomes "+6%".
            for (const StatChange& c : EffectOf<StatRune>(key)->statChanges)
                out.push_back(c.isFlatMod ? Plus(std::to_string(c.flatValue)) : Plus(Pct(c.value)));
            return out;
        };
    };
    const std::vector<Row> rows = {
        {"keen_edge", stat("keen_edge")},
        {"quick_hands", stat("quick_hands")},
        {"full_quiver", stat("full_quiver")},
        {"stout_heart", stat("stout_heart")},
        {"fleet_foot", stat("fleet_foot")},
        {"wide_reach", stat("wide_reach")},
        {"desperation", [] {
             std::vector<std::string> out;
             for (const StatChange& c : EffectOf<HPThresholdStatRune>("desperation")->statChanges) out.push_back(Plus(Pct(c.value)));
             return out;
         }},
        {"cadence", [] {
             auto* r = EffectOf<CadenceRune>("cadence");
             // The suffix is fixed, so 5 shots are looked for as "5th"; a count such as 3 would
             // need another ending here.
             return std::vector<std::string>{std::to_string(r->shotsPerBuff) + "th", Plus(Pct(r->bonusStatsPerLevel))};
         }},
        {"cinder_touch", [] { return std::vector<std::string>{Pct(EffectOf<BurnFreezeOnHitRune>("cinder_touch")->chancePerLevel)}; }},
        {"empty_chamber", [] { return std::vector<std::string>{Pct(EffectOf<ActivateGameObjOnLastAmmoRune>("empty_chamber")->percentBulletDamagePerLevel)}; }},
        {"elemental_fury", [] {
             auto* r = EffectOf<ElementalBarrageRune>("elemental_fury");
             // The trailing space ends the number, so "25 " is not found in "250 ". The bonus is
             // looked for at twice bonusStatMulti: a field of 0.15 must read "+30%".
             return std::vector<std::string>{std::to_string(r->inflictsToActivate) + " ", Plus(Pct(2 * r->bonusStatMulti)),
                                             Num(r->secondsPerLevel) + " second", Num(r->cooldown) + " seconds"};
         }},
        {"frost_aegis", [] {
             auto* r = EffectOf<ElementalShieldRune>("frost_aegis");
             // The unit follows the wording of each text: a fraction such as 0.6 takes "seconds",
             // while the rows looking for "second" accept the singular and the plural, since the
             // search is for a substring.
             return std::vector<std::string>{std::to_string(r->inflictsToActivate) + " ", Num(r->secondsPerLevel) + " seconds",
                                             Num(r->cooldown) + " seconds"};
         }},
        {"contagion", [] { return std::vector<std::string>{Pct(EffectOf<SpreadStatusRune>("contagion")->spreadChancePerLevel)}; }},
        {"phantom_rounds", [] {
             auto* r = EffectOf<EtherealRune>("phantom_rounds");
             return std::vector<std::string>{std::to_string(r->killsToActivate) + " kills", Num(r->durationPerLevel) + " second"};
         }},
        {"fledgling", [] {
             auto* r = EffectOf<GrowthRune>("fledgling");
             return std::vector<std::string>{Plus(Pct(r->xpMultiplierPerLevel)), std::to_string(r->levelPerHPDrop) + " levels"};
         }},
        {"smoulder", [] {
             auto* r = EffectOf<SpawnerRune>("smoulder");
             return std::vector<std::string>{Num(r->baseCooldown) + " seconds", Num(r->cooldownReductionPerLevel) + " seconds"};
         }},
        {"momentum", [] {
             auto* r = EffectOf<MomentumRune>("momentum");
             return std::vector<std::string>{Plus(Pct(r->moveSpeedBoostPerLevel)), Num(r->duration) + " seconds"};
         }},
        {"soul_vessel", [] { return std::vector<std::string>{std::to_string(EffectOf<SoulAttunedRune>("soul_vessel")->shpMaxPerLevel) + " more"}; }},
        {"last_stand", [] { return std::vector<std::string>{Num(EffectOf<LastStandRune>("last_stand")->invulnDurationPerLevel) + " second"}; }},
        {"second_wind", [] { return std::vector<std::string>{"heal " + std::to_string(EffectOf<SecondWindRune>("second_wind")->amountHealed), "same at every level"}; }},
        {"harvest", [] {
             // With a base of 60 and a reduction of 6, the fragments are "60 enemy" and "6 kills";
             // the word after each number ties it to its own part of the sentence.
             auto* r = EffectOf<DropHPOnKillRune>("harvest");
             return std::vector<std::string>{std::to_string(r->baseKillThreshold) + " enemy", std::to_string(r->thresholdReductionPerLevel) + " kills"};
         }},
        {"hunters_sight", [] { return std::vector<std::string>{Plus(Pct(EffectOf<AttachDamageBoostToVisionRune>("hunters_sight")->damageBoostPerLevel))}; }},
        {"blessing", [] { return std::vector<std::string>{Num(EffectOf<BlessingRune>("blessing")->cdrPerLevel) + " seconds"}; }},
        {"hearth", [] { return std::vector<std::string>{std::to_string(EffectOf<AttachObjectRune>("hearth")->amountPerLevel) + " brazier per level"}; }},
        {"warding_stone", [] {
             auto* r = EffectOf<ProjectileShieldRune>("warding_stone");
             return std::vector<std::string>{Num(r->baseCD) + " seconds", Num(r->cdrPerLevel) + " seconds"};
         }},
    };
    // Must come before any description is read, as the fragments contain English words.
    LocalizationSystem::language = Language::English;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const RuneData* rune = engine::AssetDatabase::Load<RuneData>(std::string("data/runes/") + row.key + ".json");
        // These two checks end the whole test on failure, which keeps row.numbers() from running
        // on a rune without a template.
        ASSERT_NE(rune, nullptr);
        ASSERT_NE(rune->runePrefab.get(), nullptr);
        const std::string text = rune->description();
        // Fragments are searched for independently, in any order, and a miss does not stop the
        // others. A number newly added to a description is compared only once its row produces it.
        for (const std::string& n : row.numbers()) EXPECT_NE(text.find(n), std::string::npos) << "'" << n << "' not in: " << text;
    }
}

TEST_F(RuneTextTest, EveryRuneHasANameAndADescriptionInEveryLanguage) {
    // Kept by hand apart from the rows of the first test, so a new rune has to be entered in both
    // lists.
    const std::vector<std::string> keys = {"keen_edge", "quick_hands", "full_quiver", "cadence", "cinder_touch", "empty_chamber",
                                           "elemental_fury", "contagion", "phantom_rounds", "fledgling", "smoulder",
                                           "stout_heart", "fleet_foot", "wide_reach", "momentum", "soul_vessel", "desperation",
                                           "last_stand", "second_wind", "frost_aegis", "harvest", "warding_stone",
                                           "hunters_sight", "blessing", "hearth"};
    // Relies on the enum running without gaps from 0 to Hungarian; a language placed after it is
    // covered only when this bound moves.
    for (int lang = 0; lang <= static_cast<int>(Language::Hungarian); ++lang) {
        LocalizationSystem::language = static_cast<Language>(lang);
        for (const std::string& key : keys) {
            const RuneData* rune = engine::AssetDatabase::Load<RuneData>("data/runes/" + key + ".json");
            ASSERT_NE(rune, nullptr) << key;
            // Used only in the failure messages, to show which language column lacks the text.
            const char* column = LocalizationSystem::ColumnId(LocalizationSystem::language);
            // Expectations instead of assertions, so one run reports every empty name and
            // description across all languages.
            EXPECT_FALSE(rune->nameString().empty()) << key << " in " << column;
            EXPECT_FALSE(rune->description().empty()) << key << " in " << column;
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
