// The libsoup server of glintory-server: routing to the sample pages, the failure modes (some of
// them written straight onto the stolen connection), the control endpoint and the request log.
#include "apps/server/api_server.h"

#include <libsoup/soup.h>

#include <iostream>

namespace glintory::server {

namespace {

// Serves the sample pages over HTTP and can spoil the answers on request. onRequest copies what
// libsoup passes into a PageRequest, and handle sends control paths aside, asks failures_ which
// mode the path has, logs the request and then answers normally, late, or with raw bytes on the
// stolen connection. control changes failures_, which the following requests read. recent_,
// failures_ and site_ are shared without a lock, so requests have to be handled on one thread, the
// one running the main loop. listen must succeed before pages are built, since it fills the base
// address of their links.
constexpr std::size_t kRecentLines = 1000;
// The padding alone is one byte over 2 MiB, so the body passes that size however short the page
// is.
constexpr std::size_t kOversizedBytes = 2 * 1024 * 1024 + 1;

// Headers are replaced, not appended, so a second call leaves no duplicates. no-store makes a
// client ask again, so a changed failure mode shows on the next load. The body is copied because
// callers often pass a temporary.
void setAnswer(SoupServerMessage* msg, const PageAnswer& answer) {
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
    if (!answer.location.empty())
        soup_message_headers_replace(headers, "Location", answer.location.c_str());
    soup_server_message_set_status(msg, static_cast<guint>(answer.status), nullptr);
    soup_server_message_set_response(msg, answer.contentType.c_str(), SOUP_MEMORY_COPY,
                                     answer.body.data(), answer.body.size());
}

/// The page with its <title> text replaced; answers without a title are left alone.
PageAnswer retitled(PageAnswer answer, const std::string& title) {
    // The tags are matched literally, and 7 is the length of "<title>": in "<title>Ad</title>" the
    // closing tag is at 9, so 9 - 0 - 7 = 2 characters are replaced. An empty title leaves the tag
    // pair in place.
    auto open = answer.body.find("<title>");
    auto close = answer.body.find("</title>");
    if (open != std::string::npos && close != std::string::npos && close > open) {
        answer.body.replace(open + 7, close - open - 7, title);
    }
    return answer;
}

/// Takes the connection from libsoup, writes `bytes` on it and closes it now, or after
/// `closeAfterMs` when that is above 0. `msg` is gone afterwards.
void writeRawAndClose(SoupServerMessage* msg, const std::string& bytes, int closeAfterMs = 0) {
    // From here libsoup no longer answers this message, and the stream reference belongs to this
    // function, which must release it on each path.
    GIOStream* io = soup_server_message_steal_connection(msg);
    if (!io) return;
    if (!bytes.empty()) {
        GOutputStream* out = g_io_stream_get_output_stream(io);
        // Write errors are ignored: the client may have hung up already, and the connection is
        // closed anyway.
        g_output_stream_write_all(out, bytes.data(), bytes.size(), nullptr, nullptr, nullptr);
        g_output_stream_flush(out, nullptr, nullptr);
    }
    if (closeAfterMs <= 0) {
        g_io_stream_close(io, nullptr, nullptr);
        g_object_unref(io);
        return;
    }
    // The timer takes over the stream reference. It returns G_SOURCE_REMOVE, so it runs once and
    // the reference is dropped once.
    g_timeout_add(
        static_cast<guint>(closeAfterMs),
        [](gpointer data) -> gboolean {
            auto* stream = static_cast<GIOStream*>(data);
            g_io_stream_close(stream, nullptr, nullptr);
            g_object_unref(stream);
            return G_SOURCE_REMOVE;
        },
        io);
}

// The length is whatever the caller claims, not measured here; Stall and Truncated announce more
// bytes than they send.
std::string rawHead(int status, const std::string& contentType, std::size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " OK\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

/// A paused message answered after a delay, unless its client went away first.
struct Delayed {
    SoupServerMessage* msg;
    PageAnswer answer;
    bool finished = false;
};

void answerLater(SoupServerMessage* msg, PageAnswer answer, int delayMs) {
    // Belongs to the timer below, which deletes it whether or not an answer is sent.
    auto* d = new Delayed{msg, std::move(answer)};
    // Keeps the message alive until the timer fires, even if the client leaves and libsoup drops
    // its own reference.
    g_object_ref(msg);
    g_signal_connect_swapped(
        msg, "finished",
        G_CALLBACK(+[](Delayed* self, SoupServerMessage*) { self->finished = true; }), d);
    // Without the pause libsoup would send the response as soon as the request handler returns.
    soup_server_message_pause(msg);
    g_timeout_add(
        static_cast<guint>(delayMs),
        [](gpointer data) -> gboolean {
            auto* self = static_cast<Delayed*>(data);
            // Must come before the delete: once unpaused, the message goes on to emit "finished",
            // and the handler would then write into freed memory.
            g_signal_handlers_disconnect_by_data(self->msg, self);
            if (!self->finished) {
                setAnswer(self->msg, self->answer);
                soup_server_message_unpause(self->msg);
            }
            g_object_unref(self->msg);
            delete self;
            return G_SOURCE_REMOVE;
        },
        d);
}

}  // namespace

// The space at the end of the server header makes libsoup add its own name and version. The
// handler is registered without a path, so it receives every path, and it holds a bare pointer to
// this object, which therefore must stay at the same address while the server runs.
ApiServer::ApiServer(ServerOptions options) : options_(std::move(options)) {
    site_.prefix = options_.prefix;
    server_ = soup_server_new("server-header", "glintory-server/1.0 ", nullptr);
    soup_server_add_handler(server_, nullptr,
                            reinterpret_cast<SoupServerCallback>(&ApiServer::onRequest), this,
                            nullptr);
}

ApiServer::~ApiServer() {
    soup_server_disconnect(server_);
    g_object_unref(server_);
}

bool ApiServer::listen(std::string* error) {
    GError* e = nullptr;
    // The range is tested before the cast to unsigned. When it fails, the listen call is skipped
    // and e stays null, which is how the message becomes "bad port".
    if (options_.port < 0 || options_.port > 65535 ||
        !soup_server_listen_local(server_, static_cast<guint>(options_.port),
                                  SOUP_SERVER_LISTEN_IPV4_ONLY, &e)) {
        if (error) *error = e ? e->message : "bad port";
        if (e) g_error_free(e);
        return false;
    }
    // The port is read back from the server because with port 0 the system chooses it. Only then
    // can the base address be put together.
    GSList* uris = soup_server_get_uris(server_);
    if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    site_.base = "http://127.0.0.1:" + std::to_string(port_);
    return true;
}

void ApiServer::log(const std::string& line) {
    if (!options_.quiet) std::cerr << line << std::endl;
    recent_.push_back(line);
    if (recent_.size() > kRecentLines) recent_.pop_front();
}

void ApiServer::onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable* query,
                          void* self) {
    auto* server = static_cast<ApiServer*>(self);
    PageRequest request;
    request.path = path ? path : "/";
    // The table is null when the URL has no query.
    if (query) {
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, query);
        while (g_hash_table_iter_next(&it, &key, &value)) {
            request.query[static_cast<const char*>(key)] = static_cast<const char*>(value);
        }
    }
    // The log shows the query as it stands in the URI, while request.query holds the decoded
    // values.
    const char* raw = g_uri_get_query(soup_server_message_get_uri(msg));
    std::string line = std::string(soup_server_message_get_method(msg)) + " " + request.path +
                       (raw ? std::string("?") + raw : "");
    server->handle(msg, request, line);
}

