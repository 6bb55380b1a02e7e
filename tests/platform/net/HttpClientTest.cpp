/*
 * Sends real requests through the client to a loopback server and checks how each kind of exchange
 * ends, what went over the wire and who was called back. A test scripts answers with On, sends a
 * request, then lets Await step engine frames until the request is done. It then compares the
 * request's own view (result, status, text) with what the server recorded. The client's settings
 * are static and outlive a test, so the fixture puts them back in TearDown. The redirect rule is
 * tested on its own as a plain function, without server or engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace Platform;
using Testing::LoopbackServer;

namespace {

// GoogleTest builds a new fixture object for each test, so the server starts with no answers and
// no recorded requests, and the callback count starts at 0.
class HttpClientTest : public Testing::EngineFixture {
protected:
    // Without this reset an address override, a decoder or a limit of 1 parallel request would
    // carry over into the next test of the same process. The client is reset first, while the
    // engine fixture is still up.
    void TearDown() override {
        HttpClient::SetBaseAddressOverride("");
        HttpClient::SetImageDecoder(nullptr);
        HttpClient::maxParallel = 8;
        HttpClient::defaultTimeoutSeconds = 60;
        EngineFixture::TearDown();
    }
    /// Runs frames until the request ends (real time for the network, capped).
    void Await(const HttpRequest& r, double capSeconds = 10) {
        // The cap uses the steady clock, which a change of the system time can't move. Running
        // into it is not reported here: the request is simply not done, and the caller's checks on
        // its result have to catch that.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
        while (!r.isDone() && std::chrono::steady_clock::now() < until) {
            Step();
            // The pause gives the network real time to make progress. Without it the loop would
            // burn through frames at full speed while waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Counts a callback for whatever outcome the request has, so tests can also check that
    // failures are reported. The lambda holds the fixture, not the request, which comes back to
    // the caller for inspection.
    std::shared_ptr<HttpRequest> SendAndWait(std::shared_ptr<HttpRequest> r) {
        HttpClient::Get().Send(r, [this](HttpRequest&) { ++callbacks; });
        Await(*r);
        return r;
    }
    LoopbackServer server;
    int callbacks = 0;
};

// A 404 or 500 is still a complete answer: it becomes ProtocolError, yet status and body stay
// readable. ConnectionError is kept for exchanges that never got that far.
TEST_F(HttpClientTest, MethodsAndStatusesMapToResults) {
    server.On("GET", "/ok", {200, "hello"});
    server.On("GET", "/missing", {404, "nope"});
    server.On("POST", "/fail", {500, "boom"});
    server.On("DELETE", "/item/7", {200, "gone"});
    struct Case {
        std::shared_ptr<HttpRequest> request;
        RequestResult result;
        long long status;
        std::string text;
    } cases[] = {
        {HttpRequest::Get(server.Url("/ok")), RequestResult::Success, 200, "hello"},
        {HttpRequest::Get(server.Url("/missing")), RequestResult::ProtocolError, 404, "nope"},
        {HttpRequest::PostJson(server.Url("/fail"), "{}"), RequestResult::ProtocolError, 500, "boom"},
        {HttpRequest::Delete(server.Url("/item/7")), RequestResult::Success, 200, "gone"},
    };
    for (auto& c : cases) {
        SendAndWait(c.request);
        EXPECT_EQ(c.request->result(), c.result) << c.request->url;
        EXPECT_EQ(c.request->status(), c.status) << c.request->url;
        EXPECT_EQ(c.request->text(), c.text) << c.request->url;
    }
    // One callback for each of the four requests, including the two that ended in ProtocolError.
    EXPECT_EQ(callbacks, 4);
    auto seen = server.received();
    // Has to stop the test on failure, since seen[3] below would read past the end.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].method, "DELETE");
    EXPECT_STREQ(RequestResultName(RequestResult::DataProcessingError), "DataProcessingError");
}

TEST_F(HttpClientTest, JsonPostSendsContentTypeEvenWithoutBody) {
    server.On("POST", "/json", {200, "{}"});
    SendAndWait(HttpRequest::PostJson(server.Url("/json"), R"({"a":1})"));
    SendAndWait(HttpRequest::PostJson(server.Url("/json"), ""));
    auto seen = server.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Header("content-type"), "application/json");
    EXPECT_EQ(seen[0].body, R"({"a":1})");
    EXPECT_EQ(seen[1].Header("content-type"), "application/json");
    EXPECT_EQ(seen[1].body, "");
}

TEST_F(HttpClientTest, FormsAreUrlEncodedOrMultipartWithABinaryField) {
    server.On("POST", "/form", {200, "ok"});
    HttpForm text;
    text.AddField("name", "a b&c=d");
    text.AddField("pass", "ü");
    SendAndWait(HttpRequest::PostForm(server.Url("/form"), text));
    // The copy brings both text fields along, so the upload has three parts: name, pass and
    // avatar. Adding the binary field is what turns the same form from URL encoding into
    // multipart.
    HttpForm withFile = text;
    // The zero byte in fifth place shows whether the content is treated as bytes or gets cut like
    // a C string.
    withFile.AddBinaryData("avatar", {0x89, 'P', 'N', 'G', 0, 1}, "avatar.png", "image/png");
    auto upload = SendAndWait(HttpRequest::PostForm(server.Url("/form"), withFile));
    EXPECT_FLOAT_EQ(upload->uploadProgress(), 1.0f);

    auto seen = server.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Header("content-type"), "application/x-www-form-urlencoded");
    // The space becomes %20 and not a plus sign, and the "&" and "=" inside the value are escaped
    // so that they can't split the pair. The "ü" turns into its two UTF-8 bytes, C3 and BC.
    EXPECT_EQ(seen[0].body, "name=a%20b%26c%3Dd&pass=%C3%BC");
    EXPECT_EQ(seen[0].Param("name"), "a b&c=d");
    // Searches rather than compares, because a multipart content type also carries a boundary
    // parameter.
    EXPECT_NE(seen[1].Header("content-type").find("multipart/form-data"), std::string::npos);
    ASSERT_EQ(seen[1].files.size(), 3u);
    bool found = false;
    for (auto& f : seen[1].files)
        if (f.name == "avatar") {
            found = true;
            EXPECT_EQ(f.fileName, "avatar.png");
            EXPECT_EQ(f.contentType, "image/png");
            // The length of 6 is needed: built from the literal alone, the string would end before
            // the zero byte and hold just 4 bytes.
            EXPECT_EQ(f.content, std::string("\x89PNG\0\1", 6));
        }
    EXPECT_TRUE(found);
}

TEST_F(HttpClientTest, HeadersGoOutInOrderAndAnswerHeadersAreRead) {
    LoopbackServer::Answer a{200, "x"};
    a.headers = {{"X-Answer", "42"}};
    server.On("GET", "/h", a);
    auto r = HttpRequest::Get(server.Url("/h"));
    // The line break in the last value would start a header line of its own on the wire. The
    // client drops that whole header, so neither "x-bad" nor "injected" arrives, while the other
    // two still go out.
    r->headers = {{"Accept", "application/json"}, {"AuthorizationApi", "tok"}, {"X-Bad", "a\r\nInjected: 1"}};
    SendAndWait(r);
    // Looked up in lower case although the server sends "X-Answer": header names compare without
    // regard to case.
    EXPECT_EQ(r->AnswerHeader("x-answer"), "42");
    auto seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("accept"), "application/json");
    EXPECT_EQ(seen[0].Header("authorizationapi"), "tok");
    EXPECT_EQ(seen[0].Header("injected"), "");
    EXPECT_EQ(seen[0].Header("x-bad"), "");
    EXPECT_EQ(warnings(), 1u);  // the dropped header
    // Header values must stay out of the log, so the token is searched for in each logged line,
    // the warning included.
    for (auto& line : logLines) EXPECT_EQ(line.text.find("tok"), std::string::npos) << line.text;
}

TEST_F(HttpClientTest, EveryExchangeHasATimeOut) {
    LoopbackServer::Answer slow{200, "late"};
    // Lies between the two limits in use: 1.6 s is too late for a limit of 1 s and well in time
    // for one of 5 s.
    slow.delaySeconds = 1.6;
    server.On("GET", "/slow", slow);
    HttpClient::defaultTimeoutSeconds = 1;
    struct Case {
        int timeout;
        RequestResult result;
    } cases[] = {{1, RequestResult::ConnectionError},
                 {0, RequestResult::ConnectionError},  // 0 and -1 take the default
                 {-1, RequestResult::ConnectionError},
                 {5, RequestResult::Success}};
    std::vector<std::shared_ptr<HttpRequest>> sent;
    for (auto& c : cases) {
        sent.push_back(HttpRequest::Get(server.Url("/slow")));
        sent.back()->timeoutSeconds = c.timeout;
        // All four are sent before the first wait, so their delays can overlap instead of adding
        // up.
        HttpClient::Get().Send(sent.back());
    }
    for (auto& r : sent) Await(*r);
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i]->result(), cases[i].result) << cases[i].timeout;
    EXPECT_EQ(sent.back()->text(), "late");
}

// The target must be https in any case. With credentials it must also have the same origin,
// meaning scheme, host and port: an explicit 443 equals the https default and host case is
// ignored, but port 8443, a longer host name or a user part before another host makes it a
// different origin.
TEST(HttpRedirectPolicy, OnlyHttpsAndCredentialsStayWithTheirOrigin) {
    struct Case {
        const char *from, *to;
        bool credentials, follow;
    } cases[] = {
        {"https://a.example/x", "https://b.example/y", false, true},
        {"http://a.example/x", "https://a.example/x", false, true},
        {"https://a.example/x", "http://a.example/x", false, false},
        {"http://a.example/x", "http://a.example/y", false, false},
        {"https://a.example/x", "ftp://a.example/x", false, false},
        {"https://a.example/x", "not an address", false, false},
        {"https://a.example/x", "https://a.example/other?q=1", true, true},
        {"https://a.example:443/x", "https://A.EXAMPLE/y", true, true},
        {"https://a.example/x", "https://b.example/x", true, false},
        {"https://a.example/x", "https://a.example:8443/x", true, false},
        {"https://a.example/x", "https://a.example.evil.example/x", true, false},
        {"https://a.example/x", "https://user@b.example/x", true, false},
        {"http://a.example/x", "https://a.example/x", true, false},  // another scheme is another origin
    };
    for (auto& c : cases)
        EXPECT_EQ(HttpClient::MayFollowRedirect(c.from, c.to, c.credentials), c.follow)
            << c.from << " -> " << c.to << (c.credentials ? " (credentials)" : "");
    EXPECT_TRUE(HttpClient::IsCredentialHeader("AuthorizationApi"));
    EXPECT_TRUE(HttpClient::IsCredentialHeader("authorization"));
    EXPECT_FALSE(HttpClient::IsCredentialHeader("Accept"));
}

// A token posted to one server never reaches the one its answer points to, and no request is
// redirected to plain http.
TEST_F(HttpClientTest, RedirectsThatWouldLeakAreNotFollowed) {
    // A second server has its own port and is therefore another origin, and its record shows
    // whether anything reached it.
    LoopbackServer other;
    other.On("POST", "/steal", {200, "got it"});
    other.On("GET", "/steal", {200, "got it"});
    // A 307 asks the client to repeat the same method and body, so following it would post the
    // token again to the other server.
    LoopbackServer::Answer toOther{307, ""};
    toOther.headers = {{"Location", other.Url("/steal")}};
    LoopbackServer::Answer toPlain{302, ""};
    toPlain.headers = {{"Location", server.Url("/ok")}};
    server.On("POST", "/refresh", toOther);
    server.On("GET", "/me", toOther);
    server.On("GET", "/moved", toPlain);
    server.On("GET", "/ok", {200, "ok"});

    HttpForm form;
    form.AddField("token", "refresh-secret");
    auto refresh = HttpRequest::PostForm(server.Url("/refresh"), form);
    // The secret sits in the form body, where no header name gives it away, so the request has to
    // be marked by hand.
    refresh->carriesCredentials = true;
    auto me = HttpRequest::Get(server.Url("/me"));
    me->headers = {{"AuthorizationApi", "access-secret"}};
    auto moved = HttpRequest::Get(server.Url("/moved"));
    for (auto& r : {refresh, me, moved}) {
        SendAndWait(r);
        // A refused redirect ends as ProtocolError and keeps the status of the redirect answer
        // itself, as the check for 307 shows.
        EXPECT_EQ(r->result(), RequestResult::ProtocolError) << r->url;
        EXPECT_EQ(r->errorText(), "redirect not followed") << r->url;
    }
    EXPECT_EQ(refresh->status(), 307);
    EXPECT_TRUE(other.received().empty());
    EXPECT_EQ(server.received().size(), 3u);  // "/ok" was never asked for
    EXPECT_EQ(warnings(), 3u);
}

TEST_F(HttpClientTest, BrokenExchangesAreClassified) {
    LoopbackServer::Answer cut{200, "partial body"};
    cut.truncate = true;
    server.On("GET", "/cut", cut);
    server.On("GET", "/big", {200, std::string(5000, 'x')});
    auto refused =
        SendAndWait(HttpRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/"));
    auto truncated = SendAndWait(HttpRequest::Get(server.Url("/cut")));
    auto big = HttpRequest::Get(server.Url("/big"));
    // The body has 5000 bytes, so the limit is passed while the exchange itself is fine. That is
    // why this counts as a data error and not as a connection error.
    big->maxAnswerBytes = 1000;
    SendAndWait(big);
    // A scheme other than http or https must fail without reading the local file, hence the check
    // for empty bytes.
    auto badScheme = SendAndWait(HttpRequest::Get("file:///etc/passwd"));

    EXPECT_EQ(refused->result(), RequestResult::ConnectionError);
    EXPECT_EQ(refused->status(), 0);
    EXPECT_EQ(truncated->result(), RequestResult::ConnectionError);
    EXPECT_EQ(big->result(), RequestResult::DataProcessingError);
    EXPECT_EQ(badScheme->result(), RequestResult::ConnectionError);
    EXPECT_TRUE(badScheme->bytes().empty());
    EXPECT_EQ(callbacks, 4);
}

TEST_F(HttpClientTest, ImagesGoThroughTheDecoder) {
    server.On("GET", "/img", {200, "PIXELS", "image/png"});
    // No decoder is set yet, so even an answer with status 200 can't become an image.
    auto none = SendAndWait(HttpRequest::GetImage(server.Url("/img")));
    EXPECT_EQ(none->result(), RequestResult::DataProcessingError);

    // The decoder reports bytes it can't read by returning null. What it returns is untyped, so
    // imageAs must name the type that was really made, here int.
    HttpClient::SetImageDecoder([](const std::vector<std::uint8_t>& b) -> std::shared_ptr<void> {
        if (std::string(b.begin(), b.end()) != "PIXELS") return nullptr;
        return std::make_shared<int>(7);
    });
    auto good = SendAndWait(HttpRequest::GetImage(server.Url("/img")));
    ASSERT_EQ(good->result(), RequestResult::Success);
    EXPECT_EQ(*good->imageAs<int>(), 7);
    EXPECT_FLOAT_EQ(good->downloadProgress(), 1.0f);

    // Replaces the earlier answer for the same path, so the next request gets bytes the decoder
    // rejects.
    server.On("GET", "/img", {200, "garbage", "image/png"});
    auto bad = SendAndWait(HttpRequest::GetImage(server.Url("/img")));
    EXPECT_EQ(bad->result(), RequestResult::DataProcessingError);
    EXPECT_EQ(bad->image(), nullptr);
}

TEST_F(HttpClientTest, DestroyedOwnerAndAbortedRequestGetNoCallback) {
    LoopbackServer::Answer a{200, "x"};
    // Keeps all three requests open long enough for the destroy and the abort to hit them in
    // flight.
    a.delaySeconds = 0.1;
    server.On("GET", "/x", a);
    GameObject* popup = GameObject::Create("Popup");
    GameObject* manager = GameObject::Create("Manager");
    int popupCalls = 0, managerCalls = 0, abortedCalls = 0;
    auto r1 = HttpRequest::Get(server.Url("/x"));
    auto r2 = HttpRequest::Get(server.Url("/x"));
    auto r3 = HttpRequest::Get(server.Url("/x"));
    HttpClient::Get().Send(r1, popup, [&](HttpRequest&) { ++popupCalls; });
    HttpClient::Get().Send(r2, manager, [&](HttpRequest&) { ++managerCalls; });
    HttpClient::Get().Send(r3, manager, [&](HttpRequest&) { ++abortedCalls; });
    Step();
    engine->Destroy(popup);
    r3->Abort();
    // The popup's request still runs to its end (its answer is dropped): wait for both.
    Await(*r2);
    Await(*r1);
    // Extra frames give a late, unwanted callback the chance to show up before the counts are
    // checked.
    Step(3);
    EXPECT_EQ(popupCalls, 0);
    EXPECT_EQ(managerCalls, 1);
    EXPECT_EQ(abortedCalls, 0);
    EXPECT_EQ(HttpClient::Get().openCount(), 0);
}

TEST_F(HttpClientTest, WaitingRequestsStartByPriority) {
    server.On("GET", "/p", {200, "x"});
    // With one slot the order of arrival at the server is the order in which requests were
    // started.
    HttpClient::maxParallel = 1;
    std::vector<std::shared_ptr<HttpRequest>> rs;
    for (int prio : {0, 1, 9}) {
        auto r = HttpRequest::Get(server.Url("/p") + "?prio=" + std::to_string(prio));
        r->priority = prio;
        // Sent from lowest to highest priority, yet 9 must arrive first. So Send may not start a
        // request on the spot: the choice has to wait until all three are queued.
        HttpClient::Get().Send(r);
        rs.push_back(r);
    }
    for (auto& r : rs) Await(*r);
    auto seen = server.received();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Param("prio"), "9");
    EXPECT_EQ(seen[1].Param("prio"), "1");
    EXPECT_EQ(seen[2].Param("prio"), "0");
}

TEST_F(HttpClientTest, BaseAddressOverrideSendsServiceAddressesToLoopback) {
    server.On("GET", "/api/v1/users/info", {200, "me"});
    // The slash at the end must not be doubled: base plus "/" and the path "/api/v1/users/info"
    // join with a single one. Scheme and host are replaced, path and query are kept.
    HttpClient::SetBaseAddressOverride(server.base() + "/");
    EXPECT_EQ(HttpClient::ResolveAddress("https://service.example/api/v1/users/info?x=1"),
              server.base() + "/api/v1/users/info?x=1");
    auto r = SendAndWait(HttpRequest::Get("https://service.example/api/v1/users/info"));
    EXPECT_EQ(r->result(), RequestResult::Success);
    EXPECT_EQ(r->text(), "me");
}

}  // namespace
