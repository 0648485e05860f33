/*
 * Carries HTTP requests on a worker thread and brings the answers back to the thread that calls
 * Deliver. Send puts a job in queued_, Work takes it out, performs it without holding the lock and
 * moves it to done_, and Deliver runs its callback. The mutex guards both containers, and
 * stopping_ ends the worker's wait as well as a running transfer. Callbacks run only from Deliver,
 * so answers wait until it is called.
 */
#include "services/CurlTransport.h"

#include <curl/curl.h>

namespace zt {

namespace {

// What one transfer has gathered. The overflow flag lets Perform tell its own size limit from
// other write failures.
struct Received {
    std::string body;
    bool overflow = false;
};

// Curl calls this for each piece of the body and expects the number of bytes taken; any other
// number fails the transfer. The limit is on the total: an answer of exactly 1,048,576 bytes
// passes, one byte more does not.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& received = *static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    if (received.body.size() + bytes > CurlTransport::kMaxAnswerBytes) {
        received.overflow = true;
        return 0; // curl stops the transfer
    }
    received.body.append(data, bytes);
    return bytes;
}

// Lets a transfer in progress end early when the game closes, instead of waiting out its timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Owns one curl handle, which may be null if curl could not make it. Copying is deleted because
// two owners would clean up the same handle twice.
class Easy {
public:
    Easy() : handle_(curl_easy_init()) {}
    ~Easy() {
        if (handle_ != nullptr) {
            curl_easy_cleanup(handle_);
        }
    }
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
    CURL* get() const { return handle_; }

private:
    CURL* handle_;
};

// Owns the header list. Curl keeps only the pointer, so this object must live until the transfer
// is over.
class Headers {
public:
    ~Headers() { curl_slist_free_all(list_); }
    void Add(const std::string& line) { list_ = curl_slist_append(list_, line.c_str()); }
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

} // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport() {
    return std::make_unique<CurlTransport>();
}

// Global setup comes before the thread starts, so the worker finds curl ready. If it fails, the
// worker still runs and answers each request with an error.
CurlTransport::CurlTransport() : globalReady_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
    worker_ = std::thread([this] { Work(); });
}

CurlTransport::~CurlTransport() {
    {
        // Under the lock: set between the worker's look at the queue and its sleep, the wake-up would be
        // lost.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker may still be inside curl, so it must end before the global cleanup. Jobs still
    // queued or undelivered are dropped without their callbacks.
    worker_.join();
    if (globalReady_) {
        curl_global_cleanup();
    }
}

void CurlTransport::Send(HttpRequest request, Done done) {
    // Counted from here until Deliver hands the answer over, so a finished but undelivered request
    // is still in flight.
    ++inFlight_;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(Job{std::move(request), std::move(done), {}});
    }
    wake_.notify_one();
}

void CurlTransport::Deliver() {
    std::vector<Job> finished;
    {
        const std::lock_guard lock(mutex_);
        // Taking the whole batch out lets the callbacks run unlocked. A callback may then call
        // Send, which needs the same mutex.
        finished.swap(done_);
    }
    for (Job& job : finished) {
        --inFlight_;
        if (job.done) {
            job.done(job.answer);
        }
    }
}

std::size_t CurlTransport::InFlight() const {
    return inFlight_;
}

void CurlTransport::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is checked under the lock before sleeping and after each wake-up, so a
            // job queued while the worker was busy is not missed.
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) {
                return;
            }
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        job.answer = Perform(job.request);
        const std::lock_guard lock(mutex_);
        done_.push_back(std::move(job));
    }
}

HttpAnswer CurlTransport::Perform(const HttpRequest& request) const {
    HttpAnswer answer;
    const Easy easy;
    CURL* const curl = easy.get();
    if (!globalReady_ || curl == nullptr) {
        answer.error = "libcurl unavailable";
        return answer;
    }
    Headers headers;
    headers.Add("Accept: application/json");
    if (!request.body.empty()) {
        headers.Add("Content-Type: application/json");
    }
    if (!request.authorization.empty()) {
        headers.Add("Authorization: " + request.authorization);
    }
    Received received;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // The address comes from a settings file: nothing but a web request, never a file or another scheme,
    // and no redirect to one.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // off the main thread: no SIGALRM for name look-ups
    // Connecting may use half of the whole time allowed: 10 seconds gives 5000 ms here and 10000
    // ms in total.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutSeconds * 500.0f));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutSeconds * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        // The explicit size lets a body contain zero bytes. Curl does not copy the body, so the
        // request must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    // Curl calls the progress function only when this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        // The most exact reason wins: the size limit, then curl's detailed message, then its
        // general text for the code.
        answer.error = received.overflow  ? "answer too large"
                       : error[0] != '\0' ? error
                                          : curl_easy_strerror(code);
        return answer;
    }
    // An HTTP error such as 404 is still a completed transfer, so it arrives here with its status
    // and body and an empty error.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t retryAfter = 0;
    curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter);
    answer.status = int(status);
    answer.body = std::move(received.body);
    answer.retryAfterSeconds = double(retryAfter);
    return answer;
}

} // namespace zt
