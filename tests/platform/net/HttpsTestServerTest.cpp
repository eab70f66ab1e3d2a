// The loopback server itself: what it records, how it decodes queries, plain HTTP mode.
#include <gtest/gtest.h>

#include "platform/net/CurlHttpClient.h"
#include "tests/platform/net/PollLoop.h"
#include "tests/support/HttpsTestServer.h"

namespace {

using testsupport::HttpsTestServer;
using testsupport::Request;
using testsupport::Response;

TEST(HttpsTestServer, RecordsPathRawQueryAndDecodedParameters) {
  // The handler echoes the decoded "info" value, so the response body tests decoding inside the
  // handler, while the recorded request below tests it from outside.
  HttpsTestServer server([](const Request& r) { return Response::Text(r.Param("info")); });
  platform::CurlHttpClient client;
  engine::HttpOptions options;
  options.caFile = server.CaFile();
  auto request = client.Get(server.Url("/cgi-bin/cgi_lumorago?info=ab%2bc%2f%3d&note=two+words&flag&empty="), options);
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  // The escapes %2b, %2f and %3d decode to "+", "/" and "=". A bare "+" means a space, so it has
  // to be replaced before the escapes are decoded, or the "+" from %2b would be lost too.
  EXPECT_EQ(request->Text(), "ab+c/=");

  ASSERT_EQ(server.RequestCount(), 1u);
  // Taken as a copy, so it does not depend on the server's list, which is cleared below.
  const Request r = server.Requests()[0];
  EXPECT_EQ(r.path, "/cgi-bin/cgi_lumorago");
  EXPECT_EQ(r.query, "info=ab%2bc%2f%3d&note=two+words&flag&empty=") << "the client sends escapes as given";
  EXPECT_EQ(r.Param("note"), "two words");
  // A name without "=" and a name with nothing after "=" both count as present.
  EXPECT_TRUE(r.HasParam("flag"));
  EXPECT_TRUE(r.HasParam("empty"));
  EXPECT_FALSE(r.HasParam("missing"));
  EXPECT_EQ(r.Header("host"), "127.0.0.1:" + std::to_string(server.Port()));

  server.ClearRequests();
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpsTestServer, ServesPlainHttp) {
  HttpsTestServer server([](const Request&) { return Response::Text("plain"); }, {.tls = false});
  EXPECT_EQ(server.BaseUrl().rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(server.CaFile(), "");
  platform::CurlHttpClient client;
  // Default options are enough here, since there is no certificate to check.
  auto request = client.Get(server.Url("/"), {});
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->ResponseHeaders().at("STATUS"), "HTTP/1.1 200 OK");
  EXPECT_EQ(request->Text(), "plain");
}

TEST(HttpsTestServer, StopReleasesHeldConnections) {
  HttpsTestServer server([](const Request&) { return Response::Never(); });
  platform::CurlHttpClient client;
  engine::HttpOptions options;
  options.caFile = server.CaFile();
  auto request = client.Get(server.Url("/held"), options);
  // The client is not polled during this wait, so the request has to reach the server without
  // Poll. Stopping sooner could miss the held connection this test is about.
  ASSERT_TRUE(server.WaitForRequests(1, 3.0));
  server.Stop();  // returns although the connection was never answered
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  EXPECT_NE(request->Error(), "");
  server.Stop();  // twice is fine
}

}  // namespace
