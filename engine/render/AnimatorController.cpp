/*
 * Turns animation JSON into a controller whose transitions and conditions refer to states and
 * parameters by list index. Parsing takes parameters first, then states, the default state and
 * finally transitions, because each later part is resolved against the lists filled before it. An
 * entry that fails a check is recorded as a problem and parsing goes on with the rest. Load adds
 * file reading, logging and a cache on top of this, while FromClips builds a controller directly
 * from clips without JSON.
 */
#include "engine/render/AnimatorController.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// Exact, case-sensitive search; with duplicate names the first one wins. The index it returns
// holds only while the list keeps its order.
int AnimatorController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// Leaves m untouched for an unknown word, so the condition parser can try every key of an object
// without losing a mode it has already found.
bool ParseMode(const std::string& s, ConditionMode& m) {
    static const std::pair<const char*, ConditionMode> table[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot}, {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals},
        {"notEqual", ConditionMode::NotEqual}};
    for (auto& [name, mode] : table)
        if (s == name) {
            m = mode;
            return true;
        }
    return false;
}

}  // namespace

// Appends to out rather than replacing its contents, so out should be a fresh controller;
// otherwise the new indices and names mix with the old ones.
bool AnimatorController::FromJson(const std::string& text, const std::string& file, AnimatorController& out,
                                  std::vector<std::string>& problems) {
    // The caller's list may already hold problems, so success is judged by whether this call adds
    // to it, not by the list being empty.
    const size_t before = problems.size();
    auto problem = [&](const std::string& where, const std::string& msg) {
        problems.push_back(file + ": " + where + ": " + msg);
    };
    // The flags turn off parse exceptions and allow comments in the JSON. A syntax error therefore
    // comes back as a discarded value, which the next check catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        problem("$", "not a JSON object");
        return false;
    }
    if (j.contains("parameters")) {
        const auto& ps = j["parameters"];
        if (!ps.is_object()) {
            problem("parameters", "expected an object of name: type");
        } else {
            // The library iterates object keys in sorted order, not file order, so parameter
            // indices follow the alphabet. The same goes for the states below.
            for (auto it = ps.begin(); it != ps.end(); ++it) {
                AnimatorParameter p;
                p.name = it.key();
                // Accepts the short form "Speed": "float" and the long form "Speed": {"type":
                // "float", "default": 2}. Anything else gives an empty type, which is reported
                // below.
                std::string type = it.value().is_string() ? it.value().get<std::string>()
                                   : it.value().is_object() ? it.value().value("type", "")
                                                            : "";
                if (it.value().is_object() && it.value().contains("default")) {
                    const auto& d = it.value()["default"];
                    // Every parameter type shares one float: true becomes 1, false 0, and a
                    // default that is neither boolean nor number becomes 0.
                    p.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.is_number() ? d.get<float>() : 0.0f;
                }
                if (type == "trigger") p.type = AnimatorParameterType::Trigger;
                else if (type == "bool") p.type = AnimatorParameterType::Bool;
                else if (type == "float") p.type = AnimatorParameterType::Float;
                else if (type == "int") p.type = AnimatorParameterType::Int;
                else {
                    problem("parameters." + p.name, "type must be trigger, bool, float or int");
                    continue;
                }
                out.parameters.push_back(p);
            }
        }
    }
    // The conditional yields a temporary copy of the states, kept alive by the const reference
    // until the function ends. A missing section becomes null and fails the object test below.
    const auto& states = j.contains("states") ? j["states"] : nlohmann::json();
    if (!states.is_object() || states.empty()) {
        problem("states", "expected an object of state name: {\"clip\": ...}");
    } else {
        for (auto it = states.begin(); it != states.end(); ++it) {
            AnimatorState s;
            s.name = it.key();
            const auto& sj = it.value();
            const std::string where = "states." + s.name;
            if (!sj.is_object() || !sj.contains("clip") || !sj["clip"].is_string()) {
                problem(where, "needs \"clip\": \"sprites/file.sprite@clip\"");
                continue;
            }
            s.clip = SpriteLibrary::LoadClip(sj["clip"].get<std::string>());
            // A state whose clip can't be loaded is still added, with a null clip, so transitions
            // that name it resolve. Only an entry without a clip string is dropped.
            if (!s.clip) problem(where + ".clip", "no clip '" + sj["clip"].get<std::string>() + "'");
            if (sj.contains("speed")) s.speed = sj["speed"].is_number() ? sj["speed"].get<float>() : 1.0f;
            // Without a boolean here, loop stays -1 and the clip's own flag decides.
            if (sj.contains("loop") && sj["loop"].is_boolean()) s.loop = sj["loop"].get<bool>() ? 1 : 0;
            out.states.push_back(s);
        }
    }
    // Must follow the states, since the name is looked up among those already read. A name that
    // isn't found leaves defaultState at 0, the first state in sorted order.
    if (j.contains("default")) {
        int d = j["default"].is_string() ? out.FindState(j["default"].get<std::string>()) : -1;
        if (d < 0)
            problem("default", "names no state");
        else
            out.defaultState = d;
    } else if (states.is_object() && states.contains("Idle")) {
        // Idle may be in the JSON and yet have been dropped for lack of a clip string; FindState
        // then gives -1, which max turns into 0.
        out.defaultState = std::max(0, out.FindState("Idle"));
    }
    if (j.contains("transitions")) {
        const auto& ts = j["transitions"];
        if (!ts.is_array()) {
            problem("transitions", "expected a list");
        } else {
            for (size_t i = 0; i < ts.size(); ++i) {
                const auto& tj = ts[i];
                const std::string where = "transitions[" + std::to_string(i) + "]";
                AnimatorTransition t;
                std::string from = tj.value("from", "Any"), to = tj.value("to", "");
                // -1 means both "any state" and "not found", so the test below compares the name
                // as well before it rejects the source.
                t.from = from == "Any" ? -1 : out.FindState(from);
                t.to = out.FindState(to);
                if ((from != "Any" && t.from < 0) || t.to < 0) {
                    problem(where, "from/to name no state ('" + from + "' -> '" + to + "')");
                    continue;
                }
                if (tj.contains("exitTime")) {
                    t.hasExitTime = true;
                    t.exitTime = tj["exitTime"].is_number() ? tj["exitTime"].get<float>() : 1.0f;
                }
                t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
                bool ok = true;
                // "when": "Death" | ["Walk", {"param": "Speed", "greater": 0.1}]
                nlohmann::json when = tj.contains("when") ? tj["when"] : nlohmann::json::array();
                // A lone condition is wrapped in a list so that one loop handles both forms:
                // "Death" becomes ["Death"].
                if (!when.is_array()) when = nlohmann::json::array({when});
                for (const auto& c : when) {
                    AnimatorCondition cond;
                    if (c.is_string()) {
                        cond.parameter = c.get<std::string>();
                        // A leading ! asks for the parameter to be off: "!Walk" becomes parameter
                        // Walk with mode IfNot.
                        if (!cond.parameter.empty() && cond.parameter[0] == '!') {
                            cond.parameter.erase(0, 1);
                            cond.mode = ConditionMode::IfNot;
                        }
                    } else if (c.is_object() && c.contains("param")) {
                        cond.parameter = c["param"].get<std::string>();
                        bool found = false;
                        // One condition keeps one comparison. Given both greater and less, less
                        // comes later in key order and replaces the other, so a range needs two
                        // conditions.
                        for (auto ci = c.begin(); ci != c.end(); ++ci) {
                            if (ci.key() == "param") continue;
                            if (ParseMode(ci.key(), cond.mode)) {
                                found = true;
                                cond.threshold = ci.value().is_number() ? ci.value().get<float>() : 0.0f;
                            }
                        }
                        if (!found) cond.mode = ConditionMode::If;
                    } else {
                        problem(where + ".when", "a condition is a parameter name or {\"param\": ..., \"greater\": x}");
                        ok = false;
                        continue;
                    }
                    // Resolved once here so that ParameterOf can usually confirm the index with a
                    // single name comparison instead of a search.
                    cond.parameterIndex = out.FindParameter(cond.parameter);
                    if (cond.parameterIndex < 0) {
                        problem(where + ".when", "unknown parameter '" + cond.parameter + "'");
                        ok = false;
                    }
                    t.conditions.push_back(cond);
                }
                // One bad condition drops the whole transition. Keeping it without that condition
                // would let it be taken in cases its author excluded.
                if (ok) out.transitions.push_back(t);
            }
        }
    }
    return problems.size() == before;
}

