#pragma once
// What the game asks of the device it runs on: its language, the network country, model and
// system strings, the application version and the folder for the player's own files.
//
// A platform installs a DeviceInfo (the desktop stand-in lives in platform/desktop). Without one,
// every query gives its "unknown" answer, which the game treats like a failed phone query.

#include <string>
#include <vector>

namespace engine {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The device's language as an English name ("French", "Chinese", "SerboCroatian"); "Unknown"
  // when it cannot be told. The names are the ones Device::LanguageNameForCode gives.
  virtual std::string SystemLanguage() = 0;
  // The locale's language code as the platform reports it ("fr", "ms"); empty on failure.
  virtual std::string LocaleLanguageCode() = 0;
  // The two-letter network country code ("us"); empty when unknown.
  virtual std::string NetworkCountryIso() = 0;
  virtual std::string Model() = 0;
  virtual std::string OperatingSystem() = 0;
  virtual std::string AppVersion() = 0;
  // The build strings a phone identifies itself with (board, brand, cpu, device, maker, model,
  // product), in that order; and its serial number, empty when there is none.
  virtual std::vector<std::string> BuildStrings() = 0;
  virtual std::string BuildSerial() = 0;
  // The player's data folder (created on demand by whoever writes there); empty when unknown.
  virtual std::string DataFolder() = 0;
};

class Device {
 public:
  static void Install(DeviceInfo* info);
  static DeviceInfo* Info();

  static std::string SystemLanguage();
  static std::string LocaleLanguageCode();
  static std::string NetworkCountryIso();
  static std::string Model();
  static std::string OperatingSystem();
  static std::string AppVersion();
  static std::vector<std::string> BuildStrings();
  static std::string BuildSerial();

  // The data folder: the one set here (tests, --data-dir) wins over the installed device's.
  static std::string DataFolder();
  static void SetDataFolder(const std::string& path);

  // English language name for an ISO 639 code (case ignored): "fr" -> "French",
  // "nb" -> "Norwegian", "hr" -> "SerboCroatian"; "Unknown" for codes outside the list.
  static std::string LanguageNameForCode(const std::string& isoCode);
};

}  // namespace engine
