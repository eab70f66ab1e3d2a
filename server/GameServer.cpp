/*
 * Answers the game's HTTPS requests: the config file, player summaries, purchase checks and
 * analytics batches. The constructor registers the routes, and those that use the database run
 * through a wrapper that turns exceptions into 503 or 500 answers. Bind has to succeed before
 * Serve; Start does both, running Serve on its own thread, and Stop ends the loop and joins that
 * thread. Handlers run on several pool threads at once and share one Impl and one Storage.
 */
#include "server/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "game/wire/WebWire.h"
#include "server/ForeignInput.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
// Set when a request was read; a request refused while it is read (too long) never sets it.
thread_local std::optional<Clock::time_point> requestStart;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

void Text(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "text/plain; charset=utf-8");
}

// Printable, without control characters: such a text can be a key in the database and a column
// of the daily summary.
bool CleanText(const std::string& s, std::size_t maxBytes, bool allowEmpty = false) {
  // The limit counts bytes, not letters, and bytes from 0x80 up pass the loop below, so UTF-8 text
  // is accepted.
  if (s.size() > maxBytes || (!allowEmpty && s.empty())) return false;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// A missing member and one of another type both read as "", so a required field is refused
// afterwards by CleanText, which turns down empty text unless told otherwise.
std::string StringMember(const nlohmann::json& o, const char* name) {
  auto it = o.find(name);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

struct GameServer::Impl {
  Settings settings;
  StoreKeys keys;
  LogSink log;
  std::set<std::string> products;
  // Keep this declared after settings: members are initialised in declaration order, and the
  // server's constructor reads the certificate paths from there.
  httplib::SSLServer http;
  std::mutex logMutex;

  Impl(Settings s, StoreKeys k, LogSink l)
      : settings(std::move(s)),
        keys(std::move(k)),
        log(std::move(l)),
        http(settings.certFile.c_str(), settings.keyFile.c_str()) {
    for (const auto& id : settings.ProductIds()) products.insert(id);
  }

  void Log(const std::string& line) {
    // The lock is held while the sink runs, so lines from different pool threads don't mix. A sink
    // must not call back into Log, as this mutex can't be locked twice by one thread.
    std::lock_guard lock(logMutex);
    if (log)
      log(line);
    else
      std::fprintf(stderr, "%s\n", line.c_str());
  }

  // One line per request: method, path, the query's keys without their values, status, time.
  void LogRequest(const httplib::Request& req, const httplib::Response& res) {
    const double ms =
        requestStart ? std::chrono::duration<double, std::milli>(Clock::now() - *requestStart).count() : 0.0;
    // Cleared so that a later request on the same pool thread, refused before the pre-routing
    // step, isn't timed from this one.
    requestStart.reset();
    if (req.method.empty()) {
      Log("- (request not readable or too long) " + std::to_string(res.status));
      return;
    }
    std::string query;
    if (auto q = req.target.find('?'); q != std::string::npos) query = "?" + QueryKeysOnly(req.target.substr(q + 1));
    char time[32];
    std::snprintf(time, sizeof time, "%.1f ms", ms);
    std::string path = req.path.size() > 200 ? req.path.substr(0, 200) + "..." : req.path;
    for (char& c : path)
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    Log(req.method + " " + path + query + " " + std::to_string(res.status) + " " + time);
  }

  // Taken from the raw target rather than from httplib's parsed parameters, which already have
  // their escapes decoded; SplitQuery and the purchase check need the text as it was sent.
  static std::string RawQuery(const httplib::Request& req) {
    const auto q = req.target.find('?');
    return q == std::string::npos ? std::string{} : req.target.substr(q + 1);
  }

  // The file is read again for each request, so an edited config is served without a restart. An
  // unset path and a file that can't be opened both give 404.
  void ServeConfig(const httplib::Request&, httplib::Response& res) {
    std::ifstream in(settings.configFile, std::ios::binary);
    if (settings.configFile.empty() || !in) {
      Text(res, 404, "not found");
      return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    res.status = 200;
    res.set_content(body.str(), "application/json");
  }

  void ServeSummary(Storage& storage, const httplib::Request& req, httplib::Response& res) {
    auto query = SplitQuery(RawQuery(req), {4, 8000});
    if (!query || !query->count("info")) return Text(res, 400, "bad request");
    auto plain = game::wire::UnscrambleSummary(query->at("info"));
    if (!plain) return Text(res, 400, "bad summary");
    auto summary = ParseForeignJson(*plain);
    if (!summary || !summary->is_object()) return Text(res, 400, "bad summary");
    const std::string id = StringMember(*summary, "id"), type = StringMember(*summary, "type");
    if (!CleanText(id, 200) || (type != "update" && type != "pull")) return Text(res, 400, "bad summary");
    // Both types are stored; only a pull goes on to use the earlier text that comes back.
    auto before = storage.StoreSummary({id, type, *plain, Now()});
    if (type == "pull") {
      // What the server knew of the player before this pull; a new player gets back what it sent.
      return Text(res, 200, game::wire::ScrambleSummary(before.value_or(*plain)));
    }
    Text(res, 200, "ok");
  }

  // Requests that can't be decoded get 400 and "no", while a readable receipt that fails a check
  // gets 200 and "no" with the reason in the log. The signature is checked before the data is
  // parsed, so the later checks only see signed content.
  void ServePurchase(Storage& storage, const httplib::Request& req, httplib::Response& res) {
    auto query = SplitQuery(RawQuery(req), {4, 6000});
    if (!query || !query->count("inapp_purchase_data") || !query->count("inapp_data_signature"))
      return Text(res, 400, "no");
    // Percent escapes only: a '+' of a Base64 text is a '+', escaped or not.
    auto data = game::wire::Base64Decode(game::wire::PercentDecode(query->at("inapp_purchase_data")));
    auto signatureText = game::wire::Base64Decode(game::wire::PercentDecode(query->at("inapp_data_signature")));
    std::optional<std::string> signature;
    // The signature is Base64 twice over: the first decoding gives the Base64 text that is stored
    // with the order, the second the raw bytes that Verify needs.
    if (signatureText) signature = game::wire::Base64Decode(*signatureText);
    if (!data || !signature) return Text(res, 400, "no");
    // Verify gets the exact decoded bytes. Parsing and writing the JSON again could change spacing
    // or member order, and the signature would no longer match.
    if (!keys.Verify(*data, *signature)) {
      Log("purchase refused: the signature is not one of a trusted store");
      return Text(res, 200, "no");
    }
    auto purchase = ParseForeignJson(*data);
    if (!purchase || !purchase->is_object()) {
      Log("purchase refused: the signed data is not a JSON object");
      return Text(res, 200, "no");
    }
    const std::string orderId = StringMember(*purchase, "orderId"), productId = StringMember(*purchase, "productId");
    if (!CleanText(orderId, 200) || !products.count(productId)) {
      Log("purchase refused: no order id, or a product outside the catalogue");
      return Text(res, 200, "no");
    }
    if (purchase->contains("packageName") && StringMember(*purchase, "packageName") != settings.applicationId) {
      Log("purchase refused: the receipt is for another application");
      return Text(res, 200, "no");
    }
    // A receipt without this member passes here; when present it must equal the number 0, so the
    // text "0" is refused.
    if (auto state = purchase->find("purchaseState"); state != purchase->end() && *state != 0) {
      Log("purchase refused: the purchase is not in the purchased state");
      return Text(res, 200, "no");
    }
    const auto outcome = storage.RecordOrder({orderId, productId, *data, *signatureText, Sha256Hex(*data), Now()});
    if (outcome == OrderOutcome::OtherData) {
      Log("purchase refused: the order id was confirmed before with other data");
      return Text(res, 200, "no");
    }
    Text(res, 200, "yes");
  }

  // A batch: {"key": "...", "events": [{"id", "name", "time", "params", "player", "language",
  // "version"}]}. The answer lists the ids now stored (new or stored before) and the ids refused
  // for good, so that the game drops both from its queue and keeps nothing else.
  void ServeAnalytics(Storage& storage, const httplib::Request& req, httplib::Response& res) {
    auto batch = ParseForeignJson(req.body);
    if (!batch || !batch->is_object() || !batch->contains("events") || !batch->at("events").is_array())
      return Text(res, 400, "the batch is not a JSON object with an \"events\" array");
    // An empty key list in the settings turns this check off. Otherwise a batch without a key
    // reads as "" and is compared like any other.
    if (!settings.analyticsKeys.empty()) {
      const std::string key = StringMember(*batch, "key");
      bool known = false;
      for (const auto& k : settings.analyticsKeys) known = known || k == key;
      if (!known) return Text(res, 403, "unknown analytics key");
    }
    const auto& events = batch->at("events");
    if (events.size() > MaxEventsPerBatch) return Text(res, 413, "too many events in one batch");
    std::vector<AnalyticsEvent> valid;
    nlohmann::json stored = nlohmann::json::array(), rejected = nlohmann::json::array();
    const std::int64_t now = Now();
    for (const auto& e : events) {
      // A bad id fails the whole batch, because the answer names events by id and couldn't report
      // this one. Nothing has been stored yet: StoreEvents runs only after the loop.
      if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !CleanText(e["id"], 128))
        return Text(res, 400, "every event needs an id of at most 128 printable characters");
      const std::string id = e["id"];
      auto refuse = [&](const std::string& reason) { rejected.push_back({{"id", id}, {"reason", reason}}); };
      AnalyticsEvent event;
      event.id = id;
      event.name = StringMember(e, "name");
      event.playerId = StringMember(e, "player");
      event.language = StringMember(e, "language");
      event.version = StringMember(e, "version");
      if (!CleanText(event.name, 64)) {
        refuse("name");
        continue;
      }
      // These three may be empty, so an event that leaves them out is still accepted.
      if (!CleanText(event.playerId, 200, true) || !CleanText(event.language, 32, true) ||
          !CleanText(event.version, 64, true)) {
        refuse("player, language or version");
        continue;
      }
      auto time = e.find("time");
      // The integer test comes first, so text or a fraction such as 1.5 is refused before the
      // range is compared. Both ends of the range are allowed.
      if (time == e.end() || !time->is_number_integer() || *time < 0 || *time > 4102444800LL) {
        refuse("time");
        continue;
      }
      event.eventTime = time->get<std::int64_t>();
      nlohmann::json params = nlohmann::json::object();
      bool paramsOk = true;
      // Missing params are stored as {}, but a params member that is null or an array is refused.
      // At most 32 entries are taken, each a string of up to 1024 bytes.
      if (auto p = e.find("params"); p != e.end()) {
        paramsOk = p->is_object() && p->size() <= 32;
        if (paramsOk)
          for (const auto& [k, v] : p->items())
            paramsOk = paramsOk && CleanText(k, 64) && v.is_string() && v.get<std::string>().size() <= 1024;
        if (paramsOk) params = *p;
      }
      if (!paramsOk) {
        refuse("params");
        continue;
      }
      event.params = params.dump();
      // The day comes from the event's own time, not its arrival, so an event sent late still
      // counts on the day it happened.
      event.day = UtcDay(event.eventTime);
      event.receivedAt = now;
      valid.push_back(std::move(event));
      stored.push_back(id);
    }
    // If this throws, the wrapper answers 503 and the list of stored ids built above is never
    // sent, so the game isn't told to drop events that weren't saved.
    const std::size_t added = storage.StoreEvents(valid);
    res.status = 200;
    res.set_content(nlohmann::json{{"stored", stored}, {"rejected", rejected}, {"new", added}}.dump(),
                    "application/json");
  }

  // Only an origin named in the settings gets the CORS headers; any other browser page is
  // refused by its browser.
  void AddCors(const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    if (origin.empty()) return;
    for (const auto& allowed : settings.corsOrigins) {
      if (allowed == origin) {
        res.set_header("Access-Control-Allow-Origin", origin);
        // The answer depends on the Origin header, so a cache must not reuse it for another
        // origin.
        res.set_header("Vary", "Origin");
        if (req.method == "OPTIONS") {
          res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
          res.set_header("Access-Control-Allow-Headers", "Content-Type");
          res.set_header("Access-Control-Max-Age", "600");
        }
        return;
      }
    }
  }
};

GameServer::GameServer(Settings settings, std::unique_ptr<Storage> storage, StoreKeys keys, LogSink log)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(keys), std::move(log))),
      storage_(std::move(storage)) {
  auto& http = impl_->http;
  // Read from impl_, because the settings parameter was moved from in the initialiser list.
  const int threads = impl_->settings.threads;
  // The factory runs later, when listening starts, so the count is captured by value; httplib
  // takes ownership of the pool it returns.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // Answers go out at once, without waiting for the delayed acknowledgement of the last packet.
  http.set_tcp_nodelay(true);
  http.set_payload_max_length(MaxBodyBytes);
  http.set_keep_alive_max_count(100);
  http.set_keep_alive_timeout(5);
  http.set_read_timeout(10, 0);
  http.set_write_timeout(10, 0);

  // The handlers keep these plain pointers, so both objects must outlive the running server; the
  // destructor calls Stop before they go.
  Impl* impl = impl_.get();
  Storage* storage_ptr = storage_.get();
  // Each handler answers 503 when the database fails, and nothing is half stored.
  auto guarded = [impl, storage_ptr](void (Impl::*serve)(Storage&, const httplib::Request&, httplib::Response&)) {
    return [impl, storage_ptr, serve](const httplib::Request& req, httplib::Response& res) {
      try {
        (impl->*serve)(*storage_ptr, req, res);
      } catch (const StorageError& e) {
        impl->Log(std::string("database failure: ") + e.what());
        Text(res, 503, "the database is not available");
      } catch (const std::exception& e) {
        impl->Log(std::string("request failure: ") + e.what());
        Text(res, 500, "error");
      }
    };
  };
  // Only stamps the start time; Unhandled lets normal routing go on.
  http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    requestStart = Clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Not wrapped, as the config needs no database.
  http.Get(R"(/lumorago\.json)",
           [impl](const httplib::Request& req, httplib::Response& res) { impl->ServeConfig(req, res); });
  http.Get(R"(/cgi-bin/cgi_lumorago)", guarded(&Impl::ServeSummary));
  http.Get(R"(/IAP_Lumorago\.php)", guarded(&Impl::ServePurchase));
  http.Post(R"(/analytics/events)", guarded(&Impl::ServeAnalytics));
  // Answers a browser's preflight for any path; AddCors adds the headers afterwards, in the
  // post-routing step.
  http.Options(R"(.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  http.set_post_routing_handler(
      [impl](const httplib::Request& req, httplib::Response& res) { impl->AddCors(req, res); });
  http.set_logger([impl](const httplib::Request& req, const httplib::Response& res) { impl->LogRequest(req, res); });
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Bind(std::string& error) {
  auto& http = impl_->http;
  // Has to come before the TLS setting below, which needs the context that a failed certificate
  // load doesn't leave behind.
  if (!http.is_valid()) {
    error =
        "the certificate or its key cannot be read (" + impl_->settings.certFile + ", " + impl_->settings.keyFile + ")";
    return false;
  }
  // TLS 1.2 is the oldest any supported game client speaks; older versions are refused.
  SSL_CTX_set_min_proto_version(http.ssl_context(), TLS1_2_VERSION);
  const auto& s = impl_->settings;
  // Port 0 lets the system pick a free port, and port_ then holds the one it gave.
  if (s.port == 0) {
    port_ = http.bind_to_any_port(s.bind.c_str());
    if (port_ <= 0) return error = "cannot listen on " + s.bind, false;
  } else {
    if (!http.bind_to_port(s.bind.c_str(), s.port))
      return error = "cannot listen on " + s.bind + ":" + std::to_string(s.port), false;
    port_ = s.port;
  }
  return true;
}

// Blocks until Stop is called from another thread.
void GameServer::Serve() { impl_->http.listen_after_bind(); }

bool GameServer::Start(std::string& error) {
  if (!Bind(error)) return false;
  thread_ = std::thread([this] { Serve(); });
  // Stop must not come before the accept loop runs, or it would find nothing to stop.
  while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void GameServer::Stop() {
  impl_->http.stop();
  // There is no thread to join when Serve was called directly or Stop has already run, so a second
  // call, such as the destructor's, does no harm.
  if (thread_.joinable()) thread_.join();
}

// Loads the store keys before opening the database, so a bad key file ends the start early.
// Storage is given the same thread count as the request pool. The server returned isn't listening
// yet: the caller still has to use Start, or Bind and Serve.
std::unique_ptr<GameServer> MakeServer(const Settings& settings, std::string& error, GameServer::LogSink log) {
  StoreKeys keys;
  for (const auto& file : settings.storeKeyFiles)
    if (!keys.AddFile(file, error)) return nullptr;
  std::unique_ptr<Storage> storage;
  try {
    storage = OpenStorage(settings.database, static_cast<std::size_t>(settings.threads));
  } catch (const StorageError& e) {
    error = e.what();
    return nullptr;
  }
  return std::make_unique<GameServer>(settings, std::move(storage), std::move(keys), std::move(log));
}

}  // namespace server
