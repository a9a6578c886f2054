// A small HTTP server for tests on 127.0.0.1: fixed answers by path, served from worker
// threads, with a log of what was asked.
#pragma once

#include <gio/gio.h>

#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace glintory::platform {

/// Serves fixed pages on 127.0.0.1 from worker threads, logging each request's path. It lives
/// as long as the test process, so no worker outlives it.
class TinyHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;
    };

    TinyHttpServer() {
        // At most eight connections are served at a time, each on its own thread.
        service_ = g_threaded_socket_service_new(8);
        GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
        // Port 0 lets the system choose a free port, so test programs running side by side do not
        // collide. The chosen one is read back from `bound`, and stays 0 if binding failed.
        GSocketAddress* wanted = g_inet_socket_address_new(loopback, 0);
        GSocketAddress* bound = nullptr;
        g_socket_listener_add_address(G_SOCKET_LISTENER(service_), wanted, G_SOCKET_TYPE_STREAM,
                                      G_SOCKET_PROTOCOL_TCP, nullptr, &bound, nullptr);
        port_ = bound ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound)) : 0;
        if (bound) g_object_unref(bound);
        g_object_unref(wanted);
        g_object_unref(loopback);
        // The handler is connected before the service starts, so no connection is accepted without
        // it. It holds `this`, which must stay valid as long as requests can come.
        g_signal_connect(service_, "run", G_CALLBACK(onRun), this);
        g_socket_service_start(G_SOCKET_SERVICE(service_));
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void route(const std::string& path, Reply reply) {
        // Worker threads read the routes while the test changes them, so both sides take the lock.
        // A path routed again gets the new reply from the next request on.
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(reply);
    }
    /// How often `path` was asked for, whatever its query.
    int timesAsked(const std::string& path) const {
        std::lock_guard lock(mutex_);
        int times = 0;
        // "/ad?x=1" is cut at the question mark and counts for "/ad". Without one, find gives npos
        // and substr keeps the whole text.
        for (const auto& asked : log_)
            times += asked.substr(0, asked.find('?')) == path;
        return times;
    }

private:
    static gboolean onRun(GThreadedSocketService*, GSocketConnection* connection, GObject*,
                          gpointer self) {
        static_cast<TinyHttpServer*>(self)->serve(connection);
        // TRUE ends the signal here, so no further handler runs for this connection.
        return TRUE;
    }

    void serve(GSocketConnection* connection) {
        GIOStream* stream = G_IO_STREAM(connection);
        GDataInputStream* in = g_data_input_stream_new(g_io_stream_get_input_stream(stream));
        std::string requestLine;
        // Reads up to the blank line that closes the headers and keeps only the first line. A
        // request body is not read.
        for (bool first = true;; first = false) {
            char* line = g_data_input_stream_read_line(in, nullptr, nullptr, nullptr);
            if (!line) break;
            std::string text(line);
            g_free(line);
            // The stream splits at the line feed and leaves the carriage return. Without this the
            // blank line would be "\r", not empty, and the loop would wait for more input.
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (first) requestLine = text;
            if (text.empty()) break;
        }
        g_object_unref(in);
        std::istringstream words(requestLine);
        std::string method, target;
        words >> method >> target;
        if (target.empty()) return;  // a connection opened ahead of need, then closed

        Reply reply{404, "<title>Nothing here</title>"};
        {
            // The lock covers only the log and the lookup. The reply is copied out, so a slow
            // client does not hold up other requests while its answer is sent.
            std::lock_guard lock(mutex_);
            log_.push_back(target);
            auto known = routes_.find(target.substr(0, target.find('?')));
            if (known != routes_.end()) reply = known->second;
        }
        // The length is counted in bytes, which size() gives also for UTF-8 text. One answer ends
        // the connection, so the client is told to close it.
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\n" +
                           "Content-Type: text/html; charset=utf-8\r\n" +
                           "Content-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                           "Cache-Control: no-store\r\nConnection: close\r\n";
        if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
        std::string answer = head + "\r\n" + reply.body;
        g_output_stream_write_all(g_io_stream_get_output_stream(stream), answer.data(),
                                  answer.size(), nullptr, nullptr, nullptr);
    }

    GSocketService* service_ = nullptr;
    guint16 port_ = 0;
    // Mutable so that the const timesAsked can lock it; it guards both the routes and the log.
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> log_;
};

/// An address on loopback where nothing listens.
inline std::string refusedAddress() {
    // The socket is bound to a port the system picks but never listens. The port number has to be
    // read before the socket is closed, as the address is taken from the open socket.
    GSocket* socket =
        g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr);
    GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress* any = g_inet_socket_address_new(loopback, 0);
    g_socket_bind(socket, any, FALSE, nullptr);
    GSocketAddress* bound = g_socket_get_local_address(socket, nullptr);
    guint16 port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
    g_object_unref(bound);
    g_object_unref(any);
    g_object_unref(loopback);
    g_socket_close(socket, nullptr);
    g_object_unref(socket);
    return "http://127.0.0.1:" + std::to_string(port) + "/ad";
}

}  // namespace glintory::platform
