#pragma once
// Sends a short summary of the player to the game's web server: "update" on every X-th change
// (coins, a switch to play, quitting) and one "pull" at start-up, whose end the loading screen
// waits for. The summary is compact JSON, scrambled (Base64, part reversed, URL-escaped) into the
// single query value. Nothing from the server changes the player's state.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/SingleInstance.h"

namespace game {

struct MyServerHttpResponse {
  bool Sucess = false;
  std::string Text;  // the body, on success only
};

class FacebookModel : public engine::SingleInstance<FacebookModel> {
 public:
  const std::string KEY_COINS = "coins";
  const std::string KEY_IAP = "iap";
  const std::string KEY_ID = "id";
  std::int32_t sync_times = 0;

  // Counts a call; the first of a run and then every SyncEveryX-th sends an "update".
  void SynchronizeData();
  // Quitting sends the final "update" and waits for its end, at most the usual request time-out
  // (no routine runs any more once the game quits).
  void OnApplicationQuit() override;
  // The start-up pull; its end (answered, failed or timed out) counts one start-up task.
  engine::Routine PullData(bool isFirstIn);
  engine::Routine HttpGet(std::string url, std::function<void(const MyServerHttpResponse&)> handler);

  // The summary of the player, read from the store now: compact JSON, members in wire order.
  static std::string BuildSummary(const std::string& type);
  static std::string encrypt(const std::string& text);
  // The inverse of encrypt; nothing when the text is not a scrambled summary.
  static std::optional<std::string> decrypt(const std::string& text);
  static std::string Reverse(const std::string& s);
  static std::string Base64Encode(const std::string& bytes);
  static std::optional<std::string> Base64Decode(const std::string& text);
  static std::string UrlEscape(const std::string& text);
  static std::string UrlUnescape(const std::string& text);

  // What the last pull's reply said, when it could be read (kept for tools; never applied).
  const std::optional<std::string>& LastPullReply() const { return lastPullReply; }

 private:
  void GetUserInfo(const std::string& id);
  engine::Routine PullUserInfo(std::string id);

  std::optional<std::string> lastPullReply;
};

}  // namespace game
