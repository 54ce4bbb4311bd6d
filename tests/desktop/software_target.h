/*
 * Draw lists are rendered into a surface in memory, so tests can check single pixels without
 * opening a window. A test takes a list already sized to the surface, adds commands, draws it,
 * then reads pixels back from the same memory.
 */
#pragma once
// A Renderer drawing into an in-memory surface with SDL's software renderer, and the
// pixels it drew.
#include "desktop/renderer.h"

#include <SDL.h>

#include <array>
#include <cstdint>

namespace tessera::testing {

using Rgba = std::array<std::uint8_t, 4>;

class SoftwareTarget {
public:
    SoftwareTarget(int w, int h, std::string assetsDir = TESSERA_ASSETS_DIR)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          renderer_(sdl_, {assetsDir + "/Fonts", "/usr/share/fonts/truetype/dejavu",
                           "/usr/share/fonts/truetype/font-awesome"}) {}
    ~SoftwareTarget() {
        // The SDL renderer draws into the surface, so it is destroyed before the surface is freed.
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    Renderer& renderer() { return renderer_; }
    DrawList list(Colour clear = Colour::white()) const {
        DrawList l;
        l.width = surface_->w;
        l.height = surface_->h;
        l.clear = clear;
        return l;
    }
    void draw(const DrawList& l) {
        renderer_.draw(l);
        // SDL may queue draw commands, so they are flushed before the pixels are read directly
        // from the surface.
        SDL_RenderFlush(sdl_);
    }
    // Pixel (x, y) counted from the top left.
    Rgba at(int x, int y) const {
        // Rows are pitch bytes apart, which can exceed four bytes times the width.
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int countWhere(bool (*pred)(Rgba)) const {
        int n = 0;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x) n += pred(at(x, y));
        return n;
    }

private:
    // Members are initialised in this order: the SDL renderer needs the surface, and the last
    // member needs the SDL renderer.
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    Renderer renderer_;
};

} // namespace tessera::testing
