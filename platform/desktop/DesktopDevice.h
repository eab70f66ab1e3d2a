#pragma once
// Desktop stand-ins for the phone's device queries. The language comes from the environment
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); the country from the locale's territory; the data
// folder is $XDG_DATA_HOME/glyphora, else ~/.local/share/glyphora.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Device.h"

namespace platform {

struct DesktopDeviceOptions {
  std::string appVersion = "0.1.0";
  // Reads an environment variable; the process environment when empty (tests pass a table).
  std::function<std::optional<std::string>(const std::string&)> getenv;
};

class DesktopDevice final : public engine::DeviceInfo {
 public:
  explicit DesktopDevice(DesktopDeviceOptions options = {});

  std::string SystemLanguage() override;
  std::string LocaleLanguageCode() override;
  std::string NetworkCountryIso() override;
  std::string Model() override;
  std::string OperatingSystem() override;
  std::string AppVersion() override;
  std::vector<std::string> BuildStrings() override;
  std::string BuildSerial() override;
  std::string DataFolder() override;

  // The locale that names the user's language: the first entry of LANGUAGE, else LC_ALL,
  // LC_MESSAGES, LANG; "" for none or for the C/POSIX locale.
  std::string LocaleText();
  // The regional locale: LC_ALL, LC_MESSAGES, LANG (LANGUAGE left out).
  std::string RegionLocaleText();
  // "fr_FR.UTF-8@euro" -> language "fr", territory "FR".
  static std::string LanguageOf(const std::string& locale);
  static std::string TerritoryOf(const std::string& locale);

 private:
  std::optional<std::string> Env(const std::string& name) const;

  DesktopDeviceOptions options_;
};

}  // namespace platform
