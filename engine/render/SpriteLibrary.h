#pragma once
// Loads our pixel-art files, packs their frames into the sprite pages and hands out
// sprites by reference: "sprites/player.sprite" (frame 0), "...#2" (frame index),
// "...#walk1" (frame name); clips as "sprites/player.sprite@walk".
// A broken file is reported with its file and line and every frame asked of it is the
// magenta placeholder, so the game keeps running and the mistake is visible.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFile.h"

namespace engine {

struct SpriteSheet {
    std::string path;
    bool broken = false;
    std::vector<std::unique_ptr<Sprite>> frames;
    std::vector<std::unique_ptr<AnimationClip>> clips;

    Sprite* Frame(const std::string& fragment) const;
    AnimationClip* Clip(const std::string& name) const;
};

class SpriteLibrary {
public:
    /// Folder that content paths are relative to (defaults to "content").
    static void SetContentRoot(std::string dir);
    static const std::string& contentRoot();

    /// The sprite for "path[#frame]"; the placeholder (logged) when it cannot be had.
    static Sprite* Load(const std::string& reference);
    /// The clip for "path@clip"; null (logged) when missing.
    static AnimationClip* LoadClip(const std::string& reference);
    /// The parsed sheet of a file (loading it on first use); never null.
    static const SpriteSheet* Sheet(const std::string& path);
    /// Parses a sheet from text under a label (tests, tools); replaces an earlier one.
    static const SpriteSheet* LoadFromText(const std::string& path, const std::string& text);

    /// Magenta and black checker, 16 × 16 pixels.
    static Sprite* Placeholder();
    /// A small white block in page 0 for untextured geometry (lines, rectangles).
    static Sprite* White();
    /// The 32 colours of content/sprites/project.palette.
    static const Palette& projectPalette();

    /// Packs a block of pixels into a sprite page (glyphs use their own pages).
    static Sprite* AddPixels(int width, int height, const uint32_t* rgba, Vector2 pivot, float pixelsPerUnit,
                             std::vector<std::unique_ptr<Sprite>>& owner);

    /// Forgets every sheet and the texture pages (tests).
    static void Clear();
    /// Page size for sprite pages.
    static constexpr int kPageSize = 1024;
};

}  // namespace engine
