// Answers, failures, certificates and size limits of the curl client against the loopback server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/CurlHttpClient.h"
#include "tests/platform/net/PollLoop.h"
#include "tests/support/HttpsTestServer.h"

namespace {

using testsupport::HttpsTestServer;
using testsupport::Request;
using testsupport::Response;

// Checks what a finished request reports: body, status and headers when the server answered, an
// error text and no response when the transfer failed. Each test gives the loopback server a
// handler, sends requests through the client and polls until they are done, and most of them walk
// a table of cases. An HTTP error status counts as an answer and leaves the error empty.
// Redirects, certificates and the size limit are judged from both ends: by the request's error,
// and by what a server did or did not receive.
engine::HttpOptions Trusting(const HttpsTestServer& server, long timeoutMs = 0) {
  engine::HttpOptions o;
  o.caFile = server.CaFile();
  o.timeoutMs = timeoutMs;
  return o;
}

TEST(CurlHttpClient, DeliversBodyStatusLineAndHeaders) {
  // Bytes above 0x7f and a NUL show the body arrives untouched.
  const std::string body = std::string("{\"coins\": 5}\n\xc3\xa9", 15) + std::string(1, '\0') + "end";
  HttpsTestServer server([&](const Request&) {
    Response r = Response::Text(body);
    // The padding around the value must be gone when it is read back.
    r.headers.emplace_back("X-Glyphora-Test", "  yes  ");
    r.headers.emplace_back("Set-Cookie", "a=1");
    r.headers.emplace_back("Set-Cookie", "b=2");
    return r;
  });
  platform::CurlHttpClient client;
  auto request = client.Get(server.Url("/lumorago.json"), Trusting(server));
  EXPECT_FALSE(request->IsDone()) << "Get returns before the network answered";
  EXPECT_EQ(request->Url(), server.Url("/lumorago.json"));
  EXPECT_EQ(client.Active(), 1u);

  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->StatusCode(), 200);
  const auto& headers = request->ResponseHeaders();
  // The status line sits among the headers under an upper-case key; header names are stored in
  // lower case, so the two cannot collide.
  EXPECT_EQ(headers.at("STATUS"), "HTTP/1.1 200 OK");
  EXPECT_EQ(headers.at("x-glyphora-test"), "yes");
  // 15 bytes of text, one NUL and the three of "end" make 19; a body cut at the NUL would give 15.
  EXPECT_EQ(headers.at("content-length"), std::to_string(body.size()));
  // A repeated header is joined with a comma and a space, in the order it arrived.
  EXPECT_EQ(headers.at("set-cookie"), "a=1, b=2");
  EXPECT_EQ(headers.count("X-Glyphora-Test"), 0u) << "names are lower-case";
  EXPECT_EQ(request->Text(), body);
  EXPECT_EQ(request->Bytes(), std::vector<std::uint8_t>(body.begin(), body.end()));
  EXPECT_EQ(client.Active(), 0u);

  ASSERT_EQ(server.RequestCount(), 1u);
  const Request seen = server.Requests()[0];
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.path, "/lumorago.json");
  EXPECT_EQ(seen.query, "");
}

TEST(CurlHttpClient, ErrorStatusesCompleteWithoutError) {
  struct Case {
    int status;
    // Left empty, the server fills in the usual phrase, such as Not Found for 404; a given one
    // must come through unchanged.
    std::string reason;
    std::string body;
    std::string statusLine;
  };
  const std::vector<Case> cases = {
      {404, "", "no such file", "HTTP/1.1 404 Not Found"},
      {500, "", "broken", "HTTP/1.1 500 Internal Server Error"},
      {503, "Try Later", "", "HTTP/1.1 503 Try Later"},
  };
  HttpsTestServer server;
  platform::CurlHttpClient client;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The handler refers to the current case, so each request has to finish before the loop moves
    // on.
    server.SetHandler([&](const Request&) {
      Response r = Response::Text(c.body, c.status);
      r.reason = c.reason;
      return r;
    });
    auto request = client.Get(server.Url("/x"), Trusting(server));
    ASSERT_TRUE(nettest::PollUntilDone(client, *request));
    // The error text is for transfers that failed; callers learn of a 404 or 503 from the status
    // code.
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), c.status);
    EXPECT_EQ(request->ResponseHeaders().at("STATUS"), c.statusLine);
    EXPECT_EQ(request->Text(), c.body);
  }
}

