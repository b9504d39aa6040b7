#include "platform/gfx/TtfLibrary.h"

#include <SDL_loadso.h>

#include <mutex>
#include <string>
#include <thread>

#include "platform/LibraryLoader.h"
#include "platform/Log.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kTtfFile = "libSDL2_ttf.so";
#else
constexpr const char* kTtfFile = "libSDL2_ttf-2.0.so.0";
#endif

bool Open(TtfLibrary& t) {
    void* lib = SDL_LoadObject(kTtfFile);
    if (!lib) {
        Log::Error(std::string("text: cannot open ") + kTtfFile + " (" + SDL_GetError() + "), no text is drawn");
        return false;
    }
    const bool all =
        LoadFunction(lib, "TTF_Init", t.Init) && LoadFunction(lib, "TTF_Quit", t.Quit) &&
        LoadFunction(lib, "TTF_OpenFontRW", t.OpenFontRW) && LoadFunction(lib, "TTF_CloseFont", t.CloseFont) &&
        LoadFunction(lib, "TTF_SetFontSize", t.SetFontSize) &&
        LoadFunction(lib, "TTF_SetFontHinting", t.SetFontHinting) &&
        LoadFunction(lib, "TTF_SetFontKerning", t.SetFontKerning) &&
        LoadFunction(lib, "TTF_SetFontDirection", t.SetFontDirection) &&
        LoadFunction(lib, "TTF_SetFontScriptName", t.SetFontScriptName) &&
        LoadFunction(lib, "TTF_SizeUTF8", t.SizeUTF8) &&
        LoadFunction(lib, "TTF_RenderUTF8_Blended", t.RenderUTF8_Blended) &&
        LoadFunction(lib, "TTF_FontHeight", t.FontHeight) && LoadFunction(lib, "TTF_FontAscent", t.FontAscent) &&
        LoadFunction(lib, "TTF_FontLineSkip", t.FontLineSkip);
    if (!all) {
        Log::Error(std::string("text: ") + kTtfFile + " lacks a function the game uses, no text is drawn");
        SDL_UnloadObject(lib);
        return false;
    }
    return true;  // kept open for the life of the process
}

TtfLibrary library;
std::once_flag once;
bool opened = false;
void OpenOnce() {
    std::call_once(once, [] { opened = Open(library); });
}
}  // namespace

void TtfLibrary::Preload() {
    // Detached: a caller of Get() waits in call_once until the opening is done.
    std::thread(OpenOnce).detach();
}

const TtfLibrary* TtfLibrary::Get() {
    OpenOnce();
    return opened ? &library : nullptr;
}

}  // namespace qb
