/*
 * Reads a JSON settings file over the values already in an AppSettings object. LoadFile takes the
 * whole file as text and LoadText copies the keys it knows, so files loaded one after another
 * stack up, the later one winning where both set a key. Current holds the one shared object, made
 * on first use.
 */
#include "game/services/AppSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace game {
namespace {
void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
  // A key that is missing or not a string leaves the target as it was, without a log line.
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

AppSettings& AppSettings::Current() {
  static AppSettings settings;
  return settings;
}

bool AppSettings::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("settings: cannot read " + path);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return LoadText(ss.str(), path);
}

bool AppSettings::LoadText(const std::string& text, const std::string& nameForLog) {
  // Parsing without exceptions: bad text comes back as a discarded value, and the method returns
  // before a field is touched.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Error("settings: " + nameForLog + " is not a JSON object; keeping the current settings");
    return false;
  }
  ReadString(j, "web_host", webHost);
  ReadString(j, "application_id", applicationId);
  ReadString(j, "privacy_policy_url", privacyPolicyUrl);
  ReadString(j, "support_mail", supportMail);
  ReadString(j, "store_url", storeUrl);
  ReadString(j, "mediation_host", mediationHost);
  ReadString(j, "analytics_key", analyticsKey);
  ReadString(j, "language", language);
  if (auto it = j.find("test_mode"); it != j.end() && it->is_boolean()) testMode = it->get<bool>();
  if (auto it = j.find("ads"); it != j.end() && it->is_object()) adsBehaviour = it->dump();
  if (auto it = j.find("store"); it != j.end() && it->is_object()) {
    // Prices merge by product: a file with us5 alone changes that price and keeps the others.
    if (auto p = it->find("prices"); p != it->end() && p->is_object())
      for (auto& [k, v] : p->items())
        if (v.is_string()) storePrices[k] = v.get<std::string>();
    if (auto u = it->find("unavailable"); u != it->end() && u->is_array()) {
      // This list is replaced, not merged, so an empty array lifts the exclusions of an earlier
      // file.
      storeUnavailable.clear();
      for (auto& v : *u)
        if (v.is_string()) storeUnavailable.push_back(v.get<std::string>());
    }
  }
  if (auto it = j.find("ad_ids"); it != j.end() && it->is_object())
    for (auto& [k, v] : it->items())
      if (v.is_string()) adIds[k] = v.get<std::string>();
  return true;
}

}  // namespace game