// Failures are cached too: an unreadable file is logged once and then yields the same empty
// controller on each call, never null. The cache owns the controllers and hands out shared
// pointers, so callers must not delete them, and a change made through one is seen by all users of
// that path.
AnimatorController* AnimatorController::Load(const std::string& path) {
    static std::unordered_map<std::string, std::unique_ptr<AnimatorController>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    auto c = std::make_unique<AnimatorController>();
    c->path = path;
    c->name = path;
    std::ifstream f(SpriteLibrary::contentRoot() + "/" + path, std::ios::binary);
    std::vector<std::string> problems;
    if (!f) {
        problems.push_back(path + ": cannot read the animation file");
    } else {
        std::ostringstream ss;
        ss << f.rdbuf();
        FromJson(ss.str(), path, *c, problems);
    }
    for (auto& p : problems) Log::Error("{}", p);
    return cache.emplace(path, std::move(c)).first->second.get();
}

std::unique_ptr<AnimatorController> AnimatorController::FromClips(const std::vector<AnimationClip*>& clips) {
    auto c = std::make_unique<AnimatorController>();
    // State indices match the clip list, since a null clip still gets a state, with an empty name.
    // The -1 leaves looping to the clip's own flag.
    for (AnimationClip* clip : clips) c->states.push_back({clip ? clip->name : "", clip, 1.0f, -1});
    return c;
}

}  // namespace engine
