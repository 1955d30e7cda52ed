#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress. Every curve starts
// at 0 and ends at 1; back and elastic overshoot in between.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

/// Eased progress for linear progress t (not clamped, so callers may probe outside [0, 1]).
float EaseEvaluate(Ease ease, float t);

/// Looks an ease up by name: "linear", "easeOutBack", "OutBack" (case-insensitive).
/// Returns false and leaves out untouched for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);

/// The canonical name, e.g. "easeOutBack" ("linear" for Linear).
const char* EaseName(Ease ease);

}  // namespace engine
