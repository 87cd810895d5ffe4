/*
 * Runs WebRequest against a real HTTP server on the loopback interface and checks which result,
 * status, body and error each kind of ending gives. A typical test registers a route, sends a
 * request and pumps on its own thread until the outcome is delivered, because completion happens
 * only inside PumpCompleted. The pending count and the reproducible mode are static, so they
 * outlast a single test: the fixture drains the first after each test, and the test that turns on
 * the second turns it off itself.
 */
#include "engine/io/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/io/Log.h"
#include "testing/LoopbackHttpServer.h"

namespace engine {
namespace {

using test::HttpReply;
using test::LoopbackHttpServer;

// Real loopback I/O: pump until done, bounded so a fault fails the test instead of hanging it.
bool PumpUntilDone(const WebRequest& request, double limitSeconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        WebRequest::PumpCompleted();
        // Checked again after the pump, so a request that has just completed returns without
        // another sleep.
        if (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Reads the request rather than the clock, so a completion on the last pump before the limit
    // still counts.
    return request.IsDone();
}

// Waits on the static count instead of one request, so it also covers requests whose objects are
// already gone.
bool PumpUntilIdle(double limitSeconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (WebRequest::PendingCount() > 0 && std::chrono::steady_clock::now() < end) {
        WebRequest::PumpCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Runs even when the loop was skipped because nothing was pending, so a callback that wrongly
    // survived gets at least one pump in which to show itself.
    WebRequest::PumpCompleted();
    return WebRequest::PendingCount() == 0;
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override {
        // EXPECT rather than ASSERT: a fatal failure would return here and leave stderr logging
        // off for later tests.
        EXPECT_TRUE(PumpUntilIdle());
        Log::SetStderrEnabled(true);
    }
    // GoogleTest builds a new fixture for each test, so routes and recorded requests start empty.
    // The server is destroyed after TearDown and is therefore still up while that drains.
    LoopbackHttpServer _server;
};

TEST_F(WebRequestTest, SuccessDeliversBodyOnPumpWithHeadersSent) {
    _server.Get("/hello", [](const test::HttpRequestRecord& r) {
        // Echoes the header into the body, so "hi abc" proves that it was sent. The fields are
        // status, body, content type, extra headers, delay in seconds and whether the body is
        // chunked.
        return HttpReply{200, "hi " + r.Header("X-Token"), "text/plain", {}, 0.0, false};
    });
    WebRequest request(_server.Url("/hello?x=1"));
    EXPECT_TRUE(request.SetRequestHeader("X-Token", "abc"));
    int calls = 0;
    WebResponse seen;
    request.Send([&](const WebResponse& r) {
        ++calls;
        seen = r;
    });
    EXPECT_FALSE(request.IsDone());  // nothing completes outside PumpCompleted
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.result, WebRequestResult::Success);
    EXPECT_EQ(seen.statusCode, 200);
    EXPECT_EQ(seen.body, "hi abc");
    EXPECT_TRUE(seen.error.empty());
    EXPECT_EQ(request.Text(), "hi abc");
    auto requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query.at("x"), "1");
}

TEST_F(WebRequestTest, ReproducibleRequestsLandOnTheFrameTheirTimeLimitEndsInTheOrderSent) {
    // The slow answer comes first: delivered as they finish it would come last.
    _server.Get("/slow",
                [](const test::HttpRequestRecord&) { return HttpReply{200, "slow", "text/plain", {}, 0.2, false}; });
    _server.Get("/fast",
                [](const test::HttpRequestRecord&) { return HttpReply{200, "fast", "text/plain", {}, 0.0, false}; });
    // A silent endpoint: it answers long after the 2 s limit (the server cuts the wait short when it stops).
    _server.Get("/silent",
                [](const test::HttpRequestRecord&) { return HttpReply{200, "late", "text/plain", {}, 60.0, false}; });
    // With frames of 0.1 s, a limit of 2 s ends on pump 2 / 0.1 = 20 and one of 100 s on pump
    // 1000.
    WebRequest::SetSynchronous(true, 0.1);
    std::vector<std::string> order;
    WebRequest slow(_server.Url("/slow")), fast(_server.Url("/fast")), silent(_server.Url("/silent"));
    for (WebRequest* request : {&slow, &fast}) request->SetTimeout(100.0);  // the 1000th pump
    silent.SetTimeout(2.0);                                                 // the 20th
    slow.Send([&](const WebResponse& r) { order.push_back(r.body); });
    fast.Send([&](const WebResponse& r) { order.push_back(r.body); });
    silent.Send([&](const WebResponse& r) { order.push_back(r.error); });
    // The mode applies to requests sent while it is on, so these three keep their frames.
    // Switching it off before the first ASSERT means an early return can't leave it on for other
    // tests.
    WebRequest::SetSynchronous(false);
    // The silent one never holds a pump: it ends as a time-out on its own frame.
    for (int pump = 1; pump < 20; ++pump) WebRequest::PumpCompleted();
    EXPECT_FALSE(silent.IsDone());
    WebRequest::PumpCompleted();
    ASSERT_TRUE(silent.IsDone());
    EXPECT_EQ(silent.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(order, std::vector<std::string>{"Request timeout"});
    // The answers arrive in real time long before their frame (loopback), and still wait for it.
    for (int pump = 21; pump < 1000; ++pump) {
        // Pumps 21 to 999 sleep 1 ms each, at least 0.979 s in total, which is well past the 0.2 s
        // delay of the slow answer.
        WebRequest::PumpCompleted();
        ASSERT_FALSE(slow.IsDone() || fast.IsDone()) << pump;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    WebRequest::PumpCompleted();
    EXPECT_EQ(slow.Text(), "slow");
    EXPECT_EQ(fast.Text(), "fast");
    EXPECT_EQ(order, (std::vector<std::string>{"Request timeout", "slow", "fast"}));
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, ARedirectLoopSaysTooManyRedirects) {
    // The target is the route itself, so each redirect followed gets another 302.
    _server.Get("/loop", HttpReply{302, "", "text/plain", {{"Location", "/loop"}}, 0.0, false});
    WebRequest request(_server.Url("/loop"));
    request.Send();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "too many redirects");
}

TEST_F(WebRequestTest, HttpErrorIsProtocolErrorWithCodeAndBody) {
    for (int status : {404, 500}) {
        // Registers the same path again on the second pass; the 500 has to replace the 404.
        _server.Get("/fail", HttpReply{status, "nope", "text/plain", {}, 0.0, false});
        WebRequest request(_server.Url("/fail"));
        request.Send();
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request.Result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request.ResponseCode(), status);
        EXPECT_EQ(request.Text(), "nope");
        EXPECT_NE(request.Error().find(std::to_string(status)), std::string::npos);
    }
}

TEST_F(WebRequestTest, SlowServerTimesOut) {
    _server.Get("/slow", HttpReply{200, "late", "text/plain", {}, 3.0, false});
    WebRequest request(_server.Url("/slow"));
    request.SetTimeout(0.5);
    auto start = std::chrono::steady_clock::now();
    request.Send();
    // The times are staggered: the limit ends at 0.5 s, the check below allows 2.5 s and the
    // server answers at 3 s, so a pass can't come from the late reply.
    ASSERT_TRUE(PumpUntilDone(request, 3.0));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request timeout");
    EXPECT_LT(elapsed, 2.5);
}

TEST_F(WebRequestTest, RefusedConnectionIsConnectionError) {
    WebRequest request("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusedPort()) + "/x");
    request.Send();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_FALSE(request.Error().empty());
}

TEST_F(WebRequestTest, BodyLargerThanLimitIsDataProcessingError) {
    // Announced length and streamed (chunked) body: both must be stopped.
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked);
        _server.Get("/big", HttpReply{200, std::string(200000, 'b'), "text/plain", {}, 0.0, chunked});
        WebRequest request(_server.Url("/big"));
        request.SetMaxBodyBytes(1000);
        request.Send();
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request.Result(), WebRequestResult::DataProcessingError);
        // What arrived before the limit was hit is not handed out as a truncated body.
        EXPECT_TRUE(request.Text().empty());
        EXPECT_NE(request.Error().find("1000"), std::string::npos);
    }
    // The route still holds the reply from the last pass, the chunked one. A body of exactly the
    // limit, 200000 bytes, is accepted.
    WebRequest exact(_server.Url("/big"));
    exact.SetMaxBodyBytes(200000);
    exact.Send();
    ASSERT_TRUE(PumpUntilDone(exact));
    EXPECT_EQ(exact.Result(), WebRequestResult::Success);
    EXPECT_EQ(exact.Text().size(), 200000u);
}

