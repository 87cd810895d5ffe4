#include "engine/io/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"

namespace engine {
namespace detail {

// State shared between the owning WebRequest (main thread) and the transfer thread.
struct WebTransfer {
    // Set before submission, read-only afterwards.
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 0.0;
    std::size_t maxBodyBytes = 0;

    // Touched by the transfer thread only.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    WebResponse response;

    std::atomic<bool> cancelled{false};

    // Reproducible runs, main thread only: the pump that delivers the outcome (-1: the first after it finished),
    // whether the transfer thread has handed it back, and whether its outcome was delivered.
    bool held = false;
    long long duePump = -1;
    bool finished = false;
    bool delivered = false;

    // Owner link: cleared by the owner's destructor so a late completion is dropped, not delivered.
    std::mutex ownerMutex;
    std::condition_variable deliveryEnded;
    WebRequest* owner = nullptr;
    std::thread::id deliveringThread;
    bool delivering = false;

    // Delivers the transfer's own outcome, or replacement when given (a reproducible run's time-out).
    static void DeliverTo(const std::shared_ptr<WebTransfer>& transfer, WebResponse* replacement = nullptr) {
        WebRequest* owner = nullptr;
        {
            std::lock_guard lock(transfer->ownerMutex);
            owner = transfer->owner;
            if (owner == nullptr) return;
            transfer->delivering = true;
            transfer->deliveringThread = std::this_thread::get_id();
        }
        const auto deliver = [&] {  // may destroy owner
            owner->Deliver(std::move(replacement ? *replacement : transfer->response));
        };
        SafeCall(nullptr, deliver, "unknown exception in a web request callback");
        {
            std::lock_guard lock(transfer->ownerMutex);
            transfer->delivering = false;
        }
        transfer->deliveryEnded.notify_all();
    }
};

}  // namespace detail

namespace {

using detail::WebTransfer;

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->cancelled.load()) return 0;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl abort the connection instead of reading the rest
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebTransfer*>(user)->cancelled.load() ? 1 : 0;
}

class TransferThread;
// Set once the first request made the transfer machinery; until then a pump has nothing to look at.
std::atomic<TransferThread*> gTransferThread{nullptr};
std::atomic<bool> gSynchronous{false};
std::atomic<double> gSynchronousFrameSeconds{1.0 / 30.0};
// Reproducible runs, main thread only: pumps so far, and the transfers sent in that mode, in the order sent,
// until their outcome is delivered.
long long gPumps = 0;
std::vector<std::shared_ptr<WebTransfer>> gHeld;

// One thread drives every transfer through a curl multi handle; results queue up for PumpCompleted.
// The thread starts with the first asynchronous request.
class TransferThread {
public:
    static TransferThread& Instance() {
        static TransferThread instance;
        return instance;
    }

    void Submit(std::shared_ptr<WebTransfer> transfer) {
        {
            std::lock_guard lock(_mutex);
            _incoming.push_back(std::move(transfer));
            ++_pending;
            if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        }
        curl_multi_wakeup(_multi);
    }

    void Wake() { curl_multi_wakeup(_multi); }

    // Moves the finished transfers into out (empty on entry); allocates nothing when none finished.
    void TakeCompleted(std::vector<std::shared_ptr<WebTransfer>>& out) {
        std::lock_guard lock(_mutex);
        if (_completed.empty()) return;
        out.swap(_completed);
        _pending -= out.size();
    }

    std::size_t Pending() {
        std::lock_guard lock(_mutex);
        return _pending;
    }

