/*
 * Converts the save record to and from JSON. Writing fills an ordered object, so the keys come out
 * in the order they are added. Reading parses without exceptions, then runs one typed check per
 * known key through Reader, which fills a fresh record and stops at the first failure. A record is
 * returned only when each of those checks passes, so a half-read one never reaches the caller.
 */
#include "meta/SaveData.h"

#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

using OJson = nlohmann::ordered_json;

// Gives an empty array for an absent list, so after a save and a load that list is present but
// empty.
OJson IntArray(const std::optional<std::vector<int32_t>>& v) {
    OJson a = OJson::array();
    if (v)
        for (int32_t x : *v) a.push_back(x);
    return a;
}

// Typed access to one JSON object. Each reader returns true and leaves its target untouched when
// the key is missing, and returns false with a message when the value has the wrong kind. A null
// value counts as the wrong kind, not as missing. It refers to the JSON without owning it, so the
// document must outlive it.
struct Reader {
    const nlohmann::json& j;
    std::string error;

    const nlohmann::json* Find(const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    bool Fail(const std::string& key, const char* expected) {
        // Keeps the first message and returns false, so callers can report and leave in one
        // statement.
        if (error.empty()) error = "\"" + key + "\" should be " + expected;
        return false;
    }
    static bool IsInt32(const nlohmann::json& v) {
        // A number written with a fraction, such as 1.0, is stored as floating point and refused
        // here.
        if (!v.is_number_integer()) return false;
        auto x = v.get<int64_t>();
        return x >= INT32_MIN && x <= INT32_MAX;
    }
    bool Int(const char* key, int32_t& out) {
        const auto* v = Find(key);
        if (!v) return true;
        if (!IsInt32(*v)) return Fail(key, "a 32-bit integer");
        out = static_cast<int32_t>(v->get<int64_t>());
        return true;
    }
    bool Bool(const char* key, bool& out) {
        const auto* v = Find(key);
        if (!v) return true;
        if (!v->is_boolean()) return Fail(key, "true or false");
        out = v->get<bool>();
        return true;
    }
    bool Ints(const nlohmann::json& v, const std::string& key, std::vector<int32_t>& out) {
        if (!v.is_array()) return Fail(key, "a list of integers");
        out.clear();
        out.reserve(v.size());
        for (const auto& x : v) {
            if (!IsInt32(x)) return Fail(key, "a list of integers");
            out.push_back(static_cast<int32_t>(x.get<int64_t>()));
        }
        return true;
    }
    bool IntArray(const char* key, std::optional<std::vector<int32_t>>& out) {
        const auto* v = Find(key);
        if (!v) return true;
        // Filled separately so that a bad element halfway through leaves the target as it was.
        std::vector<int32_t> tmp;
        if (!Ints(*v, key, tmp)) return false;
        out = std::move(tmp);
        return true;
    }
    bool Unlocks(const char* key, std::optional<UnlockData>& out) {
        const auto* v = Find(key);
        if (!v) return true;
        if (!v->is_object()) return Fail(key, "an object with \"unlocks\"");
        UnlockData d;
        // An object without the inner list is accepted and gives a present but empty record.
        if (auto it = v->find("unlocks"); it != v->end()) {
            if (!it->is_array()) return Fail(std::string(key) + ".unlocks", "a list of true/false");
            for (const auto& x : *it) {
                if (!x.is_boolean()) return Fail(std::string(key) + ".unlocks", "a list of true/false");
                d.unlocks.push_back(x.get<bool>());
            }
        }
        out = std::move(d);
        return true;
    }
    bool Tiers(const char* key, std::optional<TieredUnlockData>& out) {
        const auto* v = Find(key);
        if (!v) return true;
        if (!v->is_object()) return Fail(key, "an object with \"unlocks\"");
        TieredUnlockData d;
        if (auto it = v->find("unlocks"); it != v->end())
            if (!Ints(*it, std::string(key) + ".unlocks", d.unlocks)) return false;
        out = std::move(d);
        return true;
    }
};

}  // namespace

std::string SaveData::ToJson() const {
    OJson j;
    j["points"] = points;
    OJson chars = OJson::array(), guns = OJson::array();
    if (characterUnlocks)
        for (bool b : characterUnlocks->unlocks) chars.push_back(b);
    if (gunUnlocks)
        for (bool b : gunUnlocks->unlocks) guns.push_back(b);
    // The nested braces make an object with one key, such as {"unlocks":[true,false]}, the shape
    // that the Unlocks reader expects.
    j["characterUnlocks"] = OJson{{"unlocks", chars}};
    j["gunUnlocks"] = OJson{{"unlocks", guns}};
    j["runeUnlocks"] = OJson{{"unlocks", IntArray(runeUnlocks ? std::optional(runeUnlocks->unlocks) : std::nullopt)}};
    j["swordRuneSelections"] = IntArray(swordRuneSelections);
    j["shieldRuneSelections"] = IntArray(shieldRuneSelections);
    j["difficultyUnlocked"] = difficultyUnlocked;
    j["characterHighestClear"] = IntArray(characterHighestClear);
    j["gunHighestClear"] = IntArray(gunHighestClear);
    j["playedGame"] = playedGame;
    j["checkedRunes"] = checkedRunes;
    return j.dump();
}

std::optional<SaveData> SaveData::FromJson(const std::string& text, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // before anything else is read.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    SaveData d;
    Reader r{j, {}};
    // The chain short-circuits, so the keys after the first bad one are not looked at and the
    // error names that one.
    bool ok = r.Int("points", d.points) && r.Unlocks("characterUnlocks", d.characterUnlocks) &&
              r.Unlocks("gunUnlocks", d.gunUnlocks) && r.Tiers("runeUnlocks", d.runeUnlocks) &&
              r.IntArray("swordRuneSelections", d.swordRuneSelections) &&
              r.IntArray("shieldRuneSelections", d.shieldRuneSelections) &&
              r.Int("difficultyUnlocked", d.difficultyUnlocked) &&
              r.IntArray("characterHighestClear", d.characterHighestClear) &&
              r.IntArray("gunHighestClear", d.gunHighestClear) && r.Bool("playedGame", d.playedGame) &&
              r.Bool("checkedRunes", d.checkedRunes);
    if (!ok) {
        if (error) *error = r.error;
        return std::nullopt;
    }
    return d;
}

}  // namespace kelvane
