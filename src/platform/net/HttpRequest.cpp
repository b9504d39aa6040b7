/*
 * Runs one HTTP exchange on a thread of its own and leaves the outcome in the request's public
 * fields. The static factories all go through Start, which fills the object before the thread
 * exists; Run then does the transfer and publishes error, status and body with the release store
 * on done_. That flag is the only synchronisation between the two threads, so the inputs must stay
 * unchanged while a request runs.
 */
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <atomic>

#include "platform/net/CurlLibrary.h"

namespace qb {

namespace {
std::atomic<long> g_timeoutCap{0};
// curl calls this once for each chunk that arrives, hence the append. Returning fewer bytes than
// were handed over would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}
}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, long timeoutSeconds) {
    return Start(std::move(url), {}, {}, false, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, Headers headers, long timeoutSeconds) {
    return Start(std::move(url), std::move(headers), {}, false, timeoutSeconds);
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, Headers headers, std::string body,
                                               long timeoutSeconds) {
    return Start(std::move(url), std::move(headers), std::move(body), true, timeoutSeconds);
}

void HttpRequest::SetTimeoutCap(long seconds) { g_timeoutCap.store(seconds); }

std::shared_ptr<HttpRequest> HttpRequest::Start(std::string url, Headers headers, std::string body, bool post,
                                                long timeoutSeconds) {
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->url = std::move(url);
    req->headers_ = std::move(headers);
    req->requestBody_ = std::move(body);
    req->post_ = post;
    long cap = g_timeoutCap.load();
    if (timeoutSeconds <= 0) timeoutSeconds = 15;
    // With a cap of 5, a request for 15 seconds gets 5 and one for 3 keeps 3. Zero and negative
    // values became 15 above, since curl takes 0 as no limit.
    if (cap > 0 && cap < timeoutSeconds) timeoutSeconds = cap;
    // The thread gets a raw pointer: if it held a shared one, the last reference could go on the
    // worker itself, and the destructor would join its own thread.
    req->worker_ = std::thread([r = req.get(), timeoutSeconds] { r->Run(timeoutSeconds); });
    return req;
}

HttpRequest::~HttpRequest() {
    // Waits for the transfer to end, so dropping the last reference to a running request blocks
    // the caller.
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::Run(long timeoutSeconds) {
    // Opened here, on the request's own thread, so that the game never waits for the library.
    const CurlLibrary* lib = CurlLibrary::Get();
    CURL* curl = lib ? lib->easy_init() : nullptr;
    if (!curl) {
        error = "curl unavailable";
    } else {
        char err[CURL_ERROR_SIZE] = {0};
        lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
        lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        lib->easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
        lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds, 10L));
        curl_slist* list = nullptr;
        for (const auto& [k, v] : headers_) list = lib->slist_append(list, (k + ": ").append(v).c_str());
        if (post_) {
            list = lib->slist_append(list, "Content-Type: application/json");
            lib->easy_setopt(curl, CURLOPT_POST, 1L);
            // curl keeps this pointer without copying, so the body has to live in a member until
            // the transfer is over.
            lib->easy_setopt(curl, CURLOPT_POSTFIELDS, requestBody_.c_str());
            lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(requestBody_.size()));
        }
        if (list) lib->easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, err);
        lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        lib->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        CURLcode rc = lib->easy_perform(curl);
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // curl reports success for a completed exchange whatever its status, so a 404 becomes an
        // error here; the received body is kept.
        if (rc != CURLE_OK)
            error = err[0] ? err : lib->easy_strerror(rc);
        else if (status >= 400)
            error = "HTTP " + std::to_string(status);
        lib->easy_cleanup(curl);
        lib->slist_free_all(list);
    }
    done_.store(true, std::memory_order_release);
}

}  // namespace qb
