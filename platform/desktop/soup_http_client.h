// Web requests through libsoup 3 on the GLib main loop, with time-outs, the size cap and
// redirects followed by hand (http and https only).
#pragma once

#include <map>

#include "platform/http_client.h"

typedef struct _SoupSession SoupSession;

namespace glintory::platform {

/// Everything runs on the thread-default main context of the thread that sends; the answer
/// arrives while that context is iterated. Destroying the client abandons what is pending.
class SoupHttpClient : public HttpClient {
public:
    SoupHttpClient();
    ~SoupHttpClient() override;
    SoupHttpClient(const SoupHttpClient&) = delete;
    SoupHttpClient& operator=(const SoupHttpClient&) = delete;

    HttpRequestId send(HttpRequest request, HttpDone done) override;
    void cancel(HttpRequestId id) override;

    std::size_t pending() const { return requests_.size(); }

private:
    struct Request;
    static void fetch(Request* r);
    static void onSent(void* source, void* result, void* data);
    static void onRead(void* source, void* result, void* data);
    static int onTimeout(void* data);
    static int onIdleFailure(void* data);
    static void failLater(Request* r);
    static void readMore(Request* r);
    static void finish(Request* r, HttpResult result);
    static void fail(Request* r, const std::string& error);

    SoupSession* session_ = nullptr;
    std::map<HttpRequestId, Request*> requests_;
    HttpRequestId nextId_ = 1;
};

}  // namespace glintory::platform