void ApiServer::handle(SoupServerMessage* msg, const PageRequest& request,
                       const std::string& line) {
    // The two service paths come before the failure lookup, so a global mode such as dead cannot
    // block the request that resets it. They also skip the method check.
    if (request.path == "/__control") return control(msg, request);
    if (request.path == "/__requests") {
        std::string text;
        for (const std::string& l : recent_)
            text += l + "\n";
        // The text is built first, so the reply still contains the lines being cleared.
        if (request.query.count("clear")) recent_.clear();
        return setAnswer(msg, {200, "text/plain; charset=utf-8", text, ""});
    }
    std::string method = soup_server_message_get_method(msg);
    if (method != "GET" && method != "HEAD") {
        log(line + " -> 405");
        return setAnswer(msg, {405, "text/plain; charset=utf-8", "GET only\n", ""});
    }

    // NotFound replaces the page itself; the other modes start from the normal answer and distort
    // it below.
    Failure failure = failures_.forPath(request.path);
    PageAnswer answer =
        failure == Failure::NotFound ? notFoundPage(request.path) : answerFor(request, site_);
    std::string mode =
        failure == Failure::None ? "" : std::string(" [") + failureName(failure) + "]";
    // The status logged is that of the page before distortion, so a dropped connection may read
    // "-> 200 [dead]".
    log(line + " -> " + std::to_string(answer.status) + mode);
    switch (failure) {
        case Failure::None:
        case Failure::NotFound:
            return setAnswer(msg, answer);
        case Failure::Empty:
            return setAnswer(msg, {200, answer.contentType, "", ""});
        case Failure::EmptyTitle:
            return setAnswer(msg, retitled(answer, ""));
        case Failure::NgTitle:
            return setAnswer(msg, retitled(answer, "ページが見つかりません"));
        case Failure::Slow:
            return answerLater(msg, answer, failures_.delayMs());
        case Failure::Stall: {
            // Announces the full length but sends half, 500 bytes of a 1001-byte body, then holds
            // the connection open for the set delay so the client keeps waiting.
            std::string head = rawHead(answer.status, answer.contentType, answer.body.size());
            return writeRawAndClose(msg, head + answer.body.substr(0, answer.body.size() / 2),
                                    failures_.delayMs());
        }
        case Failure::Dead:
            return writeRawAndClose(msg, "");
        case Failure::Oversized: {
            std::string padding(kOversizedBytes, ' ');
            // The spaces go before the last closing body tag, so the document stays well formed;
            // without that tag they go at the end.
            auto at = answer.body.rfind("</body>");
            answer.body.insert(at == std::string::npos ? answer.body.size() : at, padding);
            SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
            // Chunked encoding sends no Content-Length, so the client learns the size only while
            // receiving. The body goes out in pieces of 64 KiB, at least 33 of them.
            soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
            soup_message_headers_set_content_type(headers, answer.contentType.c_str(), nullptr);
            SoupMessageBody* body = soup_server_message_get_response_body(msg);
            for (std::size_t i = 0; i < answer.body.size(); i += 64 * 1024) {
                std::string piece = answer.body.substr(i, 64 * 1024);
                soup_message_body_append(body, SOUP_MEMORY_COPY, piece.data(), piece.size());
            }
            soup_message_body_complete(body);
            soup_server_message_set_status(msg, 200, nullptr);
            return;
        }
        case Failure::Malformed:
            // The status code is spelled with the letter O and the length is no number, so the
            // head cannot be parsed as HTTP.
            return writeRawAndClose(msg, "HTTP/1.1 2OO OKAY\r\nContent-Length: lots\r\n\r\n<html>");
        case Failure::Truncated: {
            // Unlike Stall, the whole page is sent and the connection closes at once, but 4096
            // more bytes were promised: a 1000-byte body is announced as 5096.
            std::string head =
                rawHead(answer.status, answer.contentType, answer.body.size() + 4096);
            return writeRawAndClose(msg, head + answer.body);
        }
    }
}

