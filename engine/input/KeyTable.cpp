/*
 * Keeps the keyboard's keys in one constant table and finds a key by scancode through an index
 * built on the first lookup. Keys() exposes the whole table in its written order, while
 * KeyForScancode() serves single key events. Both hand out references to static storage, so the
 * results stay valid for the whole run and callers must not free them. Adding a key takes one new
 * row; the span and the index follow from it.
 */
#include "engine/input/KeyTable.h"

#include <SDL_scancode.h>

#include <array>

namespace engine::input_detail {

namespace {
// Each row holds the control name used in paths such as "<Keyboard>/w", the label to show, and the
// scancode. The labels follow the US layout while scancodes mean positions, so on a French AZERTY
// keyboard the key printed A is the row "q". Scancodes must lie below SDL_NUM_SCANCODES, because
// the index is filled without a range check. They should also be unique: with two rows for one
// scancode, the lookup finds only the later one, though Keys() lists both.
constexpr KeyInfo kKeys[] = {
    {"a", "A", SDL_SCANCODE_A},
    {"b", "B", SDL_SCANCODE_B},
    {"c", "C", SDL_SCANCODE_C},
    {"d", "D", SDL_SCANCODE_D},
    {"e", "E", SDL_SCANCODE_E},
    {"f", "F", SDL_SCANCODE_F},
    {"g", "G", SDL_SCANCODE_G},
    {"h", "H", SDL_SCANCODE_H},
    {"i", "I", SDL_SCANCODE_I},
    {"j", "J", SDL_SCANCODE_J},
    {"k", "K", SDL_SCANCODE_K},
    {"l", "L", SDL_SCANCODE_L},
    {"m", "M", SDL_SCANCODE_M},
    {"n", "N", SDL_SCANCODE_N},
    {"o", "O", SDL_SCANCODE_O},
    {"p", "P", SDL_SCANCODE_P},
    {"q", "Q", SDL_SCANCODE_Q},
    {"r", "R", SDL_SCANCODE_R},
    {"s", "S", SDL_SCANCODE_S},
    {"t", "T", SDL_SCANCODE_T},
    {"u", "U", SDL_SCANCODE_U},
    {"v", "V", SDL_SCANCODE_V},
    {"w", "W", SDL_SCANCODE_W},
    {"x", "X", SDL_SCANCODE_X},
    {"y", "Y", SDL_SCANCODE_Y},
    {"z", "Z", SDL_SCANCODE_Z},
    {"1", "1", SDL_SCANCODE_1},
    {"2", "2", SDL_SCANCODE_2},
    {"3", "3", SDL_SCANCODE_3},
    {"4", "4", SDL_SCANCODE_4},
    {"5", "5", SDL_SCANCODE_5},
    {"6", "6", SDL_SCANCODE_6},
    {"7", "7", SDL_SCANCODE_7},
    {"8", "8", SDL_SCANCODE_8},
    {"9", "9", SDL_SCANCODE_9},
    {"0", "0", SDL_SCANCODE_0},
    {"enter", "Enter", SDL_SCANCODE_RETURN},
    {"escape", "Escape", SDL_SCANCODE_ESCAPE},
    {"backspace", "Backspace", SDL_SCANCODE_BACKSPACE},
    {"tab", "Tab", SDL_SCANCODE_TAB},
    {"space", "Space", SDL_SCANCODE_SPACE},
    {"minus", "-", SDL_SCANCODE_MINUS},
    {"equals", "=", SDL_SCANCODE_EQUALS},
    {"leftBracket", "[", SDL_SCANCODE_LEFTBRACKET},
    {"rightBracket", "]", SDL_SCANCODE_RIGHTBRACKET},
    {"backslash", "\\", SDL_SCANCODE_BACKSLASH},
    {"semicolon", ";", SDL_SCANCODE_SEMICOLON},
    {"quote", "'", SDL_SCANCODE_APOSTROPHE},
    {"backquote", "`", SDL_SCANCODE_GRAVE},
    {"comma", ",", SDL_SCANCODE_COMMA},
    {"period", ".", SDL_SCANCODE_PERIOD},
    {"slash", "/", SDL_SCANCODE_SLASH},
    {"capsLock", "Caps Lock", SDL_SCANCODE_CAPSLOCK},
    {"f1", "F1", SDL_SCANCODE_F1},
    {"f2", "F2", SDL_SCANCODE_F2},
    {"f3", "F3", SDL_SCANCODE_F3},
    {"f4", "F4", SDL_SCANCODE_F4},
    {"f5", "F5", SDL_SCANCODE_F5},
    {"f6", "F6", SDL_SCANCODE_F6},
    {"f7", "F7", SDL_SCANCODE_F7},
    {"f8", "F8", SDL_SCANCODE_F8},
    {"f9", "F9", SDL_SCANCODE_F9},
    {"f10", "F10", SDL_SCANCODE_F10},
    {"f11", "F11", SDL_SCANCODE_F11},
    {"f12", "F12", SDL_SCANCODE_F12},
    {"printScreen", "Print Screen", SDL_SCANCODE_PRINTSCREEN},
    {"scrollLock", "Scroll Lock", SDL_SCANCODE_SCROLLLOCK},
    {"pause", "Pause", SDL_SCANCODE_PAUSE},
    {"insert", "Insert", SDL_SCANCODE_INSERT},
    {"home", "Home", SDL_SCANCODE_HOME},
    {"pageUp", "Page Up", SDL_SCANCODE_PAGEUP},
    {"delete", "Delete", SDL_SCANCODE_DELETE},
    {"end", "End", SDL_SCANCODE_END},
    {"pageDown", "Page Down", SDL_SCANCODE_PAGEDOWN},
    {"rightArrow", "Right Arrow", SDL_SCANCODE_RIGHT},
    {"leftArrow", "Left Arrow", SDL_SCANCODE_LEFT},
    {"downArrow", "Down Arrow", SDL_SCANCODE_DOWN},
    {"upArrow", "Up Arrow", SDL_SCANCODE_UP},
    {"numLock", "Num Lock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"numpadDivide", "Num /", SDL_SCANCODE_KP_DIVIDE},
    {"numpadMultiply", "Num *", SDL_SCANCODE_KP_MULTIPLY},
    {"numpadMinus", "Num -", SDL_SCANCODE_KP_MINUS},
    {"numpadPlus", "Num +", SDL_SCANCODE_KP_PLUS},
    {"numpadEnter", "Num Enter", SDL_SCANCODE_KP_ENTER},
    {"numpad1", "Num 1", SDL_SCANCODE_KP_1},
    {"numpad2", "Num 2", SDL_SCANCODE_KP_2},
    {"numpad3", "Num 3", SDL_SCANCODE_KP_3},
    {"numpad4", "Num 4", SDL_SCANCODE_KP_4},
    {"numpad5", "Num 5", SDL_SCANCODE_KP_5},
    {"numpad6", "Num 6", SDL_SCANCODE_KP_6},
    {"numpad7", "Num 7", SDL_SCANCODE_KP_7},
    {"numpad8", "Num 8", SDL_SCANCODE_KP_8},
    {"numpad9", "Num 9", SDL_SCANCODE_KP_9},
    {"numpad0", "Num 0", SDL_SCANCODE_KP_0},
    {"numpadPeriod", "Num .", SDL_SCANCODE_KP_PERIOD},
    {"contextMenu", "Menu", SDL_SCANCODE_APPLICATION},
    {"leftCtrl", "Left Ctrl", SDL_SCANCODE_LCTRL},
    {"leftShift", "Left Shift", SDL_SCANCODE_LSHIFT},
    {"leftAlt", "Left Alt", SDL_SCANCODE_LALT},
    {"leftMeta", "Left System", SDL_SCANCODE_LGUI},
    {"rightCtrl", "Right Ctrl", SDL_SCANCODE_RCTRL},
    {"rightShift", "Right Shift", SDL_SCANCODE_RSHIFT},
    {"rightAlt", "Right Alt", SDL_SCANCODE_RALT},
    {"rightMeta", "Right System", SDL_SCANCODE_RGUI},
};
}  // namespace

// The span takes its length from the array. The table is a compile-time constant, so static
// initialisers in other files can already read it.
std::span<const KeyInfo> Keys() { return kKeys; }

const KeyInfo* KeyForScancode(int scancode) {
    // Filled once, on the first call, and C++ makes that initialisation thread-safe. Each later
    // lookup is a single array read instead of a search through the rows.
    static const auto table = [] {
        // The braces set every entry to null, which is what scancodes without a row keep.
        std::array<const KeyInfo*, SDL_NUM_SCANCODES> t{};
        // The loop variable must stay a reference: its address is stored, and the address of a
        // copy would dangle once the loop moves on.
        for (const KeyInfo& k : kKeys) t[k.scancode] = &k;
        return t;
    }();
    // The range is checked before the table is read. SDL_SCANCODE_W gives the row "w";
    // SDL_SCANCODE_F13 is in range but has no row, so it gives null, as does -1.
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? table[scancode] : nullptr;
}

}  // namespace engine::input_detail
