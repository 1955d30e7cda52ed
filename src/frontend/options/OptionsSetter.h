#pragma once
// The options menu's switches that gameplay reads. The menu itself (entries, texts and
// preference storage) comes with the options screen; these class-level values keep
// their state across scenes.
namespace kelvane {

class OptionsSetter {
public:
    /// Reload on releasing fire; false until the options are first refreshed.
    static inline bool AutoReloadEnabled = false;
};

}  // namespace kelvane
