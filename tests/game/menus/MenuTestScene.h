#pragma once
// The engine's UI test scene plus the pieces the game's menus are built from: panels
// with a canvas group, in-run menu entries and front-end button entries.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestScene.h"
#include "ui/MenuEntry.h"
#include "ui/extensions/ButtonExtension.h"

namespace menutest {

using namespace engine;

class MenuScene : public uitest::UIScene {
protected:
    /// A panel-sized element with a canvas group; T is added on it.
    template <class T>
    T* MakePanel(const std::string& name, Vector2 pos = {0, 0}, Vector2 size = {400, 300}, bool active = true) {
        RectTransform* rt = Element(name, canvas->transform(), pos, size);
        // An inactive panel wakes only once it has been filled in.
        rt->gameObject()->SetActive(active);
        rt->gameObject()->AddComponent<CanvasGroup>();
        return rt->gameObject()->template AddComponent<T>();
    }
    kelvane::UI::MenuEntry* MakeEntry(const std::string& name, Transform* parent, Vector2 pos) {
        RectTransform* rt = Element(name, parent, pos, {80, 40});
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<kelvane::UI::MenuEntry>();
    }
    kelvane::UIExtensions::ButtonExtension* MakeExtendedButton(const std::string& name, Transform* parent, Vector2 pos) {
        RectTransform* rt = Element(name, parent, pos, {80, 40});
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Button>();
        return rt->gameObject()->AddComponent<kelvane::UIExtensions::ButtonExtension>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace menutest
