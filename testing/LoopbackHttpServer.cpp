/*
 * Answers real HTTP requests on the loopback interface from a table of scripted routes and keeps a
 * record of each one. The constructor binds a port and starts a listening thread; httplib then
 * passes requests to Impl::Serve on its own threads, which logs the request, looks up the handler
 * and turns its HttpReply into a response. The test thread adds routes and reads the log
 * meanwhile, so both sit behind one mutex. Stop wakes delayed replies before it joins the thread.
 */
#include "testing/LoopbackHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {

namespace {
// The size check must come first: this form of std::equal reads as many characters from b as a
// has. The casts are needed because std::tolower is undefined for negative char values.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Scans the whole map because its keys keep their case: Header("content-type") finds
// "Content-Type", which a plain find would miss.
std::string HttpRequestRecord::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameNameIgnoringCase(key, name)) return value;
    return {};
}

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    // Guards stopping, routes and requests, which the test thread and the server threads share.
    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, HttpHandler> routes;
    std::vector<HttpRequestRecord> requests;

    // Runs on a server thread, possibly several at once, so everything but the shared members is
    // kept in locals.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        HttpRequestRecord record;
        record.method = req.method;
        record.path = req.path;
        for (const auto& [k, v] : req.headers) record.headers.emplace(k, v);
        // The query map holds one value per name, so "a=1&a=2" leaves a single entry for a.
        for (const auto& [k, v] : req.params) record.query.emplace(k, v);
        record.body = req.body;
        HttpHandler handler;
        {
            std::lock_guard lock(mutex);
            // Logged before the route is looked up, so requests that end in 404 are recorded too,
            // and a handler that reads the log finds its own request there.
            requests.push_back(record);
            auto it = routes.find({record.method, record.path});
            // Copied so that it can run after the lock is released. A handler may then call Route
            // or Requests without deadlock, and replacing the route does not disturb a call in
            // progress.
            if (it != routes.end()) handler = it->second;
        }
        HttpReply reply = handler ? handler(record) : HttpReply{404, "no route", "text/plain", {}, 0.0, false};
        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            // Waiting releases the mutex, so other requests are served during the delay. The
            // predicate ends the wait at once if Stop has already run; the reply is still filled
            // in afterwards.
            stopSignal.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping; });
        }
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers) res.set_header(k, v);
        if (reply.chunked) {
            // Shared with the lambda because httplib calls the provider after Serve has returned
            // and its locals are gone.
            auto body = std::make_shared<std::string>(std::move(reply.body));
            res.set_chunked_content_provider(reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                // A body of 10000 bytes goes out as 4096, 4096 and 1808; the next call has offset
                // 10000 and ends the stream. An empty body ends on the first call.
                std::size_t n = std::min<std::size_t>(4096, body->size() - offset);
                return sink.write(body->data() + offset, n);
            });
        } else {
            res.set_content(reply.body, reply.contentType);
        }
    }
};

LoopbackHttpServer::LoopbackHttpServer() : _impl(std::make_unique<Impl>()) {
    // Captures the Impl pointer, not this; the Impl stays at one address until the server is
    // destroyed. Each verb is hooked to the same catch-all, and Serve does the real routing.
    auto handler = [impl = _impl.get()](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); };
    const std::string any = ".*";
    _impl->server.Get(any, handler);
    _impl->server.Post(any, handler);
    _impl->server.Put(any, handler);
    _impl->server.Delete(any, handler);
    _impl->server.Patch(any, handler);
    _impl->server.set_keep_alive_max_count(1);  // each request on its own connection: no state leaks between tests
    _port = _impl->server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread exists, so there is nothing to join when the constructor fails.
    if (_port <= 0) throw std::runtime_error("loopback server: cannot bind a port on 127.0.0.1");
    _impl->thread = std::thread([impl = _impl.get()] { impl->server.listen_after_bind(); });
    // Accepting starts at once after bind (the socket already listens), but wait so is_running() is true for Stop.
    for (int i = 0; i < 2000 && !_impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

// The flag is set under the lock so that a reply about to wait cannot miss the wake-up. The lock
// must be gone before the join, because requests still in Serve need it to finish. The joinable
// check lets the destructor follow an explicit call.
void LoopbackHttpServer::Stop() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
    }
    _impl->stopSignal.notify_all();
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

void LoopbackHttpServer::Route(std::string method, std::string path, HttpHandler handler) {
    std::lock_guard lock(_impl->mutex);
    // Assignment replaces an earlier handler for the same method and path.
    _impl->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void LoopbackHttpServer::Get(std::string path, HttpHandler handler) {
    Route("GET", std::move(path), std::move(handler));
}

void LoopbackHttpServer::Get(std::string path, HttpReply reply) {
    // The lambda owns the reply and returns a fresh copy for each request, so the route can be hit
    // repeatedly.
    Route("GET", std::move(path), [reply = std::move(reply)](const HttpRequestRecord&) { return reply; });
}

void LoopbackHttpServer::Post(std::string path, HttpHandler handler) {
    Route("POST", std::move(path), std::move(handler));
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string LoopbackHttpServer::Url(std::string_view path) const { return BaseUrl() + std::string(path); }

// Returns a copy, so the caller can walk it while new requests arrive.
std::vector<HttpRequestRecord> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests;
}

// Counts arrivals, so a request whose reply is still delayed is included.
std::size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->requests.size();
}

int LoopbackHttpServer::RefusedPort() {
    // Set up once, even with concurrent callers; if the lambda throws, the next call tries again.
    static const int port = [] {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) throw std::runtime_error("cannot create a socket for a refused port");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below writes the chosen one back
        // into addr.
        addr.sin_port = 0;
        socklen_t len = sizeof(addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ::close(fd);
            throw std::runtime_error("cannot bind a socket for a refused port");
        }
        // Bound but never listening: the port stays ours and every connect gets a reset. The fd lives until exit.
        return static_cast<int>(ntohs(addr.sin_port));
    }();
    return port;
}

}  // namespace engine::test
