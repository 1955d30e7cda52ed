/*
 * Evaluates easing curves and translates between them and their names. EaseEvaluate picks a
 * formula per Ease value, building the power curves from one shared helper and the bounce curves
 * from OutBounce. EaseFromName and EaseName both search kNames, while the reflection table at the
 * end repeats the same pairs, so a new ease has to be added to both tables and to the switch.
 */
#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/reflect/Reflect.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sets the depth of the back curves: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves each side's height, so it needs a larger factor to keep a dip of about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas share one steepness, n = d * d, so that they meet at height 1. At t = 1/d the
// first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. The later ones are
// narrower and sit higher, which makes the bounces shrink.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In/out/in-out built from one "in" curve keep the three families consistent.
float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 and t = 0.5 the first formula tends
// to 4 * 0.125 = 0.5, and the second gives 1 - 1/2 = 0.5.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

struct EaseEntry {
    Ease ease;
    const char* name;
};
// EaseName returns these strings as they stand, and EaseFromName compares against them with the
// "ease" prefix removed. An Ease without an entry here would be reported as "linear".
constexpr EaseEntry kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"}, {Ease::OutQuad, "easeOutQuad"}, {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"}, {Ease::OutCubic, "easeOutCubic"}, {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"}, {Ease::OutQuart, "easeOutQuart"}, {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"}, {Ease::OutQuint, "easeOutQuint"}, {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"}, {Ease::OutSine, "easeOutSine"}, {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"}, {Ease::OutExpo, "easeOutExpo"}, {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"}, {Ease::OutCirc, "easeOutCirc"}, {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"}, {Ease::OutBack, "easeOutBack"}, {Ease::InOutBack, "easeInOutBack"},
    {Ease::InBounce, "easeInBounce"}, {Ease::OutBounce, "easeOutBounce"}, {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // can hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // The exponential curves never reach their ends on their own, so pin them.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        // Unpinned, the value at t = 1 would be 1 - 2^-10, about 0.999.
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // Outside [0, 1] the root's argument turns negative, and the max keeps the result from
        // becoming NaN: t = 1.2 gives 1 - 1.44, clamped to 0, so the curve stays at 1.
        case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                            : (std::sqrt(std::max(0.0f, 1.0f - Pow(-2.0f * t + 2.0f, 2))) + 1.0f) / 2.0f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // Shifting by one puts the curve's end at u = 0, where both power terms vanish and the
            // result is exactly 1.
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
        // The bounce is mirrored in both time and value, so the small hops come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // One swing lasts 0.3 of the progress, as sin receives 10 * t * c. At t = 1 its
            // argument is -0.75 * c = -pi/2, so the formula itself arrives at 1.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Swings last 4.5 / 20 = 0.225 here. At t = 0.5 the sine is -1, so both branches give
            // 0.5 and join without a jump.
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
        }
    }
    // Reached only for a value outside the enum, which then behaves as linear.
    return t;
}

bool EaseFromName(std::string_view name, Ease& out) {
    std::string_view bare = name;
    // Stripping the prefix from both sides lets "OutBack" and "easeOutBack" meet as "OutBack". The
    // bare word "ease" is too short to be stripped and matches nothing.
    if (bare.size() > 4 && EqualsNoCase(bare.substr(0, 4), "ease")) bare = bare.substr(4);
    for (const auto& e : kNames) {
        std::string_view full = e.name;
        std::string_view eBare = full.size() > 4 && full.substr(0, 4) == "ease" ? full.substr(4) : full;
        if (EqualsNoCase(bare, eBare)) {
            out = e.ease;
            return true;
        }
    }
    return false;
}

const char* EaseName(Ease ease) {
    for (const auto& e : kNames)
        if (e.ease == ease) return e.name;
    // Fallback for a value that has no table entry, so callers never receive null.
    return "linear";
}

ENGINE_ENUM(Ease, {
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::InQuad}, {"easeOutQuad", Ease::OutQuad}, {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic}, {"easeOutCubic", Ease::OutCubic}, {"easeInOutCubic", Ease::InOutCubic},
    {"easeInQuart", Ease::InQuart}, {"easeOutQuart", Ease::OutQuart}, {"easeInOutQuart", Ease::InOutQuart},
    {"easeInQuint", Ease::InQuint}, {"easeOutQuint", Ease::OutQuint}, {"easeInOutQuint", Ease::InOutQuint},
    {"easeInSine", Ease::InSine}, {"easeOutSine", Ease::OutSine}, {"easeInOutSine", Ease::InOutSine},
    {"easeInExpo", Ease::InExpo}, {"easeOutExpo", Ease::OutExpo}, {"easeInOutExpo", Ease::InOutExpo},
    {"easeInCirc", Ease::InCirc}, {"easeOutCirc", Ease::OutCirc}, {"easeInOutCirc", Ease::InOutCirc},
    {"easeInBack", Ease::InBack}, {"easeOutBack", Ease::OutBack}, {"easeInOutBack", Ease::InOutBack},
    {"easeInBounce", Ease::InBounce}, {"easeOutBounce", Ease::OutBounce}, {"easeInOutBounce", Ease::InOutBounce},
    {"easeInElastic", Ease::InElastic}, {"easeOutElastic", Ease::OutElastic}, {"easeInOutElastic", Ease::InOutElastic},
});

}  // namespace engine