TEST(CurlHttpClient, SendsRequestHeadersAndRefusesInjectedOnes) {
  HttpsTestServer server;
  platform::CurlHttpClient client;
  auto options = Trusting(server);
  options.headers["X-Client"] = "glyphora";
  auto request = client.Get(server.Url("/h"), options);
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  EXPECT_EQ(request->Error(), "");
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("x-client"), "glyphora");

  // A value with a line break would smuggle in a header of its own: refused before sending.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"X-Evil", "a\r\nX-Injected: 1"}, {"Bad Name", "v"}, {"", "v"}, {"X:Colon", "v"}}) {
    SCOPED_TRACE(name);
    // Fresh options each time, so every bad header is judged alone and not together with the one
    // before.
    auto bad = Trusting(server);
    bad.headers[name] = value;
    auto refused = client.Get(server.Url("/h"), bad);
    // Refused inside Get: the request is finished before any poll.
    EXPECT_TRUE(refused->IsDone());
    EXPECT_NE(refused->Error(), "");
  }
  nettest::PollFor(client, 0.05);
  // Still only the valid request from above, even after polling for a while.
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(client.Active(), 0u);
}

TEST(CurlHttpClient, FollowsRedirectsAndKeepsTheLastResponse) {
  // Every path but the final one answers 302, and the path picks the target: a relative address,
  // itself, or another scheme.
  HttpsTestServer server([](const Request& r) {
    if (r.path == "/final") {
      Response ok = Response::Text("final body");
      ok.headers.emplace_back("X-Final", "1");
      return ok;
    }
    Response hop = Response::Text("moved", 302);
    hop.headers.emplace_back("X-Hop", "1");
    if (r.path == "/once") hop.headers.emplace_back("Location", "/final");
    if (r.path == "/loop") hop.headers.emplace_back("Location", "/loop");
    if (r.path == "/ftp") hop.headers.emplace_back("Location", "ftp://127.0.0.1/file");
    return hop;
  });
  platform::CurlHttpClient client;

  auto once = client.Get(server.Url("/once"), Trusting(server));
  ASSERT_TRUE(nettest::PollUntilDone(client, *once));
  EXPECT_EQ(once->Error(), "");
  EXPECT_EQ(once->StatusCode(), 200);
  EXPECT_EQ(once->ResponseHeaders().at("STATUS"), "HTTP/1.1 200 OK");
  // Headers of the hop must not leak into the result; only those of the last response are kept.
  EXPECT_EQ(once->ResponseHeaders().count("x-hop"), 0u);
  EXPECT_EQ(once->ResponseHeaders().count("x-final"), 1u);
  EXPECT_EQ(once->Text(), "final body");

  // The server's count covers the whole test, so the loop is measured as a difference.
  const auto before = server.RequestCount();
  auto loop = client.Get(server.Url("/loop"), Trusting(server));
  ASSERT_TRUE(nettest::PollUntilDone(client, *loop));
  EXPECT_NE(loop->Error().find("redirect"), std::string::npos) << loop->Error();
  // Six is the first request plus five hops.
  EXPECT_LE(server.RequestCount() - before, 6u) << "a redirect loop stops after a few hops";

  auto ftp = client.Get(server.Url("/ftp"), Trusting(server));
  ASSERT_TRUE(nettest::PollUntilDone(client, *ftp));
  EXPECT_NE(ftp->Error(), "") << "only http and https are followed";
}

TEST(CurlHttpClient, RefusesARedirectFromHttpsToPlainHttp) {
  testsupport::ServerOptions plainOptions;
  plainOptions.tls = false;
  // The body is not empty, so following the hop would show up in the text as well as in this
  // server's request count.
  HttpsTestServer plain([](const Request&) { return Response::Text("{\"hint_coins\":0}"); }, plainOptions);
  HttpsTestServer server([&](const Request&) {
    Response hop = Response::Text("moved", 302);
    hop.headers.emplace_back("Location", plain.Url("/lumorago.json"));
    return hop;
  });
  platform::CurlHttpClient client;
  auto request = client.Get(server.Url("/lumorago.json"), Trusting(server));
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  EXPECT_NE(request->Error(), "") << "a hop to plain HTTP ends the transfer";
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(plain.RequestCount(), 0u) << "the plain server is never asked";
}

TEST(CurlHttpClient, FailedTransfersReportWhyAndCarryNoResponse) {
  HttpsTestServer server([](const Request& r) {
    // Accepts the request and stays silent, so only the client's own time-out can end it.
    if (r.path == "/never") return Response::Never();
    if (r.path == "/close") return Response::Close();
    return Response::Text("ok");
  });
  testsupport::ClosedPort closed;
  struct Case {
    std::string name;
    std::string url;
    engine::HttpOptions options;
    std::string mentions;  // part of the error text
  };
  // The case with the missing CA file fills the options by position, time-out first and then the
  // path, so reordering the fields of HttpOptions would change what it tests. Its address is one
  // the server would answer, which leaves the CA file as the only cause of failure.
  const std::vector<Case> cases = {
      {"time-out", server.Url("/never"), Trusting(server, 300), "Timeout"},
      {"refused", closed.Url(), Trusting(server, 2000), "connect"},
      {"closed without answer", server.Url("/close"), Trusting(server, 2000), "nothing"},
      {"unsupported scheme", "ftp://127.0.0.1:1/file", {}, "protocol"},
      {"malformed address", "https://", {}, ""},
      {"missing CA file", server.Url("/ok"), {2000, "/nonexistent/ca.pem", {}, false, {}}, ""},
  };
  platform::CurlHttpClient client;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = client.Get(c.url, c.options);
    // Three seconds is longer than the largest time-out set in the table, 2000 ms, so those
    // transfers end by themselves before the polling gives up.
    ASSERT_TRUE(nettest::PollUntilDone(client, *request, 3.0));
    EXPECT_NE(request->Error(), "");
    // An empty text is found in any string, so the cases without a wording only require that some
    // error is there.
    EXPECT_NE(request->Error().find(c.mentions), std::string::npos) << request->Error();
    EXPECT_TRUE(request->ResponseHeaders().empty());
    EXPECT_TRUE(request->Bytes().empty());
  }
  EXPECT_EQ(client.Active(), 0u);
}

