#include "platform/gfx/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/gfx/ImageFiles.h"
#include "platform/gfx/RendererChoice.h"

namespace qb {

namespace {

SDL_Surface* ReadArgb(SDL_Renderer* renderer, int w, int h) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return nullptr;
    const SDL_Rect area{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

// Whether an OpenGL renderer is a software rasteriser rather than a GPU.
bool RasterisesOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string lower(reinterpret_cast<const char*>(name));
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<Display> Display::CreateWindowed(int w, int h, const std::string& title,
                                                 const std::filesystem::path& rendererChoice) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_Log("Display: video init failed: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    d->ownsVideo_ = true;
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
        SDL_Log("Display: window failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A software renderer draws into the window's own pixels, shown by the windowing system, not
    // into a texture SDL would draw through OpenGL once more. (A GPU renderer has no use for them.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // OpenGL without a GPU (Mesa's llvmpipe, a virtual X server) spreads every frame over all the
    // cores and copies it back to show it; SDL's own renderer draws the same frame on one core
    // straight into the window's pixels, as the headless runs do.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const RendererChoice choice(rendererChoice, static_cast<std::int64_t>(std::time(nullptr)));
    const bool knownSoftware = !chosen && choice.KnownSoftware();
    if (knownSoftware) {
        SDL_Log("Display: OpenGL drew on the CPU here before, using the software renderer");
    } else {
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (d->renderer_ && !chosen && RasterisesOnCpu(d->renderer_)) {
        SDL_Log("Display: OpenGL draws on the CPU here, using the software renderer");
        SDL_DestroyRenderer(d->renderer_);
        d->renderer_ = nullptr;
        choice.RememberSoftware();
    } else if (!d->renderer_ && !knownSoftware) {
        SDL_Log("Display: no accelerated renderer (%s), using software", SDL_GetError());
    }
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        SDL_Log("Display: renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    return d;
}

std::unique_ptr<Display> Display::CreateHeadless(int w, int h, int roomW, int roomH) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Nothing here needs a video driver; if the rest of the process initialises video (events,
    // clipboard), a headless run should not open a connection to a screen. The SDL_VIDEODRIVER
    // environment variable still wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::unique_ptr<Display> d(new Display());
    d->headlessWidth_ = w;
    d->headlessHeight_ = h;
    d->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(w, roomW), std::max(h, roomH), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->surface_) {
        SDL_Log("Display: headless surface failed: %s", SDL_GetError());
        return nullptr;
    }
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) {
        SDL_Log("Display: software renderer failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(d->renderer_, 0, 0, 0, 255);
    SDL_RenderClear(d->renderer_);
    return d;
}

Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Display::Width() const {
    if (!window_ && surface_) return headlessWidth_;
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return w;
    return surface_ ? surface_->w : 0;
}

int Display::Height() const {
    if (!window_ && surface_) return headlessHeight_;
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return h;
    return surface_ ? surface_->h : 0;
}

bool Display::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (window_) {
        SDL_SetWindowSize(window_, w, h);
        return true;
    }
    if (!surface_ || w > surface_->w || h > surface_->h) return false;
    headlessWidth_ = w;
    headlessHeight_ = h;
    return true;
}

float Display::PixelScale() const {
    if (!window_) return 1.0f;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? float(Width()) / float(ww) : 1.0f;
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Display::SaveScreenshot(const std::string& pngPath) {
    if (!renderer_) return false;
    SDL_Surface* shot = ReadArgb(renderer_, Width(), Height());
    if (!shot) {
        SDL_Log("Display: reading pixels failed: %s", SDL_GetError());
        return false;
    }
    // The player sees an opaque screen whatever alpha ended up in the frame buffer.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* px = static_cast<uint32_t*>(shot->pixels);
    for (int y = 0; y < shot->h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(px) + y * shot->pitch);
        for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
    }
    const bool ok = ImageFiles::SavePng(shot, pngPath);
    if (!ok) SDL_Log("Display: saving %s failed: %s", pngPath.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

std::vector<uint32_t> Display::ReadPixels() {
    const int w = Width(), h = Height();
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    if (!renderer_ || out.empty()) return out;
    const SDL_Rect area{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) != 0) out.clear();
    return out;
}

Color Display::PixelAt(int x, int y) {
    uint32_t p = 0;
    SDL_Rect r{x, y, 1, 1};
    if (!renderer_ || SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return {0, 0, 0, 0};
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

}  // namespace qb
