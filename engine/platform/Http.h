#pragma once
// HTTP GET on worker threads. The transfer never blocks the main loop: the result is
// handed to the main thread at the start of a frame, where the request turns done, its
// callback runs, and routines waiting on it resume.
//
//   auto request = Http::Get(url, 5.0f);
//   co_await request->Wait();
//   if (request->result().ok()) Parse(request->result().body);
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

struct HttpResult {
    /// HTTP status code; 0 when no reply came (refused, timed out, bad address).
    int status = 0;
    std::string body;
    /// Empty on success; otherwise why the request failed (transport error or an HTTP
    /// status of 400 and above).
    std::string error;
    /// The timeout ran out before the reply was complete.
    bool timedOut = false;
    bool ok() const { return error.empty(); }
};

class HttpRequest {
public:
    const std::string& url() const { return _url; }
    /// True once the result has reached the main thread.
    bool isDone() const { return _done; }
    /// The result; only meaningful once isDone().
    const HttpResult& result() const { return _result; }
    /// An awaitable for routines: resumes in the frame the result arrives.
    WaitUntil Wait() const;

private:
    friend class Http;
    std::string _url;
    float _timeout = 10.0f;
    HttpResult _result;
    bool _done = false;
    std::function<void(const HttpResult&)> _onDone;
    std::weak_ptr<const HttpRequest> _self;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class Http {
public:
    /// Starts a GET with a timeout in seconds for the whole transfer; onDone runs on the
    /// main thread when the result arrives.
    static HttpRequestPtr Get(const std::string& url, float timeoutSeconds = 10.0f,
                              std::function<void(const HttpResult&)> onDone = {});

    /// Base address of the game's web service (a setting; empty = off). Also read from
    /// the project's <prefix>_HTTP_ENDPOINT environment variable when never set.
    static void SetEndpoint(std::string baseUrl);
    static std::string endpoint();
    /// GET endpoint() + path. Returns null and does nothing when no endpoint is set.
    static HttpRequestPtr GetFromEndpoint(const std::string& path, float timeoutSeconds = 10.0f,
                                          std::function<void(const HttpResult&)> onDone = {});

    /// Hands finished results to their requests; the platform subsystem calls this at
    /// the start of every frame. Returns how many were delivered.
    static int Poll();
    /// Requests still on a worker thread.
    static int pendingCount();
    /// Aborts every transfer and waits for the workers (shutdown, test teardown).
    /// Aborted requests are delivered with an error at the next Poll.
    static void Shutdown();
};

}  // namespace engine
