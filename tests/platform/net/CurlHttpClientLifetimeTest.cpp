// Aborting, parallel transfers, requests outliving their client, and the engine facade.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/CurlHttpClient.h"
#include "tests/platform/net/PollLoop.h"
#include "tests/support/HttpsTestServer.h"

namespace {

using testsupport::HttpsTestServer;
using testsupport::Request;
using testsupport::Response;

// Covers what happens to a request when it is aborted, dropped, run beside others or left behind
// by its client, and how the engine facade reaches whichever client is installed. Each test starts
// a loopback HTTPS server, sends requests that trust its certificate and polls until they are
// done. The handlers decide the timing: some answer late, some never, and one holds its answers
// until every request has arrived. The facade keeps global state, so its tests use a fixture that
// resets the client and the default CA file.
engine::HttpOptions Trusting(const HttpsTestServer& server) {
  engine::HttpOptions o;
  o.caFile = server.CaFile();
  o.timeoutMs = 5000;
  return o;
}

// A response that only comes after the test has moved on.
Response Slow(std::string body) {
  Response r = Response::Text(std::move(body));
  r.delaySeconds = 0.3;
  return r;
}

TEST(CurlHttpClientLifetime, AbortEndsARunningRequestForGood) {
  HttpsTestServer server([](const Request&) { return Slow("too late"); });
  platform::CurlHttpClient client;
  auto request = client.Get(server.Url("/slow"), Trusting(server));
  // Waiting until the server has seen the request makes sure the abort hits a running transfer,
  // not one that has yet to start.
  ASSERT_TRUE(nettest::PollUntil([&] { client.Poll(); }, [&] { return server.RequestCount() == 1; }));

  request->Abort();
  // No poll happens in between: an abort takes effect at once, both on the request and on the
  // client's count.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "aborted");
  EXPECT_EQ(client.Active(), 0u);

  // The server's late answer never revives it.
  nettest::PollFor(client, 0.5);
  // Half a second of polling outlasts the 0.3 s delay of the answer, so the late response had its
  // chance to arrive.
  EXPECT_EQ(request->Error(), "aborted");
  EXPECT_EQ(request->StatusCode(), 0);
  EXPECT_TRUE(request->Text().empty());
}

TEST(CurlHttpClientLifetime, AbortAfterCompletionKeepsTheAnswer) {
  HttpsTestServer server([](const Request&) { return Response::Text("kept"); });
  platform::CurlHttpClient client;
  auto request = client.Get(server.Url("/"), Trusting(server));
  ASSERT_TRUE(nettest::PollUntilDone(client, *request));
  request->Abort();
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Text(), "kept");
}

TEST(CurlHttpClientLifetime, RunsRequestsInParallel) {
  constexpr int kCount = 6;
  // Every handler waits until all requests have arrived: served one after another, they would
  // time out here and answer 503.
  std::mutex mutex;
  std::condition_variable arrived;
  int waiting = 0;
  HttpsTestServer server([&](const Request& r) {
    std::unique_lock lock(mutex);
    ++waiting;
    arrived.notify_all();
    // The count never goes down, so the sixth arrival releases every handler. Three seconds is
    // below the client's 5 s time-out, so a request left alone shows up as a 503 and not as a
    // time-out.
    const bool together = arrived.wait_for(lock, std::chrono::seconds(3), [&] { return waiting >= kCount; });
    return together ? Response::Text("answer " + r.Param("n")) : Response::Text("alone", 503);
  });
  platform::CurlHttpClient client;
  std::vector<std::shared_ptr<engine::HttpRequest>> requests;
  requests.reserve(kCount);
  for (int i = 0; i < kCount; ++i)
    requests.push_back(client.Get(server.Url("/p?n=" + std::to_string(i)), Trusting(server)));
  EXPECT_EQ(client.Active(), static_cast<std::size_t>(kCount));

  ASSERT_TRUE(nettest::PollUntilAllDone(client, requests));
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i]->Error(), "");
    EXPECT_EQ(requests[i]->StatusCode(), 200);
    // Answers may come back in any order; the number in the query shows that each one landed in
    // its own request.
    EXPECT_EQ(requests[i]->Text(), "answer " + std::to_string(i));
  }
  EXPECT_EQ(client.Active(), 0u);
}

