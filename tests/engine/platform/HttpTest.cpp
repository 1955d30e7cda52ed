// HTTP GET against a tiny server on 127.0.0.1, while the main loop keeps stepping.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Http.h"

using namespace engine;

namespace {

// Serves one canned reply per connection. In "hold" mode every reply waits until the
// test calls Release(), so a test controls exactly when the result can arrive.
class TinyServer {
public:
    explicit TinyServer(std::string reply, bool hold = false) : _reply(std::move(reply)), _hold(hold) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide. The
        // chosen number is known only after bind, and getsockname reads it back for Url.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, once the socket is listening. Starting it in the constructor body also
        // matters because the mutex and the flag are declared after _thread and would not yet
        // exist in the initializer list.
        _thread = std::thread([this] { Serve(); });
    }
    ~TinyServer() {
        // The order counts: Release frees a reply that is being held, shutdown then wakes a
        // blocked accept so that Serve returns, and only after that can the join finish.
        // Destroying a thread that is still joinable would end the program.
        Release();
        ::shutdown(_listen, SHUT_RDWR);
        ::close(_listen);
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    void Release() {
        // The flag changes under the same mutex that the waiter holds while checking it, so the
        // wake-up cannot fall between the check and the wait. It is never cleared, so later
        // connections are answered at once.
        std::lock_guard lock(_mutex);
        _released = true;
        _cv.notify_all();
    }
    std::string lastRequestLine() {
        std::lock_guard lock(_mutex);
        return _requestLine;
    }

private:
    void Serve() {
        for (;;) {
            int fd = ::accept(_listen, nullptr, nullptr);
            // Accept fails once the destructor has shut the listening socket down, and that is how
            // the thread ends.
            if (fd < 0) return;
            char buf[2048];
            std::string request;
            // The headers may arrive in several pieces, so reading goes on until the blank line
            // that ends them. A GET has no body to wait for, and a closed or failed connection
            // also leaves the loop.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::unique_lock lock(_mutex);
                // Stored before the hold, so a test can read the request line while the reply is
                // still waiting.
                _requestLine = request.substr(0, request.find("\r\n"));
                // The wait gives up the mutex while it sleeps; without that, Release and
                // lastRequestLine would block.
                if (_hold) _cv.wait(lock, [this] { return _released; });
            }
            ::send(fd, _reply.data(), _reply.size(), MSG_NOSIGNAL);
            ::close(fd);
        }
    }

    std::string _reply;
    bool _hold;
    int _listen = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _released = false;
    std::string _requestLine;
};

// The length is taken from the body, so "hello" announces 5 bytes. The close header matches Serve,
// which closes the connection after each reply.
std::string Reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Steps frames until the request is done (with a generous cap); returns frames stepped.
int StepUntilDone(const HttpRequestPtr& r, int cap = 3000) {
    int frames = 0;
    // A request that never finishes still ends the loop at the cap, so callers must check isDone
    // themselves. With 5 ms of sleep per frame, 3000 frames last at least 15 seconds, longer than
    // the timeouts used with it.
    while (!r->isDone() && frames < cap) {
        Runtime::Get().Frame(1.0f / 60.0f);
        ++frames;
        // Frames pass a made-up time step and finish almost at once; the sleep gives the transfer
        // real time to progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override {
        // Shutdown aborts what is still running, and Poll then hands out those results, so none of
        // them waits in the queue for the next test.
        Http::Shutdown();
        Http::Poll();
        Runtime::Get().Reset();
    }
};

// Waits for a request from a routine, the way the region lookup does.
class Lookup : public Behaviour {
public:
    std::string url;
    std::string got;
    int resumedAtFrame = -1;
    int deliveredAtFrame = -1;
    // The test fills in url after AddComponent and before the first frame, so the routine depends
    // on Start running in that frame and not during AddComponent.
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
        // The callback notes the frame of delivery and the code after co_await notes the frame of
        // resumption, so the test can compare the two.
        auto r = Http::Get(url, 5.0f, [this](const HttpResult&) {
            deliveredAtFrame = static_cast<int>(Runtime::Get().framesRun());
        });
        co_await r->Wait();
        // A failure also leaves a non-empty text, so the test's waiting loop ends early and the
        // comparison prints the reason.
        got = r->result().ok() ? r->result().body : "error: " + r->result().error;
        resumedAtFrame = static_cast<int>(Runtime::Get().framesRun());
    }
};

}  // namespace

