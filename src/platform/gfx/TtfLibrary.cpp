/*
 * Loads SDL_ttf at run time and fills a TtfLibrary with pointers to its functions. Preload and Get
 * end in the same OpenOnce(Open) call, one on a background thread and the other on the caller's
 * own thread.
 */
#include "platform/gfx/TtfLibrary.h"

#include <SDL_loadso.h>

#include <thread>

#include "platform/LibraryLoader.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kTtfFile = "libSDL2_ttf.so";
#else
constexpr const char* kTtfFile = "libSDL2_ttf-2.0.so.0";
#endif

// The && chain stops at the first lookup that yields false, so one absent symbol makes the whole
// opening fail instead of leaving a table with gaps. A function added to the struct needs its own
// link in this chain, or its pointer stays null.
bool Open(TtfLibrary& t) {
    return OpenLibrary(kTtfFile, "no text is drawn", [&t](void* lib) {
               return LoadFunction(lib, "TTF_Init", t.Init) && LoadFunction(lib, "TTF_Quit", t.Quit) &&
                      LoadFunction(lib, "TTF_OpenFontRW", t.OpenFontRW) &&
                      LoadFunction(lib, "TTF_CloseFont", t.CloseFont) &&
                      LoadFunction(lib, "TTF_SetFontSize", t.SetFontSize) &&
                      LoadFunction(lib, "TTF_SetFontHinting", t.SetFontHinting) &&
                      LoadFunction(lib, "TTF_SetFontKerning", t.SetFontKerning) &&
                      LoadFunction(lib, "TTF_SetFontDirection", t.SetFontDirection) &&
                      LoadFunction(lib, "TTF_SetFontScriptName", t.SetFontScriptName) &&
                      LoadFunction(lib, "TTF_SizeUTF8", t.SizeUTF8) &&
                      LoadFunction(lib, "TTF_RenderUTF8_Blended", t.RenderUTF8_Blended) &&
                      LoadFunction(lib, "TTF_FontHeight", t.FontHeight) &&
                      LoadFunction(lib, "TTF_FontAscent", t.FontAscent) &&
                      LoadFunction(lib, "TTF_FontLineSkip", t.FontLineSkip);
           }) != nullptr;
}
}  // namespace

void TtfLibrary::Preload() {
    // Detached: a caller of Get() waits for the opening until it is done.
    std::thread([] { Get(); }).detach();
}

const TtfLibrary* TtfLibrary::Get() { return OpenOnce(Open); }

}  // namespace qb