TEST(CurlHttpClientLifetime, RequestsOutliveTheirClient) {
  HttpsTestServer server(
      [](const Request& r) { return r.path == "/never" ? Response::Never() : Response::Text("done"); });
  // Declared outside the block so that they are still held after the client is destroyed.
  std::shared_ptr<engine::HttpRequest> finished, running;
  {
    platform::CurlHttpClient client;
    finished = client.Get(server.Url("/done"), Trusting(server));
    ASSERT_TRUE(nettest::PollUntilDone(client, *finished));
    running = client.Get(server.Url("/never"), Trusting(server));
    // The count includes the finished request, so two means the second is now in flight when the
    // client goes away.
    ASSERT_TRUE(server.WaitForRequests(2, 3.0));
  }
  EXPECT_TRUE(running->IsDone());
  EXPECT_EQ(running->Error(), "aborted");
  // A second abort with no client left must neither reach for it nor change the result.
  running->Abort();
  EXPECT_EQ(running->Error(), "aborted");
  EXPECT_EQ(finished->Error(), "");
  EXPECT_EQ(finished->Text(), "done");
}

TEST(CurlHttpClientLifetime, DroppedRequestStopsItsTransfer) {
  HttpsTestServer server(
      [](const Request& r) { return r.path == "/never" ? Response::Never() : Response::Text("next"); });
  platform::CurlHttpClient client;
  {
    // The test's only reference ends with this block, without any call to Abort.
    auto abandoned = client.Get(server.Url("/never"), Trusting(server));
    ASSERT_TRUE(server.WaitForRequests(1, 3.0));
  }
  client.Poll();
  EXPECT_EQ(client.Active(), 0u);
  // The client keeps working afterwards.
  auto next = client.Get(server.Url("/next"), Trusting(server));
  ASSERT_TRUE(nettest::PollUntilDone(client, *next));
  EXPECT_EQ(next->Text(), "next");
}

class HttpFacade : public ::testing::Test {
 protected:
  // The client is a local of the test body and is already destroyed here, so nothing global may go
  // on pointing at it.
  void TearDown() override {
    engine::Http::Install(nullptr);
    engine::Http::SetDefaultCaFile("");
  }
};

TEST_F(HttpFacade, GetsThroughTheInstalledClientWithTheDefaultCaFile) {
  HttpsTestServer server([](const Request&) { return Response::Text("via facade"); });
  platform::CurlHttpClient client;
  engine::Http::Install(&client);
  engine::Http::SetDefaultCaFile(server.CaFile());
  EXPECT_EQ(engine::Http::DefaultCaFile(), server.CaFile());

  auto request = engine::Http::Get(server.Url("/cfg"));
  ASSERT_TRUE(nettest::PollUntil([] { engine::Http::Poll(); }, [&] { return request->IsDone(); }));
  EXPECT_EQ(request->Error(), "") << "the default CA file made the self-signed server trusted";
  EXPECT_EQ(request->Text(), "via facade");

  // A request naming its own CA file keeps it.
  HttpsTestServer other([](const Request&) { return Response::Text("other"); });
  // The default still names the first server's certificate, which does not vouch for this one, so
  // success proves the request's own file was used.
  auto own = engine::Http::Get(other.Url("/"), Trusting(other));
  ASSERT_TRUE(nettest::PollUntil([] { engine::Http::Poll(); }, [&] { return own->IsDone(); }));
  EXPECT_EQ(own->Text(), "other");
}

TEST_F(HttpFacade, ClientUninstallsItselfWhenDestroyed) {
  {
    platform::CurlHttpClient client;
    engine::Http::Install(&client);
    EXPECT_EQ(engine::Http::Client(), &client);
  }
  // The destructor has to clear the installed pointer, or the next facade call would use a dead
  // object.
  EXPECT_EQ(engine::Http::Client(), nullptr);
  auto request = engine::Http::Get("https://127.0.0.1:1/");
  // With no client the facade still returns a request, already finished and carrying an error, so
  // callers need no null check.
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->Error(), "");
  engine::Http::Poll();  // nothing installed: no crash
}

}  // namespace
