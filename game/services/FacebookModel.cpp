#include "game/services/FacebookModel.h"

#include <chrono>
#include <exception>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"
#include "game/content/BackgroundControl.h"
#include "game/content/Utf16.h"
#include "game/services/GameConfig.h"
#include "game/services/GameWebServer.h"
#include "game/services/HttpUtil.h"
#include "game/services/StartupTasks.h"
#include "game/state/GameData.h"
#include "game/wire/JsonText.h"
#include "game/wire/WebWire.h"
#include "nlohmann/json.hpp"

namespace game {

std::string FacebookModel::Reverse(const std::string& s) {
  // By characters, so that a text with letters outside ASCII stays valid UTF-8.
  std::u16string units = ToUtf16(s);
  std::u16string reversed;
  reversed.reserve(units.size());
  for (std::size_t i = units.size(); i > 0;) {
    --i;
    if (i > 0 && units[i] >= 0xDC00 && units[i] <= 0xDFFF && units[i - 1] >= 0xD800 && units[i - 1] <= 0xDBFF) {
      reversed.push_back(units[i - 1]);
      reversed.push_back(units[i]);
      --i;
    } else {
      reversed.push_back(units[i]);
    }
  }
  return ToUtf8(reversed);
}

std::string FacebookModel::Base64Encode(const std::string& bytes) { return wire::Base64Encode(bytes); }

std::optional<std::string> FacebookModel::Base64Decode(const std::string& text) { return wire::Base64Decode(text); }

std::string FacebookModel::UrlEscape(const std::string& text) { return wire::UrlEscape(text); }

std::string FacebookModel::UrlUnescape(const std::string& text) { return wire::UrlUnescape(text); }

// The scrambling is shared with the web server, which must read exactly what the game writes.
std::string FacebookModel::encrypt(const std::string& text) { return wire::ScrambleSummary(text); }

std::optional<std::string> FacebookModel::decrypt(const std::string& text) { return wire::UnscrambleSummary(text); }

std::string FacebookModel::BuildSummary(const std::string& type) {
  std::string language;
  for (char c : BackgroundControl::GetLanguagePrefix())
    if (c != '_') language += c;

  nlohmann::ordered_json summary;
  summary["id"] = GameData::GetDeviceId();
  summary["level"] = GameData::TryGetLastPlayingLevelOrder();
  summary["fullad"] = GameData::GetFulladCnt();
  summary["videoad"] = GameData::GetVideoadCnt();
  summary["coins"] = GameData::TryGetCoinBalance();
  summary["iap"] = GameData::TryGetRealIAPCount();
  summary["country"] = GameData::TryGetCountryCode();
  summary["model"] = engine::Device::Model();
  summary["days"] = GameData::GetUserDays();
  summary["type"] = type;
  summary["version"] = engine::Device::AppVersion();
  summary["point"] = GameData::TryGetBrilliancePoint();
  summary["language"] = language;
  // Compact; a platform string that is not valid UTF-8 is repaired rather than refused.
  return summary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FacebookModel::SynchronizeData() {
  int every = 3;
  if (auto* config = GameConfig::Instance()) {
    if (config->SyncEveryX <= 0) config->SyncEveryX = 3;
    every = config->SyncEveryX;
  }
  const int n = sync_times;
  sync_times = n + 1;
  if (n % every != 0) return;
  try {
    GetUserInfo(GameData::GetDeviceId());
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("FacebookModel: the update was not sent: ") + e.what());
  }
}

void FacebookModel::GetUserInfo(const std::string& /*id*/) {
  const std::string url = GameWebServer::SummaryUrl(encrypt(BuildSummary("update")));
  if (!isActiveAndEnabled()) {
    engine::Log::Warning("FacebookModel: not active; the update was not sent");
    return;
  }
  // The reply of an update is not read.
  StartCoroutine(HttpGet(url, [](const MyServerHttpResponse&) {}));
}

void FacebookModel::OnApplicationQuit() {
  std::shared_ptr<engine::HttpRequest> request;
  try {
    ++sync_times;
    request = GameWebServer::Get(GameWebServer::SummaryUrl(encrypt(BuildSummary("update"))));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("FacebookModel: the update was not sent: ") + e.what());
    return;
  }
  if (!request) return;
  // The frame loop has stopped: the transfer is moved on here, on the wall clock, and abandoned
  // at the usual time-out so that quitting never hangs on a dead server.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(HttpUtil::TimeoutSeconds * 1000));
  while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
    engine::Http::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!request->IsDone()) request->Abort();
  engine::Log::Info("request end");
}

engine::Routine FacebookModel::PullData(bool isFirstIn) {
  // isFirstIn is carried for the server's sake only; the request is the same.
  (void)isFirstIn;
  std::string id = GameData::GetDeviceId();
  co_await PullUserInfo(std::move(id));
}

engine::Routine FacebookModel::PullUserInfo(std::string /*id*/) {
  std::string url;
  try {
    url = GameWebServer::SummaryUrl(encrypt(BuildSummary("pull")));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("FacebookModel: the pull could not be built: ") + e.what());
  }
  // Handlers are named before the co_await: GCC 12 destroys a lambda temporary inside a co_await
  // expression twice.
  std::function<void(const MyServerHttpResponse&)> onReply = [this](const MyServerHttpResponse& response) {
    if (!response.Sucess || response.Text.empty()) return;
    auto plain = decrypt(response.Text);
    if (!plain) {
      engine::Log::Warning("FacebookModel: the pull reply cannot be unscrambled; ignored");
      return;
    }
    if (!JsonText::Parse(*plain)) {
      engine::Log::Warning("FacebookModel: the pull reply is not JSON (" + JsonText::Describe(*plain) + "); ignored");
      return;
    }
    lastPullReply = *plain;
    // Its size and start only: a foreign document may be too big or too deep to write whole.
    engine::Log::Info("FacebookModel: pull reply " + JsonText::Describe(*plain));
  };
  co_await HttpGet(std::move(url), std::move(onReply));
  StartupTasks::TaskFinished();
}

engine::Routine FacebookModel::HttpGet(std::string url, std::function<void(const MyServerHttpResponse&)> handler) {
  auto request = GameWebServer::Get(url);
  MyServerHttpResponse response;
  engine::HttpRequest* raw = request.get();  // kept alive by the waiting routine
  std::function<void(bool)> done = [&response, raw](bool success) {
    response.Sucess = success;
    if (success) response.Text = raw->Text();
  };
  co_await HttpUtil::DoHttpRequest(this, std::move(request), std::move(done));
  if (handler) handler(response);
}

}  // namespace game
