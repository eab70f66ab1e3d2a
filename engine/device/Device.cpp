/*
 * Forwards device queries to the one installed DeviceInfo and answers with a fixed fallback while
 * none is installed. The installed pointer and the data folder override share one State behind one
 * mutex. A query copies the pointer out under the lock and calls the device after releasing it.
 */
#include "engine/device/Device.h"

#include <cctype>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The mutex guards both fields below. Nothing here deletes info, so whoever installs it keeps
// ownership and must keep it alive as long as queries can run.
struct State {
  std::mutex mutex;
  DeviceInfo* info = nullptr;
  std::string dataFolder;
};
// A function-local static is built on first use, so Install also works from another file's static
// initialiser.
State& Shared() {
  static State s;
  return s;
}
// Only the pointer read is locked. The virtual call that follows runs unlocked, so a device method
// may itself call Device without locking the same mutex twice. It also means a replaced device can
// still be in use for a moment after Install returns.
DeviceInfo* Current() {
  std::lock_guard lock(Shared().mutex);
  return Shared().info;
}

}  // namespace

void Device::Install(DeviceInfo* info) {
  std::lock_guard lock(Shared().mutex);
  Shared().info = info;
}
DeviceInfo* Device::Info() { return Current(); }

std::string Device::SystemLanguage() {
  auto* d = Current();
  return d ? d->SystemLanguage() : "Unknown";
}
std::string Device::LocaleLanguageCode() {
  auto* d = Current();
  return d ? d->LocaleLanguageCode() : "";
}
std::string Device::NetworkCountryIso() {
  auto* d = Current();
  return d ? d->NetworkCountryIso() : "";
}
std::string Device::Model() {
  auto* d = Current();
  return d ? d->Model() : "";
}
std::string Device::OperatingSystem() {
  auto* d = Current();
  return d ? d->OperatingSystem() : "";
}
std::string Device::AppVersion() {
  auto* d = Current();
  return d ? d->AppVersion() : "";
}
std::vector<std::string> Device::BuildStrings() {
  auto* d = Current();
  return d ? d->BuildStrings() : std::vector<std::string>{};
}
std::string Device::BuildSerial() {
  auto* d = Current();
  return d ? d->BuildSerial() : "";
}

// An override that is not empty wins, even with no device installed.
std::string Device::DataFolder() {
  {
    // This inner scope must end before Current() is called: Current() takes the same mutex, and
    // std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(Shared().mutex);
    if (!Shared().dataFolder.empty()) return Shared().dataFolder;
  }
  auto* d = Current();
  return d ? d->DataFolder() : "";
}
void Device::SetDataFolder(const std::string& path) {
  std::lock_guard lock(Shared().mutex);
  // An empty path removes the override, and DataFolder() asks the device again.
  Shared().dataFolder = path;
}

std::string Device::LanguageNameForCode(const std::string& isoCode) {
  // The languages a phone engine names; anything else is "Unknown".
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
      {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
      {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
      {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},
      {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},
      {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
      {"lt", "Lithuanian"},    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
      {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
      {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"},
      {"sk", "Slovak"},        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
      {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
  };
  // The whole lowered string must match a key: "HR" becomes "hr" and gives "SerboCroatian", while
  // "en-US" becomes "en-us" and gives "Unknown".
  std::string code;
  // std::tolower is undefined for negative values, which a plain char can hold for bytes above
  // 127, hence the cast to unsigned char.
  for (char c : isoCode) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = names.find(code);
  return it == names.end() ? "Unknown" : it->second;
}

}  // namespace engine
