// Yardsticks for the game's figures. bench/idle.sh: an SDL window that only waits for events, and
// one that presents a full-window texture 60 times a second. bench/startup.sh: SDL alone starting,
// drawing one frame into a memory surface (as the game does headless) and quitting; or starting
// the video subsystem, opening a window with a renderer and presenting one frame (startup-window).
// With QB_FIRST_FRAME_MARK set, both print when their frame is shown, as the game does.
//   quillet-idle-anchor wait|present|startup|startup-window [width height]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
void MarkFirstFrame() {
    if (!std::getenv("QB_FIRST_FRAME_MARK")) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first frame shown at %lld us\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}
}  // namespace

int main(int argc, char** argv) {
    const bool present = argc > 1 && std::strcmp(argv[1], "present") == 0;
    const int w = argc > 3 ? std::atoi(argv[2]) : 540, h = argc > 3 ? std::atoi(argv[3]) : 960;
    if (argc > 1 && std::strcmp(argv[1], "startup") == 0) {
        if (SDL_Init(0) != 0) return 1;
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* soft = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
        if (!soft) return 1;
        SDL_SetRenderDrawColor(soft, 24, 28, 48, 255);
        SDL_RenderClear(soft);
        SDL_RenderPresent(soft);
        MarkFirstFrame();
        SDL_DestroyRenderer(soft);
        SDL_FreeSurface(screen);
        SDL_Quit();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "startup-window") == 0) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        SDL_Window* window =
            SDL_CreateWindow("startup anchor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (!renderer) return 1;
        SDL_SetRenderDrawColor(renderer, 24, 28, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        MarkFirstFrame();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("idle anchor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    {
        std::vector<Uint32> px(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[size_t(y) * w + x] = 0xff000000u | Uint32(x * 255 / w) << 16 | Uint32(y * 255 / h) << 8 | 0x80;
        SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
    }
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    bool running = true;
    Uint64 next = SDL_GetTicks64();
    while (running) {
        SDL_Event e;
        if (!present) {
            if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) running = false;
            continue;
        }
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, tex, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        next += 1000 / 60;
        const Uint64 now = SDL_GetTicks64();
        if (next > now)
            SDL_Delay(Uint32(next - now));
        else
            next = now;
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
