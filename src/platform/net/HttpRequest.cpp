#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace qb {

namespace {
std::once_flag g_curlInit;
std::atomic<long> g_timeoutCap{0};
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
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::shared_ptr<HttpRequest> req(new HttpRequest());
    req->url = std::move(url);
    req->headers_ = std::move(headers);
    req->requestBody_ = std::move(body);
    req->post_ = post;
    long cap = g_timeoutCap.load();
    if (timeoutSeconds <= 0) timeoutSeconds = 15;
    if (cap > 0 && cap < timeoutSeconds) timeoutSeconds = cap;
    req->worker_ = std::thread([r = req.get(), timeoutSeconds] { r->Run(timeoutSeconds); });
    return req;
}

HttpRequest::~HttpRequest() {
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::Run(long timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "curl unavailable";
    } else {
        char err[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeoutSeconds, 10L));
        curl_slist* list = nullptr;
        for (const auto& [k, v] : headers_) list = curl_slist_append(list, (k + ": ").append(v).c_str());
        if (post_) {
            list = curl_slist_append(list, "Content-Type: application/json");
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, requestBody_.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(requestBody_.size()));
        }
        if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, err);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (rc != CURLE_OK)
            error = err[0] ? err : curl_easy_strerror(rc);
        else if (status >= 400)
            error = "HTTP " + std::to_string(status);
        curl_easy_cleanup(curl);
        curl_slist_free_all(list);
    }
    done_.store(true, std::memory_order_release);
}

}  // namespace qb
