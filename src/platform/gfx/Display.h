#pragma once
// The output surface: an SDL window with a GPU renderer, or a headless software renderer over
// a memory surface (deterministic pixels, used by tests, --headless runs and screenshots).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/GfxTypes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace qb {

class Display {
public:
    // Resizable window (portrait size w x h), accelerated renderer with vsync; falls back to the
    // software renderer when no accelerated one can be made, or when OpenGL draws on the CPU (then
    // noted in `rendererChoice`, so that later starts go to the software renderer at once).
    // Returns nullptr (and logs) on failure.
    static std::unique_ptr<Display> CreateWindowed(int w, int h, const std::string& title,
                                                   const std::filesystem::path& rendererChoice = {});
    // No window: a software renderer drawing into an ARGB8888 surface. Same input, same pixels.
    // Does not initialise SDL's video subsystem. Returns nullptr on failure.
    // The memory surface is made roomW x roomH when larger, so that Resize can grow the screen
    // up to that size later.
    static std::unique_ptr<Display> CreateHeadless(int w, int h, int roomW = 0, int roomH = 0);

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    SDL_Renderer* Renderer() { return renderer_; }
    SDL_Window* Window() { return window_; }     // nullptr when headless
    SDL_Surface* Surface() { return surface_; }  // the memory surface drawn into when headless, else nullptr
    bool Headless() const { return window_ == nullptr; }
    // Current output size in pixels (follows window resizes; high-DPI aware).
    int Width() const;
    int Height() const;
    // A new size in pixels: the window is resized (its output size follows), the headless screen
    // takes it when its surface has room; false otherwise.
    bool Resize(int w, int h);
    // Output pixels per window coordinate (1 unless the window is high-DPI): multiply mouse and
    // touch positions by this to get Painter coordinates. Always 1 when headless.
    float PixelScale() const;

    void Present();
    // Writes what the player sees as a PNG. Call after drawing a frame and before Present().
    bool SaveScreenshot(const std::string& pngPath);
    // The current frame read back as 0xAARRGGBB pixels, row-major, Width()*Height() entries.
    std::vector<uint32_t> ReadPixels();
    // One pixel of the current frame (reads back a 1x1 area).
    Color PixelAt(int x, int y);

private:
    Display() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    int headlessWidth_ = 0;           // the part of the surface that is the screen
    int headlessHeight_ = 0;
    bool ownsVideo_ = false;
};

}  // namespace qb
