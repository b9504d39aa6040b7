#pragma once
#include <curl/curl.h>

namespace qb {

// libcurl, opened the first time a request needs it rather than when the game starts: curl and
// the TLS, Kerberos and LDAP libraries it brings take a quarter of the libraries a start would
// otherwise load before its first frame. Get() opens it once (any thread) and is null when it
// cannot be opened; requests then fail with an error, as without a network.
struct CurlLibrary {
    static const CurlLibrary* Get();

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

}  // namespace qb
