/*
 * Answers questions about language, country, machine and data folder from environment variables,
 * uname and the DMI files under /sys. Locale answers take two steps: LocaleText or
 * RegionLocaleText picks one locale string, then LanguageOf or TerritoryOf cuts the wanted part
 * out of it. Nothing read from the system is cached, so a later call sees a changed environment.
 * What cannot be found comes back as an empty string or a plain fallback text, not as an error.
 */
#include "platform/desktop/DesktopDevice.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace platform {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Letters(const std::string& s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

}  // namespace

DesktopDevice::DesktopDevice(DesktopDeviceOptions options) : options_(std::move(options)) {}

std::optional<std::string> DesktopDevice::Env(const std::string& name) const {
  // A supplied reader replaces the process environment completely: a name it does not know counts
  // as unset, with no second look through std::getenv.
  if (options_.getenv) return options_.getenv(name);
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

namespace {
// The prefix test also rejects forms such as "C.UTF-8", which name no language.
bool Usable(const std::string& v) { return !v.empty() && v != "C" && v != "POSIX" && v.rfind("C.", 0) != 0; }
}  // namespace

std::string DesktopDevice::RegionLocaleText() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = Env(name);
    // The first variable that is set and not empty decides, even when unusable: LC_ALL=C with
    // LANG=fr_FR.UTF-8 gives "", not the French locale.
    if (value && !value->empty()) return Usable(*value) ? *value : std::string{};
  }
  return {};
}

std::string DesktopDevice::LocaleText() {
  auto usable = Usable;
  if (auto language = Env("LANGUAGE")) {
    // A priority list such as "fr:en"; its first usable entry wins.
    std::size_t start = 0;
    // With "C:fr" the first pass rejects "C" and moves start to 2, and the second returns "fr".
    // After a trailing colon start equals the size, where substr still gives a valid empty entry.
    while (start <= language->size()) {
      const auto end = language->find(':', start);
      std::string entry = language->substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (usable(entry)) return entry;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return RegionLocaleText();
}

std::string DesktopDevice::LanguageOf(const std::string& locale) {
  std::string lang;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    lang += c;
  }
  lang = Lower(lang);
  return lang.size() >= 2 && lang.size() <= 3 && Letters(lang) ? lang : std::string{};
}

std::string DesktopDevice::TerritoryOf(const std::string& locale) {
  // In "en.UTF-8" the first separator is inside the charset name, so the text after it is "8" and
  // the length check below turns it into "".
  const auto sep = locale.find_first_of("_-");
  if (sep == std::string::npos) return {};
  std::string territory;
  for (std::size_t i = sep + 1; i < locale.size(); ++i) {
    const char c = locale[i];
    if (c == '.' || c == '@') break;
    territory += c;
  }
  return territory.size() == 2 && Letters(territory) ? territory : std::string{};
}

std::string DesktopDevice::SystemLanguage() { return engine::Device::LanguageNameForCode(LanguageOf(LocaleText())); }

std::string DesktopDevice::LocaleLanguageCode() { return LanguageOf(LocaleText()); }

std::string DesktopDevice::NetworkCountryIso() {
  // A desktop has no network operator; the locale's territory stands in, lower-cased as a phone
  // reports it. LANGUAGE lists languages, so the territory comes from the regional settings first.
  std::string territory = TerritoryOf(RegionLocaleText());
  // With LANG=de_AT and LANGUAGE=en_US the answer is "at"; LANGUAGE counts only when the regional
  // locale has no territory.
  if (territory.empty()) territory = TerritoryOf(LocaleText());
  return Lower(territory);
}

std::string DesktopDevice::Model() {
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!product.empty()) return product;
  utsname name{};
  if (uname(&name) == 0) return std::string("Desktop ") + name.machine;
  return "Desktop";
}

std::string DesktopDevice::OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return "Unknown";
  return std::string(name.sysname) + " " + name.release;
}

std::string DesktopDevice::AppVersion() { return options_.appVersion; }

std::vector<std::string> DesktopDevice::BuildStrings() {
  utsname name{};
  const bool ok = uname(&name) == 0;
  const std::string machine = ok ? name.machine : "";
  const std::string system = ok ? name.sysname : "";
  const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string board = FirstLine("/sys/devices/virtual/dmi/id/board_name");
  const std::string model = Model();
  return {board, vendor, machine, "desktop", vendor, model, system};
}

std::string DesktopDevice::BuildSerial() {
  // No readable serial on a desktop: the player id comes from a random UUID.
  return {};
}

std::string DesktopDevice::DataFolder() {
  // A relative XDG_DATA_HOME is passed over in favour of HOME, so the folder does not depend on
  // the working directory.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/') return *xdg + "/glyphora";
  if (auto home = Env("HOME"); home && !home->empty()) return *home + "/.local/share/glyphora";
  return {};
}

}  // namespace platform
