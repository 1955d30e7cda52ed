#pragma once
// Parser for our text-grid pixel-art files (format: content/sprites/README.md).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Colours by one-character key.
using Palette = std::map<char, uint32_t>;

struct SpriteClipDef {
    std::string name;
    std::vector<int> frames;  // indices into the file's frames
    float fps = 8.0f;
    bool loop = true;
    struct Event {
        int frame;  // index within the clip
        std::string name;
    };
    std::vector<Event> events;
};

struct SpriteFileData {
    int frameWidth = 0, frameHeight = 0;
    Vector2 pivot;  // pixels from the bottom-left of a frame
    bool hasPivot = false;
    float pixelsPerUnit = 16.0f;
    std::vector<std::vector<uint32_t>> frames;  // RGBA, top row first
    std::vector<std::string> frameNames;        // same length as frames ("" when unnamed)
    std::vector<SpriteClipDef> clips;
};

struct SpriteFileError {
    int line = 0;  // 1-based; 0 for the whole file
    std::string message;
};

/// Reads a palette file ("K #RRGGBB[AA] name" per line, '#' comments); false on errors.
bool ParsePalette(const std::string& text, Palette& out, std::vector<SpriteFileError>& errors);

/// Parses a sprite file against the project palette. Returns false (with at least one
/// error naming a line) when the file cannot be used.
bool ParseSpriteFile(const std::string& text, const Palette& projectPalette, SpriteFileData& out,
                     std::vector<SpriteFileError>& errors);

/// Parses "#RRGGBB" or "#RRGGBBAA" into packed RGBA; false when malformed.
bool ParseHexColor(const std::string& text, uint32_t& out);

}  // namespace engine
