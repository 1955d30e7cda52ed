#pragma once
// Data assets: authored records loaded once from content/ by path and shared.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    /// Path relative to the content folder ("data/guns/Revolver.json"), or empty for
    /// working copies made at run time.
    std::string path;
};

}  // namespace engine
