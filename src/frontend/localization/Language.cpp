/*
 * Gives each language value a text name for the engine's reflection.
 */
#include "frontend/localization/Language.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

// The names match the enumerators one for one. A language added to the enum needs its pair here as
// well, or it has no name to go by.
ENGINE_ENUM(Language, {{"English", Language::English},
                       {"Japanese", Language::Japanese},
                       {"Chinese", Language::Chinese},
                       {"BrazilPortuguese", Language::BrazilPortuguese},
                       {"TChinese", Language::TChinese},
                       {"Russian", Language::Russian},
                       {"Spanish", Language::Spanish},
                       {"German", Language::German},
                       {"Polish", Language::Polish},
                       {"Italian", Language::Italian},
                       {"Turkish", Language::Turkish},
                       {"French", Language::French},
                       {"Korean", Language::Korean},
                       {"Hungarian", Language::Hungarian}});

}  // namespace kelvane
