// Web requests through libsoup 3: one asynchronous step at a time per request (send, then reads
// of the body), a main-loop time-out that cancels it, and redirects resolved by hand.
#include "platform/desktop/soup_http_client.h"

#include <libsoup/soup.h>

#include <array>
#include <string>

namespace glintory::platform {

struct SoupHttpClient::Request {
    SoupHttpClient* owner = nullptr;  ///< nullptr once abandoned (cancelled or client gone)
    HttpRequestId id = 0;
    HttpRequest request;
    HttpDone done;
    std::string url;
    int redirects = 0;
    SoupMessage* message = nullptr;
    GInputStream* stream = nullptr;
    GCancellable* cancellable = nullptr;
    GSource* timeout = nullptr;  ///< ours, on the sending thread's main context
    bool timedOut = false;
    bool bodyRead = false;        ///< the stream reached its end
    goffset expectedLength = -1;  ///< the Content-Length announced, if any
    std::string error;            ///< a failure known before any request went out
    std::string body;
    std::array<char, 16384> chunk{};
};

namespace {

/// Attaches `source` to the thread-default main context, where libsoup answers too.
void attach(GSource* source, GSourceFunc fn, void* data) {
    g_source_set_callback(source, fn, data, nullptr);
    GMainContext* context = g_main_context_ref_thread_default();
    g_source_attach(source, context);
    g_main_context_unref(context);
}

void dropTimeout(GSource*& timeout) {
    if (!timeout) return;
    g_source_destroy(timeout);
    g_source_unref(timeout);
    timeout = nullptr;
}

bool isRedirect(guint status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

SoupHttpClient::SoupHttpClient() {
    session_ = soup_session_new_with_options("user-agent", "glintory/1.0", nullptr);
}

SoupHttpClient::~SoupHttpClient() {
    auto requests = std::move(requests_);
    for (auto& [id, r] : requests) {
        r->owner = nullptr;
        r->done = nullptr;
        dropTimeout(r->timeout);
        g_cancellable_cancel(r->cancellable);
    }
    g_object_unref(session_);
}

HttpRequestId SoupHttpClient::send(HttpRequest request, HttpDone done) {
    auto* r = new Request;
    r->owner = this;
    r->id = nextId_++;
    r->done = std::move(done);
    r->request = std::move(request);
    r->cancellable = g_cancellable_new();
    requests_.emplace(r->id, r);
    if (r->request.timeoutMs > 0) {
        r->timeout = g_timeout_source_new(static_cast<guint>(r->request.timeoutMs));
        attach(r->timeout, reinterpret_cast<GSourceFunc>(&onTimeout), r);
    }
    HttpRequestId id = r->id;
    r->url = r->request.url;
    fetch(r);
    return id;
}

void SoupHttpClient::cancel(HttpRequestId id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    Request* r = it->second;
    requests_.erase(it);
    r->owner = nullptr;
    r->done = nullptr;
    dropTimeout(r->timeout);
    g_cancellable_cancel(r->cancellable);  // last: the request may be freed from here on
}

void SoupHttpClient::fetch(Request* r) {
    r->message = isFetchableAddress(r->url) ? soup_message_new("GET", r->url.c_str()) : nullptr;
    if (!r->message) {
        r->error = "only http and https addresses are fetched";
        failLater(r);
        return;
    }
    soup_message_set_flags(r->message, SOUP_MESSAGE_NO_REDIRECT);
    SoupSession* session = r->owner ? r->owner->session_ : nullptr;
    if (!session) {
        r->error = "abandoned";
        failLater(r);
        return;
    }
    soup_session_send_async(session, r->message, G_PRIORITY_DEFAULT, r->cancellable,
                            reinterpret_cast<GAsyncReadyCallback>(&onSent), r);
}

int SoupHttpClient::onIdleFailure(void* data) {
    auto* r = static_cast<Request*>(data);
    fail(r, r->error);
    return G_SOURCE_REMOVE;
}

void SoupHttpClient::failLater(Request* r) {
    GSource* idle = g_idle_source_new();
    attach(idle, reinterpret_cast<GSourceFunc>(&onIdleFailure), r);
    g_source_unref(idle);
}

int SoupHttpClient::onTimeout(void* data) {
    auto* r = static_cast<Request*>(data);
    g_source_unref(r->timeout);  // the main loop holds it while it runs
    r->timeout = nullptr;
    r->timedOut = true;
    g_cancellable_cancel(r->cancellable);  // last: the request may be freed from here on
    return G_SOURCE_REMOVE;
}

namespace {

/// The text for a failed step: a time-out is named as such.
std::string describe(GError* error, bool timedOut, int timeoutMs) {
    if (timedOut) return "timed out after " + std::to_string(timeoutMs) + " ms";
    return error ? error->message : "unknown failure";
}

}  // namespace

void SoupHttpClient::onSent(void* source, void* result, void* data) {
    auto* r = static_cast<Request*>(data);
    GError* error = nullptr;
    GInputStream* stream =
        soup_session_send_finish(SOUP_SESSION(source), G_ASYNC_RESULT(result), &error);
    if (!stream) {
        std::string text = describe(error, r->timedOut, r->request.timeoutMs);
        g_error_free(error);
        return fail(r, text);
    }
    r->stream = stream;
    guint status = soup_message_get_status(r->message);
    SoupMessageHeaders* headers = soup_message_get_response_headers(r->message);
    const char* location = soup_message_headers_get_one(headers, "Location");
    if (isRedirect(status) && location && *location) {
        auto target = resolveHttpLocation(r->url, location);
        if (!target) return fail(r, "redirect to a refused address");
        if (!r->request.followRedirects) {
            HttpResult answer;
            answer.status = static_cast<int>(status);
            answer.url = r->url;
            answer.location = *target;
            answer.error = "redirect not followed";
            return finish(r, std::move(answer));
        }
        if (!isSameHostRedirect(r->url, *target)) return fail(r, "redirect to another host");
        if (++r->redirects > kMaxHttpRedirects) return fail(r, "too many redirects");
        // The redirect's own body is dropped unread: cancel it, and go on with a fresh token.
        g_cancellable_cancel(r->cancellable);
        g_clear_object(&r->stream);
        g_clear_object(&r->message);
        g_clear_object(&r->cancellable);
        r->cancellable = g_cancellable_new();
        r->url = *target;
        return fetch(r);
    }
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
        r->expectedLength = soup_message_headers_get_content_length(headers);
        if (r->expectedLength > static_cast<goffset>(kMaxHttpAnswerBytes)) {
            return fail(r, "answer larger than 1 MiB");
        }
    }
    readMore(r);
}

void SoupHttpClient::readMore(Request* r) {
    g_input_stream_read_async(r->stream, r->chunk.data(), r->chunk.size(), G_PRIORITY_DEFAULT,
                              r->cancellable, reinterpret_cast<GAsyncReadyCallback>(&onRead), r);
}

void SoupHttpClient::onRead(void* source, void* result, void* data) {
    auto* r = static_cast<Request*>(data);
    GError* error = nullptr;
    gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), G_ASYNC_RESULT(result), &error);
    if (n < 0) {
        std::string text = describe(error, r->timedOut, r->request.timeoutMs);
        g_error_free(error);
        return fail(r, text);
    }
    if (n > 0) {
        r->body.append(r->chunk.data(), static_cast<std::size_t>(n));
        if (r->body.size() > kMaxHttpAnswerBytes) return fail(r, "answer larger than 1 MiB");
        return readMore(r);
    }
    r->bodyRead = true;
    // libsoup takes a connection closed early for the end of the body; it is a cut-off answer.
    if (r->expectedLength >= 0 && static_cast<goffset>(r->body.size()) != r->expectedLength) {
        return fail(r, "connection closed inside the body");
    }
    HttpResult answer;
    answer.status = static_cast<int>(soup_message_get_status(r->message));
    answer.ok = answer.status >= 200 && answer.status < 300;
    answer.body = std::move(r->body);
    answer.url = r->url;
    if (!answer.ok) answer.error = "HTTP status " + std::to_string(answer.status);
    finish(r, std::move(answer));
}

void SoupHttpClient::fail(Request* r, const std::string& error) {
    HttpResult result;
    result.error = error;
    result.url = r->url;
    finish(r, std::move(result));
}

void SoupHttpClient::finish(Request* r, HttpResult result) {
    dropTimeout(r->timeout);
    HttpDone done;
    if (r->owner) {
        r->owner->requests_.erase(r->id);
        done = std::move(r->done);
    }
    // A body left unread is cancelled first, so dropping its stream never waits for the rest.
    if (r->stream && !r->bodyRead) g_cancellable_cancel(r->cancellable);
    g_clear_object(&r->stream);
    g_clear_object(&r->message);
    g_clear_object(&r->cancellable);
    delete r;
    if (done) done(result);
}

}  // namespace glintory::platform