    ~TransferThread() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        curl_multi_wakeup(_multi);
        if (_thread.joinable()) _thread.join();
        gTransferThread.store(nullptr);
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

private:
    TransferThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        gTransferThread.store(this);
    }

    void Start(const std::shared_ptr<WebTransfer>& t) {
        if (!Configure(t)) return;
        _active.emplace(t->easy, t);
        curl_multi_add_handle(_multi, t->easy);
    }

    // Sets up the easy handle; false (and finished) when curl has no memory for one.
    bool Configure(const std::shared_ptr<WebTransfer>& t) {
        t->easy = curl_easy_init();
        if (t->easy == nullptr) {
            Finish(t, CURLE_OUT_OF_MEMORY);
            return false;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Only web protocols, also after redirects: a crafted URL must not reach file:// or others.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
#if LIBCURL_VERSION_NUM >= 0x075700
        // Cancelling (at exit too) must not wait for a host name lookup that never answers.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (t->timeoutSeconds > 0) {
            long ms = std::max(1L, static_cast<long>(t->timeoutSeconds * 1000.0));
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        }
        for (const auto& [name, value] : t->headers) {
            std::string line = value.empty() ? name + ";" : name + ": " + value;  // "Name;" sends an empty header
            t->headerList = curl_slist_append(t->headerList, line.c_str());
        }
        if (t->headerList != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
        return true;
    }

    void Finish(const std::shared_ptr<WebTransfer>& t, CURLcode code) {
        WebResponse& r = t->response;
        long status = 0;
        if (t->easy != nullptr) curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        r.statusCode = status;
        if (t->cancelled.load()) {
            r.result = WebRequestResult::ConnectionError;
            r.error = "Request aborted";
        } else if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.result = WebRequestResult::DataProcessingError;
            r.error = "Response body larger than the limit of " + std::to_string(t->maxBodyBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.result = WebRequestResult::ConnectionError;
            r.error = "Request timeout";
        } else if (code == CURLE_TOO_MANY_REDIRECTS) {
            // Named here: the error buffer may still hold a text of one of the hops (a reset connection).
            r.result = WebRequestResult::ConnectionError;
            r.error = "too many redirects";
        } else if (code != CURLE_OK) {
            r.result = WebRequestResult::ConnectionError;
            r.error = t->errorBuffer[0] != '\0' ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
        } else if (status >= 400) {
            r.result = WebRequestResult::ProtocolError;
            r.error = "HTTP/1.1 " + std::to_string(status);
            r.body = std::move(t->body);
        } else {
            r.result = WebRequestResult::Success;
            r.body = std::move(t->body);
        }
        if (t->easy != nullptr) {
            if (_active.erase(t->easy) != 0) curl_multi_remove_handle(_multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
        }
        curl_slist_free_all(t->headerList);
        t->headerList = nullptr;
        std::lock_guard lock(_mutex);
        _completed.push_back(t);
    }

    void Run() {
        while (true) {
            std::deque<std::shared_ptr<WebTransfer>> incoming;
            {
                std::lock_guard lock(_mutex);
                if (_stopping) break;
                incoming.swap(_incoming);
            }
            for (auto& t : incoming) {
                if (t->cancelled.load())
                    Finish(t, CURLE_ABORTED_BY_CALLBACK);
                else
                    Start(t);
            }
            std::vector<std::shared_ptr<WebTransfer>> cancelled;
            for (auto& [easy, t] : _active)
                if (t->cancelled.load()) cancelled.push_back(t);
            for (auto& t : cancelled) Finish(t, CURLE_ABORTED_BY_CALLBACK);

            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = _active.find(msg->easy_handle);
                if (it == _active.end()) continue;
                std::shared_ptr<WebTransfer> t = it->second;
                Finish(t, msg->data.result);
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, t] : _active) {
            curl_multi_remove_handle(_multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(t->headerList);
            t->easy = nullptr;
            t->headerList = nullptr;
        }
        _active.clear();
    }

    CURLM* _multi = nullptr;
    std::thread _thread;
    std::mutex _mutex;
    bool _stopping = false;
    std::size_t _pending = 0;
    std::deque<std::shared_ptr<WebTransfer>> _incoming;
    std::vector<std::shared_ptr<WebTransfer>> _completed;
    std::map<CURL*, std::shared_ptr<WebTransfer>> _active;  // transfer thread only
};

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

WebRequest::WebRequest(std::string url) : _url(std::move(url)) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

WebRequest::~WebRequest() {
    if (!_transfer) return;
    {
        std::unique_lock lock(_transfer->ownerMutex);
        _transfer->owner = nullptr;
        // Another thread delivering to us must finish first; on our own thread we are inside our callback.
        if (_transfer->deliveringThread != std::this_thread::get_id())
            _transfer->deliveryEnded.wait(lock, [&] { return !_transfer->delivering; });
    }
    if (!_done) {
        _transfer->cancelled.store(true);
        TransferThread::Instance().Wake();
    }
}

bool WebRequest::SetRequestHeader(std::string name, std::string value) {
    // A line break would let the value inject further headers or a second request.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
        Log::Error("WebRequest: rejected request header '" + (HasLineBreak(name) ? std::string("?") : name) +
                   "': empty name, ':' in the name, or a line break");
        return false;
    }
    _headers.emplace_back(std::move(name), std::move(value));
    return true;
}

