#pragma once
// The browser's answers to the device queries: the language and region from the browser's
// preferred language ("fr-CA"), the browser's user agent as the system, and the data folder kept
// in IndexedDB (WebDataFolder).

#include <string>
#include <vector>

#include "engine/device/Device.h"

namespace platform {

class WebDevice final : public engine::DeviceInfo {
 public:
  explicit WebDevice(std::string appVersion) : appVersion_(std::move(appVersion)) {}
  std::string SystemLanguage() override;
  std::string LocaleLanguageCode() override;
  std::string NetworkCountryIso() override;
  std::string Model() override { return "Web browser"; }
  std::string OperatingSystem() override;
  std::string AppVersion() override { return appVersion_; }
  std::vector<std::string> BuildStrings() override;
  std::string BuildSerial() override { return {}; }  // the player id comes from a random UUID
  std::string DataFolder() override;

  // "fr-CA" -> {"fr", "ca"}; "de" -> {"de", ""}; "" or "*" -> {"", ""}.
  static std::pair<std::string, std::string> SplitLanguageTag(const std::string& tag);

 private:
  std::string appVersion_;
};

}  // namespace platform
