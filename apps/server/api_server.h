// glintory-server's HTTP side: a libsoup 3 server on 127.0.0.1 that answers every request with
// its sample page or its failure mode, logs each request in one line, and takes orders at
// /__control.
#pragma once

#include <deque>
#include <string>

#include "apps/server/failure_modes.h"
#include "apps/server/sample_pages.h"

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;
typedef struct _GHashTable GHashTable;

namespace glintory::server {

struct ServerOptions {
    int port = 8765;  ///< 0: an ephemeral port
    std::string prefix = "tarn";
    bool quiet = false;  ///< no request lines on stderr
};

class ApiServer {
public:
    explicit ApiServer(ServerOptions options);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    /// Listens on 127.0.0.1 only; false with `error` set when the port cannot be had.
    bool listen(std::string* error);
    int port() const { return port_; }
    FailureModes& failures() { return failures_; }

private:
    static void onRequest(SoupServer* server, SoupServerMessage* msg, const char* path,
                          GHashTable* query, void* self);
    void handle(SoupServerMessage* msg, const PageRequest& request, const std::string& line);
    void control(SoupServerMessage* msg, const PageRequest& request);
    void log(const std::string& line);

    ServerOptions options_;
    SoupServer* server_ = nullptr;
    FailureModes failures_;
    Site site_;
    int port_ = 0;
    std::deque<std::string> recent_;  ///< the last request lines, for /__requests
};

}  // namespace glintory::server