void WebRequest::SetTimeout(double seconds) { _timeoutSeconds = seconds > 0 ? seconds : 0.0; }

void WebRequest::SetMaxBodyBytes(std::size_t bytes) { _maxBodyBytes = bytes; }

void WebRequest::Send(CompletedCallback onCompleted) {
    if (_transfer) {
        Log::Warning("WebRequest: Send called twice; the second call is ignored");
        return;
    }
    _onCompleted = std::move(onCompleted);
    _transfer = std::make_shared<WebTransfer>();
    _transfer->url = _url;
    _transfer->headers = _headers;
    _transfer->timeoutSeconds = _timeoutSeconds;
    _transfer->maxBodyBytes = _maxBodyBytes;
    _transfer->owner = this;
    if (gSynchronous.load()) {
        // Its outcome lands on the pump its time limit ends on at the run's frame rate: the frame loop never waits
        // for the network, and a run sees every answer on the same frame whatever the network's timing.
        const double frames = _timeoutSeconds / gSynchronousFrameSeconds.load();
        _transfer->duePump =
                _timeoutSeconds > 0 ? gPumps + std::max(1LL, static_cast<long long>(std::ceil(frames - 1e-9))) : -1;
        _transfer->held = true;
        gHeld.push_back(_transfer);
    }
    TransferThread::Instance().Submit(_transfer);
}

void WebRequest::Abort() {
    if (!_transfer || _done) return;
    _transfer->cancelled.store(true);
    TransferThread::Instance().Wake();
}

void WebRequest::Deliver(WebResponse response) {
    _response = std::move(response);
    _done = true;
    CompletedCallback callback = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (!callback) return;
    // The callback may destroy this request: hand it a copy and touch no member afterwards.
    WebResponse copy = _response;
    callback(copy);
}

void WebRequest::PumpCompleted() {
    TransferThread* transfers = gTransferThread.load();
    if (transfers == nullptr) return;
    ++gPumps;
    std::vector<std::shared_ptr<WebTransfer>> done;
    transfers->TakeCompleted(done);
    for (auto& transfer : done) {
        if (transfer->held)
            transfer->finished = true;  // delivered below on its pump, or dropped when its time-out was delivered
        else
            WebTransfer::DeliverTo(transfer);
    }
    if (gHeld.empty()) return;
    // Walk a copy: a callback may send further requests.
    const auto held = gHeld;
    for (const auto& transfer : held) {
        const bool due = transfer->duePump >= 0 ? transfer->duePump <= gPumps : transfer->finished;
        if (!due || transfer->delivered) continue;
        transfer->delivered = true;
        gHeld.erase(std::find(gHeld.begin(), gHeld.end(), transfer));
        if (transfer->finished) {
            WebTransfer::DeliverTo(transfer);
            continue;
        }
        // Still running when its time is up: it ends as a time-out now, and its late outcome is dropped.
        transfer->cancelled.store(true);
        transfers->Wake();
        WebResponse timedOut;
        timedOut.result = WebRequestResult::ConnectionError;
        timedOut.error = "Request timeout";
        WebTransfer::DeliverTo(transfer, &timedOut);
        std::lock_guard lock(transfer->ownerMutex);
        transfer->owner = nullptr;
    }
}

std::size_t WebRequest::PendingCount() {
    TransferThread* transfers = gTransferThread.load();
    if (transfers == nullptr) return 0;
    // Held outcomes that the transfer thread has handed back are still to be delivered.
    const auto waiting = static_cast<std::size_t>(
            std::count_if(gHeld.begin(), gHeld.end(), [](const auto& t) { return t->finished && !t->delivered; }));
    return transfers->Pending() + waiting;
}

void WebRequest::SetSynchronous(bool synchronous, double frameSeconds) {
    gSynchronous.store(synchronous);
    if (frameSeconds > 0) gSynchronousFrameSeconds.store(frameSeconds);
}

bool WebRequest::Synchronous() { return gSynchronous.load(); }

}  // namespace engine
