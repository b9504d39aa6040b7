#pragma once
#include <SDL_ttf.h>

namespace qb {

// SDL_ttf, opened on a thread of its own as the game starts rather than by the system loader:
// with FreeType, HarfBuzz, GLib and their own libraries it is a dozen files that would otherwise
// be mapped and linked, one after the other, before main runs. Preload() starts the opening;
// Get() waits for it (or opens it there) and is null when it cannot be opened, and the game then
// draws no text.
struct TtfLibrary {
    static void Preload();
    static const TtfLibrary* Get();

    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SetFontKerning) SetFontKerning = nullptr;
    decltype(&TTF_SetFontDirection) SetFontDirection = nullptr;
    decltype(&TTF_SetFontScriptName) SetFontScriptName = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
};

}  // namespace qb
