/*
 * Drives HttpClient against a scripted local backend and checks what goes over the wire, what
 * comes back and how failures are reported. A test scripts a reply per endpoint, starts a request,
 * runs frames until the request is done, and only then reads its error, status and text. The
 * backend's record of received requests shows the sending side. Settings for the timeout and the
 * reply cap are written before the request they are meant for.
 */
#include "platform/http/HttpClient.h"

#include <chrono>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "engine/Settings.h"

namespace zv::test {
namespace {

using platform::HttpClient;
using platform::HttpRequest;

class HttpClientTest : public EngineTest {
protected:
    std::string Url(const std::string& endpoint) const { return backend.BaseUrl() + "game1.3/" + endpoint; }
    // Runs frames until the request is done or the limit of 10 passes. Callers assert the result,
    // because a request still under way has no final error or text to compare.
    bool Finish(const std::shared_ptr<HttpRequest>& request) {
        return RunUntil([&] { return request->IsDone(); }, 10);
    }
    BackendFixture backend;
};

TEST_F(HttpClientTest, FormFieldsArriveInInsertionOrderWithExactValues) {
    backend.Script("Echo.php", FixtureReply::Ok("  OK\n"));
    // The values are picked to break careless encoding. In "a+b c", for example, a raw plus would
    // be read back as a space by a form parser, and in "x=y&z=w" a raw ampersand would start a new
    // field.
    const platform::HttpFields fields = {
        {"zeta", "*#%#*"},
        {"alpha", "a+b c"},
        {"path", "/game1.3/devel/"},
        {"eq", "x=y&z=w"},
        {"nick", "Ёжик戦車ü"},
        {"empty", ""},
        {"percent", "100%25 %zz"},
        {"lines", "one\ntwo\r\n"},
    };
    auto request = HttpClient::PostForm(Url("Echo.php"), fields);
    ASSERT_TRUE(Finish(request));

    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "  OK\n");
    auto seen = backend.Requests("Echo.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // Compares names, values and order together, so a sorted or merged field list fails here too.
    EXPECT_EQ(seen[0].fields, fields);
    // Every reserved character travels escaped, so a server's form parser cannot split or alter a value.
    EXPECT_EQ(seen[0].body.find('+'), std::string::npos);
    EXPECT_EQ(seen[0].body.find('/'), std::string::npos);
}

TEST_F(HttpClientTest, GetDeliversTheReplyBodyUnchanged) {
    backend.Script("GetServerTime.php", FixtureReply::Ok("12/24/2019 18:00:05\r\n"));
    auto request = HttpClient::Get(Url("GetServerTime.php?vc=233&b=17"));
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(request->HasError());
    EXPECT_EQ(request->Text(), "12/24/2019 18:00:05\r\n");
    auto seen = backend.Requests("GetServerTime.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].query, "vc=233&b=17");
}

TEST_F(HttpClientTest, ErrorStatusesAndBrokenTransfersAreFailures) {
    backend.Script("Fail.php", FixtureReply::Status(500, "boom"));
    backend.Script("Drop.php", FixtureReply::Dropped());
    struct Case {
        std::string url;
        std::string expectedError;  // empty: any non-empty error
    } cases[] = {
        {Url("Fail.php"), "500 Internal Server Error"},
        {Url("Unknown.php"), "404 Not Found"},
        {backend.BaseUrl() + "elsewhere/Fail.php", "404 Not Found"},
        {Url("Drop.php"), ""},
        {"ftp://127.0.0.1:1/file", ""},
    };
    for (auto& c : cases) {
        auto request = HttpClient::PostForm(c.url, {{"nick", "a"}});
        ASSERT_TRUE(Finish(request)) << c.url;
        EXPECT_TRUE(request->HasError()) << c.url;
        // Transport failures have no fixed wording here, so for those cases HasError alone
        // decides.
        if (!c.expectedError.empty()) {
            EXPECT_EQ(request->Error(), c.expectedError) << c.url;
        }
    }
    // A dropped connection must not be retried: the backend has seen the POST exactly once.
    EXPECT_EQ(backend.Count("Drop.php"), 1);
}

TEST_F(HttpClientTest, RefusedConnectionIsAFailure) {
    int port = 0;
    {
        // The inner scope ends this backend before the request starts, which leaves a port number
        // that was valid a moment ago but no longer has a listener.
        BackendFixture closed;
        port = closed.Port();
    }
    auto request = HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/game1.3/LogIn.php");
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->HasError());
    // Zero means that no HTTP status was ever received, unlike the 500 and 404 failures.
    EXPECT_EQ(request->StatusCode(), 0);
}

// The forms carry account ciphers: plain HTTP is refused for any address off this machine, before
// anything is sent; loopback (the local backend, the fixture) is allowed.
TEST_F(HttpClientTest, PlainHttpReachesOnlyLoopback) {
    backend.Script("Echo.php", FixtureReply::Ok("here"));
    const std::string port = std::to_string(backend.Port());
    // The upper-case scheme and the host name cover spellings of loopback other than the plain
    // lower-case address.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/game1.3/Echo.php",
                                   "HTTP://localhost:" + port + "/game1.3/Echo.php"}) {
        auto request = HttpClient::PostForm(url, {{"psw", "secret"}});
        ASSERT_TRUE(Finish(request));
        EXPECT_FALSE(request->HasError()) << url;
    }
    // The third host merely begins with the loopback address and the last has a user part before
    // the host, so a check on the start of the text would not be enough.
    for (const char* url : {"http://backend.zelvantor.invalid/game1.3/LogIn.php", "http://10.0.0.7:80/LogIn.php",
                            "http://127.0.0.1.example.invalid/LogIn.php", "http://user@example.invalid/"}) {
        auto request = HttpClient::PostForm(url, {{"psw", "secret"}});
        // No frame has run yet: the refusal has to be complete when PostForm returns.
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Error(), "plain HTTP refused: only a loopback address may be reached without TLS") << url;
    }
}

