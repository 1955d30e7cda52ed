#pragma once
// Text placed in the world (damage numbers, labels), sorted like any renderer.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace engine {

class WorldText : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    /// Raster size of the glyphs in pixels (sharper when larger).
    int fontSize = 32;
    /// Height of one line in world units.
    float characterSize = 0.5f;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    /// A dark rim one raster pixel wide keeps numbers readable on any ground; alpha 0 turns it off.
    Color outlineColor = Color(0, 0, 0, 0.85f);

    void SetText(const std::string& value) { text = value; }
    bool Submit(DrawList& list) override;

private:
    TextLayout _layout;
    std::string _laidOut;
    int _laidOutSize = 0;
    Material _rim;
};

}  // namespace engine
