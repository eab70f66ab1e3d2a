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
#include "nlohmann/json.hpp"

namespace game {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverses the part before the first '=' and keeps the padding after it.
std::string ReverseBeforePadding(const std::string& text) {
  const auto pad = text.find('=');
  if (pad == std::string::npos) return FacebookModel::Reverse(text);
  return FacebookModel::Reverse(text.substr(0, pad)) + text.substr(pad);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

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

std::string FacebookModel::Base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += Alphabet[(v >> 6) & 63];
    out += Alphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    const std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t v =
        (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += Alphabet[(v >> 18) & 63];
    out += Alphabet[(v >> 12) & 63];
    out += Alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> FacebookModel::Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int d;
      if (c == '=') {
        // Padding only at the very end, and at most two.
        if (i + 4 != text.size() || k < 2) return std::nullopt;
        ++padding;
        d = 0;
      } else {
        if (padding) return std::nullopt;
        const char* at = std::char_traits<char>::find(Alphabet, 64, c);
        if (!at) return std::nullopt;
        d = static_cast<int>(at - Alphabet);
      }
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

std::string FacebookModel::UrlEscape(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '(' || c == ')' ||
        c == '*' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FacebookModel::UrlUnescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string FacebookModel::encrypt(const std::string& text) {
  return UrlEscape(ReverseBeforePadding(Base64Encode(text)));
}

std::optional<std::string> FacebookModel::decrypt(const std::string& text) {
  return Base64Decode(ReverseBeforePadding(UrlUnescape(text)));
}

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
    auto reply = nlohmann::json::parse(*plain, nullptr, false);
    if (reply.is_discarded()) {
      engine::Log::Warning("FacebookModel: the pull reply is not JSON; ignored");
      return;
    }
    lastPullReply = *plain;
    engine::Log::Info("FacebookModel: pull reply " + reply.dump());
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