TEST_F(HttpClientTest, SlowServerTimesOutWithTheConfiguredTimeout) {
    engine::Settings::Set("http-timeout-ms", "300");
    backend.Script("Slow.php", FixtureReply::Delayed(5000, "late"));
    auto started = std::chrono::steady_clock::now();
    auto request = HttpClient::PostForm(Url("Slow.php"), {});
    ASSERT_TRUE(Finish(request));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(request->HasError());
    EXPECT_EQ(request->Text(), "");
    // With a multiplier of 1 the bound of 4 s lies between the 0.3 s timeout and the server's 5 s
    // delay, so passing means the client gave up by itself.
    EXPECT_LT(seconds, 4.0 * TimeMultiplier());
}

TEST_F(HttpClientTest, ReplyLongerThanTheCapFailsAndKeepsNothing) {
    // The first two bodies sit on either side of the cap: 1024 bytes equal it and pass, 1025
    // exceed it by one and fail. The third is 9 MiB against a cap of 4 MiB.
    backend.Script("Fits.php", FixtureReply::Ok(std::string(1024, 'a')));
    backend.Script("Over.php", FixtureReply::Ok(std::string(1025, 'b')));
    backend.Script("Huge.php", FixtureReply::Ok(std::string(9u << 20, 'c')));
    struct Case {
        const char* endpoint;
        const char* cap;  // "" keeps the default of a few MiB
        std::string error;
    } cases[] = {
        {"Fits.php", "1024", ""},
        {"Over.php", "1024", "reply larger than 1024 bytes"},
        {"Huge.php", "", "reply larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        // An empty cap writes 4194304 explicitly, because the 1024 set by the case before would
        // otherwise still apply.
        engine::Settings::Set("http-max-reply-bytes", *c.cap ? c.cap : "4194304");
        auto request = HttpClient::Get(Url(c.endpoint));
        ASSERT_TRUE(Finish(request)) << c.endpoint;
        EXPECT_EQ(request->Error(), c.error) << c.endpoint;
        // A failed transfer keeps neither the part already received nor its status, so callers
        // cannot mistake a cut reply for a whole one.
        EXPECT_EQ(request->Text().size(), c.error.empty() ? 1024u : 0u) << c.endpoint;
        EXPECT_EQ(request->StatusCode(), c.error.empty() ? 200 : 0) << c.endpoint;
    }
}

TEST_F(HttpClientTest, RequestsOverlapAndEachGetsItsOwnReply) {
    backend.Script("Slow.php", FixtureReply::Delayed(400, "slow"));
    backend.Script("Fast.php", FixtureReply::Ok("fast"));
    // The slow request starts first; if requests were queued, the fast one could not finish while
    // the slow one is still open.
    auto slow = HttpClient::PostForm(Url("Slow.php"), {});
    auto fast = HttpClient::PostForm(Url("Fast.php"), {});
    ASSERT_TRUE(Finish(fast));
    EXPECT_FALSE(slow->IsDone());
    ASSERT_TRUE(Finish(slow));
    EXPECT_EQ(fast->Text(), "fast");
    EXPECT_EQ(slow->Text(), "slow");
}

class AwaitingComponent : public engine::Component {
public:
    std::string url;
    std::string text;
    std::int64_t requestFrame = -1;
    std::int64_t replyFrame = -1;
    bool finished = false;

    // Notes the frame on both sides of the await, so the test can tell whether the routine really
    // gave up control. The url has to be set before the routine starts.
    engine::Routine Fetch() {
        auto request = HttpClient::Get(url);
        requestFrame = engine::Time::FrameCount();
        co_await engine::Wait(request);
        replyFrame = engine::Time::FrameCount();
        text = request->Text();
        finished = true;
    }
};

TEST_F(HttpClientTest, RoutineAwaitsTheRequestAndResumesOnALaterFrame) {
    backend.Script("BadWords.php", FixtureReply::Ok("a b\nc d"));
    auto& c = engine().CreateObject("Fetcher").AddComponent<AwaitingComponent>();
    c.url = Url("BadWords.php");
    c.StartRoutine(c.Fetch());
    // StartRoutine must return with the routine suspended, not block until the reply is there.
    EXPECT_FALSE(c.finished);
    ASSERT_TRUE(RunUntil([&] { return c.finished; }));
    EXPECT_EQ(c.text, "a b\nc d");
    EXPECT_GT(c.replyFrame, c.requestFrame);
}

TEST_F(HttpClientTest, NothingOfTheRequestReachesTheLog) {
    backend.Script("LogIn.php", FixtureReply::Status(500));
    // The query and the form value both contain "secret", so one search covers both, and the 500
    // reply takes the failure path, where logging is most tempting.
    auto request = HttpClient::PostForm(Url("LogIn.php?id=secretquery"), {{"psw", "hunter2secret"}});
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(log->ContainsSubstring("secret"));
    EXPECT_FALSE(log->ContainsSubstring("LogIn.php"));
}

} // namespace
} // namespace zv::test
