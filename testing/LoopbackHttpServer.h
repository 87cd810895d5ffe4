#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

/// A request as the loopback server saw it.
struct HttpRequestRecord {
    std::string method;                               ///< "GET", "POST", ...
    std::string path;                                 ///< path without the query
    std::multimap<std::string, std::string> headers;  ///< names as sent
    std::map<std::string, std::string> query;         ///< decoded query parameters
    std::string body;                                 ///< request body

    /// First value of a header (case-insensitive name), empty when absent.
    std::string Header(std::string_view name) const;
};

/// What a route answers.
struct HttpReply {
    int status = 200;                                          ///< HTTP status code
    std::string body;                                          ///< response body
    std::string contentType = "text/plain";                    ///< Content-Type header
    std::vector<std::pair<std::string, std::string>> headers;  ///< extra response headers
    double delaySeconds = 0.0;  ///< wait before answering (cut short when the server stops)
    bool chunked = false;       ///< send without Content-Length, in chunks
};

/// Route handler; runs on a server thread.
using HttpHandler = std::function<HttpReply(const HttpRequestRecord&)>;

/// HTTP server on 127.0.0.1 with an ephemeral port, serving scripted routes; for tests only.
/// Routes may be added while it runs. Unknown paths answer 404 "no route".
class LoopbackHttpServer {
public:
    /// Binds and starts serving; throws std::runtime_error when no port can be bound.
    LoopbackHttpServer();
    /// Stops and joins the server threads; pending delayed replies are cut short.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// Serves method + path (exact match) with a handler.
    void Route(std::string method, std::string path, HttpHandler handler);
    /// Serves GET path with a handler.
    void Get(std::string path, HttpHandler handler);
    /// Serves GET path with a fixed reply.
    void Get(std::string path, HttpReply reply);
    /// Serves POST path with a handler.
    void Post(std::string path, HttpHandler handler);

    /// The bound port.
    int Port() const { return _port; }
    /// "http://127.0.0.1:<port>".
    std::string BaseUrl() const;
    /// BaseUrl() + path (path should start with "/").
    std::string Url(std::string_view path) const;
    /// Every request received so far, oldest first.
    std::vector<HttpRequestRecord> Requests() const;
    /// Number of requests received so far.
    std::size_t RequestCount() const;
    /// Stops serving (idempotent); later connections are refused.
    void Stop();

    /// A 127.0.0.1 port where connections are refused (a socket bound but never listening, kept for the process).
    static int RefusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _port = 0;
};

}  // namespace engine::test
