#pragma once
// Localization keys of the stat names shown in powerup descriptions.
#include <map>
#include <string>

#include "stats/StatType.h"

namespace kelvane {

class StatLabels {
public:
    static const std::map<StatType, std::string> Labels;
};

}  // namespace kelvane
