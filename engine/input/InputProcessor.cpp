/*
 * Turns text such as scale(factor=2) into an InputProcessor and applies it to a value. Parse
 * accepts the names in kKnown, and Apply picks the arithmetic by comparing names, returning the
 * value unchanged when none matches, so a new processor needs an entry in both. Parameters stay a
 * list in written order, and Param supplies the default for one left out.
 */
#include "engine/input/InputProcessor.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

const char* const kKnown[] = {"normalize",    "invert", "invertVector2", "scale",        "scaleVector2",
                              "clamp",        "axisDeadzone", "stickDeadzone"};

// Rescales so the output grows from 0 at the edge instead of jumping: with 0.125 and 0.925, an
// input of 0.525 gives 0.4 / 0.8 = 0.5. The early returns also cover lo equal to hi, which would
// otherwise divide by zero.
float Deadzone(float v, float lo, float hi) {
    float a = std::fabs(v);
    if (a < lo) return 0.0f;
    if (a >= hi) return v < 0 ? -1.0f : 1.0f;
    return (v < 0 ? -1.0f : 1.0f) * (a - lo) / (hi - lo);
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

// The first entry wins when a key is repeated.
float InputProcessor::Param(const std::string& key, float fallback) const {
    for (auto& [k, v] : params)
        if (k == key) return v;
    return fallback;
}

Vector2 InputProcessor::Apply(Vector2 v) const {
    if (name == "normalize") {
        // A zero y is treated as a one-axis value and gives exactly -1, 0 or 1; this also keeps
        // the zero vector away from normalized().
        if (v.y == 0) return {v.x == 0 ? 0.0f : (v.x < 0 ? -1.0f : 1.0f), 0};
        return v.normalized();
    }
    if (name == "invert") return {-v.x, -v.y};
    if (name == "invertVector2")
        return {Param("invertX", 1) != 0 ? -v.x : v.x, Param("invertY", 1) != 0 ? -v.y : v.y};
    if (name == "scale") return v * Param("factor", 1);
    if (name == "scaleVector2") return {v.x * Param("x", 1), v.y * Param("y", 1)};
    if (name == "clamp") {
        float lo = Param("min", 0), hi = Param("max", 1);
        // A y of 0 stays 0; otherwise a min of 0.2 would give a button or axis a y of 0.2.
        return {Mathf::Clamp(v.x, lo, hi), v.y == 0 ? 0.0f : Mathf::Clamp(v.y, lo, hi)};
    }
    if (name == "axisDeadzone") {
        float lo = Param("min", 0.125f), hi = Param("max", 0.925f);
        return {Deadzone(v.x, lo, hi), Deadzone(v.y, lo, hi)};
    }
    if (name == "stickDeadzone") {
        // Radial, so a diagonal keeps its direction.
        float lo = Param("min", 0.125f), hi = Param("max", 0.925f);
        // With the defaults, (0.3, 0.4) has length 0.5, which maps to 0.46875 and gives (0.28125,
        // 0.375). The m <= 0 test matters when min is 0, since a zero vector has no direction.
        float m = v.magnitude();
        if (m < lo || m <= 0) return {};
        return v.normalized() * Deadzone(m, lo, hi);
    }
    return v;
}

std::string InputProcessor::ToString() const {
    std::string s = name;
    if (params.empty()) return s;
    s += "(";
    for (size_t i = 0; i < params.size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", params[i].second);
        s += (i ? "," : "") + params[i].first + "=" + buf;
    }
    return s + ")";
}

// out is cleared first and can hold a partial result after a failure.
bool InputProcessor::Parse(const std::string& text, InputProcessor& out, std::string& error) {
    out = {};
    std::string t = Trim(text);
    auto open = t.find('(');
    out.name = Trim(t.substr(0, open));
    bool known = false;
    for (const char* k : kKnown) known = known || out.name == k;
    if (!known) {
        error = "unknown processor '" + out.name + "'";
        return false;
    }
    if (open == std::string::npos) return true;
    if (t.back() != ')') {
        error = "processor '" + t + "' lacks a closing parenthesis";
        return false;
    }
    // Leaves out both parentheses: scale(factor=2) has 15 characters with open at 5, so 8 are
    // kept.
    std::string inner = t.substr(open + 1, t.size() - open - 2);
    size_t pos = 0;
    // Empty parentheses mean no parameters, but a trailing comma yields an empty item and is an
    // error.
    while (pos <= inner.size() && !Trim(inner).empty()) {
        size_t comma = inner.find(',', pos);
        std::string item = Trim(inner.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            error = "processor parameter '" + item + "' is not name=value";
            return false;
        }
        std::string key = Trim(item.substr(0, eq)), val = Trim(item.substr(eq + 1));
        float f;
        if (val == "true") {
            f = 1;
        } else if (val == "false") {
            f = 0;
        } else {
            char* end = nullptr;
            f = std::strtof(val.c_str(), &end);
            // An empty value leaves end on the terminator, so it needs its own test. Text after
            // the number, as in 2x, is refused.
            if (val.empty() || *end != '\0') {
                error = "processor parameter '" + key + "' has a non-numeric value '" + val + "'";
                return false;
            }
        }
        out.params.emplace_back(key, f);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return true;
}

// Order matters: 0.8 through scale(factor=2) then clamp gives 1, but clamp first gives 1.6.
Vector2 ApplyProcessors(const std::vector<InputProcessor>& processors, Vector2 value) {
    for (const auto& p : processors) value = p.Apply(value);
    return value;
}

}  // namespace engine
