#pragma once
// Switches the language from the language menu, remembers it in the preferences and
// tells every localized widget to redraw.
#include <string>

#include "engine/core/Component.h"
#include "frontend/localization/Language.h"

namespace kelvane {

class LanguageSetter : public engine::Behaviour {
public:
    static inline const std::string ChangedEvent = "LanguageSetter.ChangedEvent";

    /// Reads the stored language; any language but Chinese is switched to Chinese.
    void Awake() override;

    void SetEN();
    void SetJP();
    void SetCH();
    void SetBR();
    void SetTC();
    void SetFR();
    void SetIT();
    void SetGR();
    void SetPL();
    void SetSP();
    void SetRU();
    void SetTR();
    void SetKR();
    void SetHU();

private:
    void Set(Language language);
};

}  // namespace kelvane