void ApiServer::control(SoupServerMessage* msg, const PageRequest& request) {
    auto text = [&](int status, const std::string& body) {
        setAnswer(msg, {status, "text/plain; charset=utf-8", body, ""});
    };
    auto get = [&](const char* key) {
        auto it = request.query.find(key);
        return it == request.query.end() ? std::string() : it->second;
    };
    // Applied before the mode is looked at, so a valid delay stays set even if the mode is then
    // refused.
    if (std::string delay = get("delay_ms"); !delay.empty()) {
        // Seven digits reach at most 9999999, which fits an int, so std::stoi cannot throw here.
        if (delay.size() > 7 || delay.find_first_not_of("0123456789") != std::string::npos) {
            return text(400, "delay_ms must be a whole number of milliseconds\n");
        }
        failures_.setDelayMs(std::stoi(delay));
    }
    std::string mode = get("mode");
    std::string path = get("path");
    if (mode == "reset") {
        failures_.reset();
    } else if (!mode.empty()) {
        auto failure = parseFailure(mode);
        if (!failure) return text(400, "unknown mode " + mode + "\n");
        // A path entry wins over the global mode: mode=ok with a path exempts that path from a
        // global fault.
        if (path.empty()) {
            failures_.setGlobal(*failure);
        } else {
            failures_.setPath(path, *failure);
        }
    }
    log("control: " + (mode.empty() ? std::string("(query)") : mode) +
        (path.empty() ? "" : " " + path));
    text(200, failures_.describe());
}

}  // namespace glintory::server
