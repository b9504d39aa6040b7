/*
 * Passes text to the installed sink or, without one, to the SDL clipboard, and remembers the last
 * text given.
 */
#include "platform/system/Clipboard.h"

#include <SDL.h>

#include "platform/Log.h"

namespace qb {

namespace {
std::function<void(const std::string&)> g_sink;
std::string g_last;
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    // Stored before delivery, so LastText returns this text even when SetText returns false.
    g_last = text;
    if (g_sink) {
        g_sink(text);
        return true;
    }
    // SDL's clipboard belongs to its video subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Info("clipboard unavailable: no window");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("clipboard unavailable: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Clipboard::SetSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }
const std::string& Clipboard::LastText() { return g_last; }

}  // namespace qb