TEST_F(WebRequestTest, DestroyedRequestNeverCallsBack) {
    _server.Get("/slow", HttpReply{200, "late", "text/plain", {}, 0.3, false});
    // Declared outside both blocks, so it outlives the requests whose callbacks refer to it.
    int calls = 0;
    {
        WebRequest request(_server.Url("/slow"));
        request.Send([&](const WebResponse&) { ++calls; });
    }
    // Also a request that has finished on the transfer thread but not been pumped yet.
    std::atomic<bool> served{false};
    _server.Get("/fast", [&](const test::HttpRequestRecord&) {
        served = true;
        return HttpReply{200, "ok", "text/plain", {}, 0.0, false};
    });
    {
        WebRequest request(_server.Url("/fast"));
        request.Send([&](const WebResponse&) { ++calls; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!served && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The flag is set before the reply leaves the server, so this gives the transfer time to
        // finish. Nothing pumps in this block, so the outcome is still undelivered when the
        // request is destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(PumpUntilIdle());
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, AbortCompletesAsConnectionError) {
    _server.Get("/slow", HttpReply{200, "late", "text/plain", {}, 3.0, false});
    WebRequest request(_server.Url("/slow"));
    request.Send();
    request.Abort();
    // Shorter than the server's 3 s delay, so the completion must come from the abort.
    ASSERT_TRUE(PumpUntilDone(request, 2.0));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request aborted");
}

TEST_F(WebRequestTest, CallbackMayDestroyItsRequest) {
    _server.Get("/ok", HttpReply{200, "ok", "text/plain", {}, 0.0, false});
    auto request = WebRequest::Get(_server.Url("/ok"));
    std::string body;
    request->Send([&](const WebResponse& r) {
        request.reset();
        // Read after the reset on purpose: the response passed to the callback must stay valid
        // once its request is gone.
        body = r.body;
    });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Tests the pointer, as PumpUntilDone would go on reading a request that its callback has
    // destroyed.
    while (request && std::chrono::steady_clock::now() < end) {
        WebRequest::PumpCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(request, nullptr);
    EXPECT_EQ(body, "ok");
}

TEST_F(WebRequestTest, UnsafeInputIsRejected) {
    CapturingLogSink log;
    WebRequest request(_server.Url("/x"));
    // The line break would otherwise end this header and start a second one.
    EXPECT_FALSE(request.SetRequestHeader("X-A", "v\r\nX-Injected: 1"));
    EXPECT_FALSE(request.SetRequestHeader("", "v"));
    EXPECT_FALSE(log.Contains("X-Injected"));  // header values never reach the log

    for (const char* url : {"file:///etc/passwd", "not a url", "gopher://127.0.0.1/"}) {
        WebRequest other(url);
        // A bad url is not reported by Send; it arrives through the pump like other failures.
        other.Send();
        ASSERT_TRUE(PumpUntilDone(other)) << url;
        EXPECT_EQ(other.Result(), WebRequestResult::ConnectionError) << url;
    }
}

}  // namespace
}  // namespace engine
