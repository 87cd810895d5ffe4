#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// How a web request ended.
enum class WebRequestResult { Success, ConnectionError, ProtocolError, DataProcessingError };

/// Outcome of a finished request.
struct WebResponse {
    WebRequestResult result = WebRequestResult::ConnectionError;  ///< kind of outcome
    long statusCode = 0;                                          ///< HTTP status, 0 when no response arrived
    std::string body;                                             ///< response body (also for 4xx/5xx answers)
    std::string error;                                            ///< empty on Success; otherwise a plain description
};

namespace detail {
struct WebTransfer;
}

/// An HTTP GET run on a background thread and completed on the main thread by PumpCompleted.
/// Destroying the request cancels it; its callback never runs after the destructor has returned.
/// Request headers are never logged (they often carry credentials).
class WebRequest {
public:
    /// Called on the main thread, inside PumpCompleted, once the request has finished; it may destroy the request.
    using CompletedCallback = std::function<void(const WebResponse&)>;

    /// Default for Timeout.
    static constexpr double DefaultTimeoutSeconds = 60.0;
    /// Default for MaxBodyBytes.
    static constexpr std::size_t DefaultMaxBodyBytes = 32u * 1024u * 1024u;

    /// A GET of url (http or https only).
    explicit WebRequest(std::string url);
    /// Same as the constructor, for call sites that keep requests by pointer.
    static std::unique_ptr<WebRequest> Get(std::string url);
    /// Cancels a running transfer.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Adds a request header; false (and a logged error naming the header, not its value) when name or value holds a line break or the name is empty.
    bool SetRequestHeader(std::string name, std::string value);
    /// Whole-request time limit in seconds; 0 means none.
    void SetTimeout(double seconds);
    /// Whole-request time limit in seconds.
    double Timeout() const { return _timeoutSeconds; }
    /// Largest body accepted; a larger one aborts the transfer with DataProcessingError.
    void SetMaxBodyBytes(std::size_t bytes);
    /// Largest body accepted, in bytes.
    std::size_t MaxBodyBytes() const { return _maxBodyBytes; }

    /// Starts the transfer; a second call is ignored with a warning.
    void Send(CompletedCallback onCompleted = {});
    /// Cancels the transfer; it completes (in the next PumpCompleted) as ConnectionError "Request aborted".
    void Abort();

    /// True once the outcome has been delivered on the main thread.
    bool IsDone() const { return _done; }
    /// The outcome; meaningful once IsDone.
    const WebResponse& Response() const { return _response; }
    /// Shorthand for Response().result.
    WebRequestResult Result() const { return _response.result; }
    /// Shorthand for Response().statusCode.
    long ResponseCode() const { return _response.statusCode; }
    /// Shorthand for Response().body.
    const std::string& Text() const { return _response.body; }
    /// Shorthand for Response().error.
    const std::string& Error() const { return _response.error; }
    /// The url.
    const std::string& Url() const { return _url; }

    /// Delivers every finished request's outcome and runs its callback; the frame loop calls this once per frame on the main thread.
    static void PumpCompleted();
    /// Number of requests sent and not yet delivered.
    static std::size_t PendingCount();
    /// Reproducible mode (counted headless runs): a request sent in it still runs in the background, and its
    /// outcome is delivered by the PumpCompleted on which its time limit ends, counted in frames of frameSeconds
    /// (a 5 s limit at 1/30 s: the 150th pump after Send); one still running then ends as "Request timeout". So an
    /// answer lands on a fixed frame whatever the network's timing, and no request ever holds the frame loop.
    /// Outcomes due on the same pump are delivered in the order sent. Without a time limit a request is delivered
    /// on the first pump after it finished.
    static void SetSynchronous(bool synchronous, double frameSeconds = 1.0 / 30.0);
    /// Whether requests sent now are delivered on fixed frames.
    static bool Synchronous();

private:
    friend struct detail::WebTransfer;
    void Deliver(WebResponse response);

    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    double _timeoutSeconds = DefaultTimeoutSeconds;
    std::size_t _maxBodyBytes = DefaultMaxBodyBytes;
    std::shared_ptr<detail::WebTransfer> _transfer;
    CompletedCallback _onCompleted;
    WebResponse _response;
    bool _done = false;
};

}  // namespace engine
