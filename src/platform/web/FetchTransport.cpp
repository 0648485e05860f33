// The leaderboard service's client in the browser: the page's Fetch API, through Emscripten's fetch library.
// The browser runs the requests itself and calls back between frames; the answers still wait for Deliver()
// so the game sees them exactly as on the desktop.
#include "services/HttpTransport.h"

#include <cstring>
#include <emscripten/fetch.h>
#include <memory>
#include <vector>

namespace zt {

namespace {

constexpr std::size_t kMaxAnswerBytes = 1 << 20;

class FetchTransport final : public HttpTransport {
public:
    ~FetchTransport() override {
        // The page never tears the game down; if it did, requests still out free themselves on arrival.
        for (auto& job : jobs_) {
            if (!job->finished) {
                job->orphaned = true;
                job.release();
            }
        }
    }

    void Send(HttpRequest request, Done done) override {
        auto job = std::make_unique<Job>();
        job->request = std::move(request);
        job->done = std::move(done);
        job->headerText = {"Accept", "application/json"};
        if (!job->request.body.empty()) {
            job->headerText.insert(job->headerText.end(), {"Content-Type", "application/json"});
        }
        if (!job->request.authorization.empty()) {
            job->headerText.insert(job->headerText.end(), {"Authorization", job->request.authorization});
        }
        for (const std::string& h : job->headerText) {
            job->headers.push_back(h.c_str());
        }
        job->headers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, job->request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.requestHeaders = job->headers.data();
        attr.timeoutMSecs = static_cast<unsigned long>(job->request.timeoutSeconds * 1000.0f);
        if (job->request.method != "GET") {
            attr.requestData = job->request.body.c_str();
            attr.requestDataSize = job->request.body.size();
        }
        attr.userData = job.get();
        attr.onsuccess = &FetchTransport::Finished;
        attr.onerror = &FetchTransport::Finished;
        Job* const sent = job.get();
        jobs_.push_back(std::move(job));
        if (emscripten_fetch(&attr, sent->request.url.c_str()) == nullptr) {
            sent->finished = true;
            sent->answer.error = "fetch refused";
        }
    }

    void Deliver() override {
        std::vector<std::unique_ptr<Job>> finished;
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if ((*it)->finished) {
                finished.push_back(std::move(*it));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& job : finished) {
            if (job->done) {
                job->done(job->answer);
            }
        }
    }

    std::size_t InFlight() const override { return jobs_.size(); }

private:
    struct Job {
        HttpRequest request;
        Done done;
        HttpAnswer answer;
        std::vector<std::string> headerText;
        std::vector<const char*> headers;
        bool finished = false;
        bool orphaned = false;
    };

    // Both the browser's success and its failure: an HTTP error status is an answer, status 0 is none.
    static void Finished(emscripten_fetch_t* fetch) {
        auto* job = static_cast<Job*>(fetch->userData);
        if (job->orphaned) {
            emscripten_fetch_close(fetch);
            delete job;
            return;
        }
        job->answer.status = fetch->status;
        if (fetch->status == 0) {
            job->answer.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer";
        } else if (fetch->data != nullptr && fetch->numBytes <= kMaxAnswerBytes) {
            job->answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        job->finished = true;
        emscripten_fetch_close(fetch);
    }

    std::vector<std::unique_ptr<Job>> jobs_;
};

} // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport() {
    return std::make_unique<FetchTransport>();
}

} // namespace zt
