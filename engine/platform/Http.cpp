/*
 * Runs HTTP GET requests with libcurl, one worker thread each, and hands the results over on the
 * thread that calls Poll. Get makes a request for the caller and a Job for the worker, and lists
 * the job before its thread starts. Transfer fills the job's result and marks it finished; Poll
 * then unlists the job, joins its thread, moves the result into the request and runs the callback.
 * Shutdown makes running transfers stop early and joins them, but leaves their jobs listed for
 * Poll.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

namespace {

// The worker holds a raw pointer to its Job, so a Job may be destroyed only after its thread has
// been joined.
struct Job {
    HttpRequestPtr request;  // touched by the main thread only
    std::string url;
    std::string userAgent;  // the product name, read on the main thread
    float timeout = 10.0f;
    HttpResult result;       // written by the worker, read after finished is set
    std::thread thread;
    std::atomic<bool> finished{false};
};

// The mutex guards the job list and the endpoint; aborting is atomic because workers read it
// without the lock.
struct State {
    std::mutex mutex;
    std::list<std::unique_ptr<Job>> jobs;
    std::atomic<bool> aborting{false};
    std::string endpoint;
    bool endpointSet = false;
};

State& S() {
    // Never destroyed: workers may still be winding down at process exit.
    static State* s = new State();
    return *s;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Any other count would make libcurl fail the transfer.
    return size * count;
}

// A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return S().aborting ? 1 : 0; }

void Transfer(Job* job) {
    HttpResult& r = job->result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "could not start a transfer";
        job->finished = true;
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {0};
    // 1.5 seconds becomes 1500 ms; zero or less becomes 0, which libcurl takes as no time limit.
    const long timeoutMs = job->timeout > 0 ? static_cast<long>(job->timeout * 1000.0f) : 0;
    curl_easy_setopt(curl, CURLOPT_URL, job->url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals would hit the game's threads
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    if (!job->userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, job->userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    // Progress calls are off by default; without this line Progress would not run and an abort
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    // A transfer that got no response keeps status 0 and carries libcurl's text. A completed one
    // with status 404 gets "HTTP status 404" as its error and keeps the body it received.
    if (code != CURLE_OK) {
        r.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        if (code == CURLE_ABORTED_BY_CALLBACK) r.error = "aborted";
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    } else if (status >= 400) {
        r.error = "HTTP status " + std::to_string(status);
    }
    curl_easy_cleanup(curl);
    // Set last: the atomic store publishes the result to the thread that sees it as true.
    job->finished = true;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WaitUntil HttpRequest::Wait() const {
    auto self = _self.lock();
    // The lambda shares ownership, so the request outlives a caller that drops it while waiting.
    // If _self is empty, the wait ends at once.
    return WaitUntil([self] { return !self || self->isDone(); });
}

HttpRequestPtr Http::Get(const std::string& url, float timeoutSeconds, std::function<void(const HttpResult&)> onDone) {
    GlobalInit();
    PlatformSystem::Install();
    auto request = std::make_shared<HttpRequest>();
    request->_url = url;
    request->_timeout = timeoutSeconds;
    request->_onDone = std::move(onDone);
    request->_self = request;

    auto job = std::make_unique<Job>();
    job->request = request;
    job->url = url;
    job->userAgent = ProjectSettings::productName();
    job->timeout = timeoutSeconds;
    Job* raw = job.get();
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.aborting = false;
        s.jobs.push_back(std::move(job));
    }
    // The list already owns the job, and Poll cannot remove it before finished is set. The thread
    // member is assigned outside the lock, so Get, Poll and Shutdown must run on one thread.
    raw->thread = std::thread(&Transfer, raw);
    return request;
}

void Http::SetEndpoint(std::string baseUrl) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    s.endpoint = std::move(baseUrl);
    // Marks even an empty address as set, so SetEndpoint("") keeps the environment from being
    // consulted.
    s.endpointSet = true;
}

std::string Http::endpoint() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.endpointSet) {
        if (const char* env = ProjectSettings::Environment("HTTP_ENDPOINT")) s.endpoint = env;
        while (!s.endpoint.empty() && s.endpoint.back() == '/') s.endpoint.pop_back();
        s.endpointSet = true;
    }
    return s.endpoint;
}

HttpRequestPtr Http::GetFromEndpoint(const std::string& path, float timeoutSeconds,
                                     std::function<void(const HttpResult&)> onDone) {
    const std::string base = endpoint();
    // Without a base address there is no request and onDone is never called, so callers must check
    // for null.
    if (base.empty()) return nullptr;
    // "scores" and "/scores" both end up as the base plus "/scores".
    const bool slash = !path.empty() && path.front() == '/';
    return Get(slash ? base + path : base + "/" + path, timeoutSeconds, std::move(onDone));
}

int Http::Poll() {
    State& s = S();
    std::vector<std::unique_ptr<Job>> finished;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.jobs.begin(); it != s.jobs.end();) {
            if ((*it)->finished) {
                // Finished jobs leave the list first and callbacks run after the lock is released,
                // since a callback may call Get, which takes the same mutex.
                finished.push_back(std::move(*it));
                it = s.jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& job : finished) {
        if (job->thread.joinable()) job->thread.join();
        HttpRequest& r = *job->request;
        r._result = std::move(job->result);
        // Set before the callback, so the request already counts as done inside it.
        r._done = true;
        if (r._onDone) r._onDone(r._result);
    }
    return static_cast<int>(finished.size());
}

int Http::pendingCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.jobs.size());
}

void Http::Shutdown() {
    State& s = S();
    s.aborting = true;
    std::vector<Job*> running;
    {
        std::lock_guard lock(s.mutex);
        for (auto& j : s.jobs) running.push_back(j.get());
    }
    // Jobs are only removed by Poll on this thread, so the pointers stay valid.
    for (Job* j : running)
        if (j->thread.joinable()) j->thread.join();
    // Lowered only after every join; sooner, a running transfer could miss the abort.
    s.aborting = false;
}

}  // namespace engine
