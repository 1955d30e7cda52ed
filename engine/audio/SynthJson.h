/*
 * Checks JSON values one key at a time and copies the accepted ones into the caller's variables.
 * Each read records its key first, so Finish, called last, can report the keys left over. A
 * missing or rejected key leaves the variable as it was, which is how defaults survive.
 */
#pragma once
// Reading synth parameter objects: known keys with type checks, everything else
// reported so a typo in a content file does not pass silently.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Oscillator.h"

namespace engine::synth_json {

// Keeps references to the JSON object and the problem list, so both must outlive the reader.
class Reader {
public:
    Reader(const nlohmann::json& j, std::string where, std::vector<std::string>& problems)
        : _j(j), _where(std::move(where)), _problems(problems) {}

    void Float(const char* key, float& out, float lo, float hi) {
        _known.insert(key);
        auto it = _j.find(key);
        if (it == _j.end()) return;
        if (!it->is_number()) return Problem(key, "must be a number");
        const float v = it->get<float>();
        if (v < lo || v > hi) return Problem(key, "must be between " + Num(lo) + " and " + Num(hi));
        out = v;
    }
    void Int(const char* key, int& out, int lo, int hi) {
        _known.insert(key);
        auto it = _j.find(key);
        if (it == _j.end()) return;
        if (!it->is_number_integer()) return Problem(key, "must be a whole number");
        // Read as long long so that 2147483648 fails the range check instead of being narrowed to
        // an int first.
        const long long v = it->get<long long>();
        if (v < lo || v > hi) return Problem(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        out = static_cast<int>(v);
    }
    void String(const char* key, std::string& out) {
        _known.insert(key);
        auto it = _j.find(key);
        if (it == _j.end()) return;
        if (!it->is_string()) return Problem(key, "must be text");
        out = it->get<std::string>();
    }
    void WaveKey(const char* key, Wave& out) {
        std::string text;
        String(key, text);
        // Text is still empty when the key is absent or not a string; String has already reported
        // the second case, so no second problem is added.
        if (!text.empty() && !ParseWave(text, out))
            Problem(key, "unknown wave \"" + text + "\" (square, saw, triangle, sine, noise)");
    }
    void Known(const char* key) { _known.insert(key); }
    /// Reports keys that no reader asked for.
    void Finish() {
        // Pushes straight to the list instead of calling Problem, so a leftover key is reported
        // without setting _failed.
        for (auto it = _j.begin(); it != _j.end(); ++it)
            if (!_known.count(it.key())) _problems.push_back(_where + "unknown key \"" + it.key() + "\"");
    }
    bool failed() const { return _failed; }
    void Problem(const std::string& key, const std::string& what) {
        _problems.push_back(_where + "\"" + key + "\" " + what);
        _failed = true;
    }

private:
    static std::string Num(float v) {
        std::string s = std::to_string(v);
        // Trims the six decimals of to_string: 0.010000 becomes 0.01, and 24000.000000 becomes
        // "24000." and then 24000, its own zeros kept because the trim stops at the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const nlohmann::json& _j;
    std::string _where;
    std::vector<std::string>& _problems;
    std::set<std::string> _known;
    bool _failed = false;
};

}  // namespace engine::synth_json