TEST_F(HttpTest, BodyArrivesOnTheMainThreadWhileFramesKeepRunning) {
    TinyServer server(Reply(200, R"({"code":0,"data":{"city":"x"}})"), /*hold=*/true);
    int callbacks = 0;
    std::thread::id callbackThread;
    auto r = Http::Get(server.Url("/getIp"), 5.0f, [&](const HttpResult& res) {
        ++callbacks;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(res.status, 200);
    });

    // The server holds its reply: the loop must keep stepping and the request stay open.
    for (int i = 0; i < 20; ++i) {
        Runtime::Get().Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(r->isDone());
    // The runtime was reset in SetUp, so the 20 frames stepped here are the whole count; an open
    // request held none of them up.
    EXPECT_EQ(Runtime::Get().framesRun(), 20);

    server.Release();
    StepUntilDone(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->result().ok()) << r->result().error;
    EXPECT_EQ(r->result().status, 200);
    EXPECT_EQ(r->result().body, R"({"code":0,"data":{"city":"x"}})");
    EXPECT_EQ(callbacks, 1);
    // The callback has to run on the thread that steps the frames, because game objects may be
    // touched from it.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(server.lastRequestLine(), "GET /getIp HTTP/1.1");
}

TEST_F(HttpTest, RoutineResumesInTheFrameTheResultArrives) {
    TinyServer server(Reply(200, "hello"));
    auto* lookup = GameObject::Create("Lookup")->AddComponent<Lookup>();
    lookup->url = server.Url("/");
    int frames = 0;
    // Stops as soon as the routine has stored a text, or after 3000 frames if it never does.
    while (lookup->got.empty() && frames++ < 3000) {
        Runtime::Get().Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(lookup->got, "hello");
    // Both frame fields start at -1, so this rules out that the equality below holds merely
    // because nothing ran.
    EXPECT_GT(lookup->resumedAtFrame, 0);
    EXPECT_EQ(lookup->resumedAtFrame, lookup->deliveredAtFrame);
}

TEST_F(HttpTest, FailuresReportAnError) {
    // A port that was just free: nothing listens there, so the connection is refused.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    // The port is read before the probe socket is closed; afterwards the number is still known but
    // nobody listens on it.
    const int closedPort = ntohs(addr.sin_port);
    ::close(probe);

    TinyServer silent(Reply(200, "late"), /*hold=*/true);  // answers only when released
    TinyServer missing(Reply(404, "not here"));

    // What one failing request should report. A status of 0 means that no HTTP answer came, and
    // errorPart only has to occur somewhere in the message, so "onnect" fits both "Connect" and
    // "connect".
    struct Case {
        const char* name;
        std::string url;
        float timeout;
        int status;
        const char* errorPart;
        bool timedOut = false;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/getIp", 5.0f, 0, "onnect"},
        {"slow server", silent.Url("/getIp"), 0.3f, 0, "timed out", true},
        {"not found", missing.Url("/getIp"), 5.0f, 404, "404"},
        {"bad address", "notascheme://", 5.0f, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Http::Get(c.url, c.timeout);
        const int frames = StepUntilDone(r);
        ASSERT_TRUE(r->isDone());
        // Even a request that fails immediately has to wait for a frame, so callers never see a
        // result before Get has returned.
        EXPECT_GT(frames, 0) << "the result only arrives through a frame";
        EXPECT_FALSE(r->result().ok());
        EXPECT_EQ(r->result().status, c.status);
        EXPECT_NE(r->result().error.find(c.errorPart), std::string::npos) << r->result().error;
        // Refused and slow requests both have status 0; this flag is what tells them apart.
        EXPECT_EQ(r->result().timedOut, c.timedOut);
    }
}

TEST_F(HttpTest, EndpointLookupDoesNothingUntilConfigured) {
    Http::SetEndpoint("");
    EXPECT_EQ(Http::GetFromEndpoint("/getIp"), nullptr);
    // A null request must not leave a transfer behind.
    EXPECT_EQ(Http::pendingCount(), 0);

    TinyServer server(Reply(200, "{}"));
    Http::SetEndpoint(server.Url("/"));  // trailing slash is trimmed
    auto r = Http::GetFromEndpoint("/getIp");
    ASSERT_NE(r, nullptr);
    StepUntilDone(r);
    // The base address ends in a slash and the path begins with one, and the joined address must
    // have just one between them.
    EXPECT_EQ(r->url(), server.Url("/getIp"));
    EXPECT_TRUE(r->result().ok()) << r->result().error;
    Http::SetEndpoint("");
}

TEST_F(HttpTest, ShutdownAbortsTransfersInFlight) {
    TinyServer silent(Reply(200, "never"), /*hold=*/true);
    // The 60 second limit is far beyond the test's run time, so the error below can come only from
    // the shutdown.
    auto r = Http::Get(silent.Url("/"), 60.0f);
    Http::Shutdown();
    // No frame is stepped here. Shutdown ends the transfer, but its result is delivered by Poll,
    // which returns how many it handed out.
    EXPECT_EQ(Http::Poll(), 1);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result().error, "aborted");
}
