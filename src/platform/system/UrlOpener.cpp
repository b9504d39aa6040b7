/*
 * Sends an address either to an installed sink or to SDL. It is recorded in g_last before the
 * route is chosen, so LastOpened reports it even when SDL fails; the sink route reports success.
 */
#include "platform/system/UrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace qb {

namespace {
std::function<void(const std::string&)> g_sink;
std::string g_last;
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    g_last = url;
    if (g_sink) {
        g_sink(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void UrlOpener::SetSink(std::function<void(const std::string&)> sink) { g_sink = std::move(sink); }
const std::string& UrlOpener::LastOpened() { return g_last; }

}  // namespace qb