TEST(CurlHttpClient, VerifiesCertificatesAndHostNames) {
  HttpsTestServer server([](const Request&) { return Response::Text("trusted"); });
  HttpsTestServer stranger;
  // Its certificate is trusted in the last case below, which leaves the host name as the only
  // thing that can fail.
  HttpsTestServer wrongHost(nullptr, {.tls = true, .certForLoopback = false});
  struct Case {
    std::string name;
    std::string url;
    std::string caFile;
    bool accepted;
  };
  // The second case reaches the same server as the first under the name localhost, so the
  // certificate has to cover that name too.
  const std::vector<Case> cases = {
      {"own certificate trusted", server.Url("/"), server.CaFile(), true},
      {"host name in certificate", "https://localhost:" + std::to_string(server.Port()) + "/", server.CaFile(), true},
      {"self-signed, not trusted", server.Url("/"), "", false},
      {"another server's certificate", server.Url("/"), stranger.CaFile(), false},
      {"certificate for another host", wrongHost.Url("/"), wrongHost.CaFile(), false},
  };
  platform::CurlHttpClient client;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HttpOptions options;
    options.caFile = c.caFile;
    options.timeoutMs = 3000;
    auto request = client.Get(c.url, options);
    ASSERT_TRUE(nettest::PollUntilDone(client, *request));
    if (c.accepted) {
      EXPECT_EQ(request->Error(), "");
      EXPECT_EQ(request->Text(), "trusted");
    } else {
      EXPECT_NE(request->Error(), "");
      // Verification fails before any HTTP is exchanged, so there is no status to report.
      EXPECT_EQ(request->StatusCode(), 0);
      EXPECT_TRUE(request->Text().empty());
    }
  }
  EXPECT_EQ(wrongHost.RequestCount(), 0u) << "nothing is sent to a server that failed verification";
}

TEST(CurlHttpClient, LimitsTheResponseSize) {
  // 65536 bytes. The limit is inclusive: a body of exactly this size fits, one byte more does not.
  constexpr std::size_t kLimit = std::size_t{64} * 1024;
  HttpsTestServer server([&](const Request& r) {
    const std::size_t size = std::stoul(r.Param("size"));
    Response resp = Response::Text(std::string(size, 'w'));
    // Without a Content-Length the client cannot know the size in advance and has to count the
    // bytes as they come in.
    resp.sendContentLength = r.Param("length") == "1";
    return resp;
  });
  struct Case {
    std::size_t size;
    bool announced;  // Content-Length sent, so the limit applies before the body
    bool fits;
  };
  // The streamed case that is too large sends 262144 bytes, four times the limit, so it must be
  // stopped on the way.
  const std::vector<Case> cases = {
      {kLimit, true, true},
      {kLimit, false, true},
      {kLimit + 1, true, false},
      {4 * kLimit, false, false},
  };
  platform::CurlHttpClient client(platform::CurlHttpLimits{.maxResponseBytes = kLimit});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.announced ? " announced" : " streamed"));
    auto request =
        client.Get(server.Url("/big?size=" + std::to_string(c.size) + "&length=" + (c.announced ? "1" : "0")),
                   Trusting(server, 3000));
    ASSERT_TRUE(nettest::PollUntilDone(client, *request));
    if (c.fits) {
      EXPECT_EQ(request->Error(), "");
      EXPECT_EQ(request->Bytes().size(), c.size);
    } else {
      EXPECT_NE(request->Error().find("larger than the limit"), std::string::npos) << request->Error();
      // What had arrived before the limit was hit is thrown away; a caller never sees part of a
      // body.
      EXPECT_TRUE(request->Bytes().empty());
    }
  }

  // The default limit leaves room for real content.
  platform::CurlHttpClient roomy;
  // About 45 times the small limit above, sent to a client built with the default limits.
  auto large = roomy.Get(server.Url("/big?size=3000000&length=1"), Trusting(server, 3000));
  ASSERT_TRUE(nettest::PollUntilDone(roomy, *large));
  EXPECT_EQ(large->Error(), "");
  EXPECT_EQ(large->Bytes().size(), 3000000u);
}

}  // namespace
