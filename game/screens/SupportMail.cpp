/*
 * Collects player and device data and formats it for a support mail. CurrentFields gathers the
 * values, DiagnosticLine joins them into one labelled line, Body sets that line below the space
 * for the message, and MailtoUrl encodes subject and body into an address. The steps share no
 * state; each takes the result of an earlier one as an argument.
 */
#include "game/screens/SupportMail.h"

#include <map>

#include "engine/device/Device.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/World.h"
#include "game/content/BackgroundControl.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameData.h"

namespace game {
namespace {

// A value never breaks the line's shape: no separator and no line break inside a field.
std::string Field(std::string v) {
  // Replacing one character by one keeps the length: "A|B" becomes "A/B", and a "\r\n" pair
  // becomes "//".
  for (char& c : v)
    if (c == '|' || c == '\n' || c == '\r') c = '/';
  return v;
}

}  // namespace

std::string SupportMail::LanguageCode(const std::string& systemLanguage, const std::string& contentCode) {
  static const std::map<std::string, std::string> codes = {
      {"Afrikaans", "AF"},  {"Arabic", "AR"},  {"Czech", "CS"},     {"Danish", "DA"}, {"Dutch", "NL"},
      {"Finnish", "FI"},    {"French", "FR"},  {"German", "DE"},    {"Greek", "EL"},  {"Hungarian", "HU"},
      {"Indonesian", "ID"}, {"Italian", "IT"}, {"Norwegian", "NO"}, {"Polish", "PL"}, {"Portuguese", "PT"},
      {"Russian", "RU"},    {"Spanish", "ES"}, {"Swedish", "SV"},   {"Turkish", "TR"}};
  // "German" gives "DE" whatever the content language is. "English" is not in the table, so it
  // gives the content code, for instance "FR" for French content.
  auto it = codes.find(systemLanguage);
  return it != codes.end() ? it->second : contentCode;
}

std::string SupportMail::DiagnosticLine(const SupportFields& f) {
  // The "Guest_" marker is dropped from the id, so "Guest_51be" is written as "51be". Texts pass
  // through Field; the numbers cannot contain a separator and go in directly.
  return "id: " + Field(ScreenTexts::ReplaceAll(f.deviceId, "Guest_", "")) + " | os: " + Field(f.os) +
         " | model: " + Field(f.model) + " | width: " + std::to_string(f.width) +
         " | height: " + std::to_string(f.height) + " | language: " + Field(f.language) +
         " | level: " + std::to_string(f.level) + " | version: " + Field(f.version) +
         " | country: " + Field(f.country) + " | purchases: " + std::to_string(f.purchases);
}

std::string SupportMail::Body(const std::string& line) {
  const std::string rule(54, '-');
  return std::string(20, '\n') + rule + "\n" + line + "\n" + rule;
}

std::string SupportMail::MailtoUrl(const std::string& address, const std::string& subject, const std::string& body) {
  // The address goes in as given. Subject and body are encoded because a raw "&" or line break in
  // them would break up the query.
  return "mailto:" + address + "?subject=" + engine::UrlOpener::Encode(subject) +
         "&body=" + engine::UrlOpener::Encode(body);
}

SupportFields SupportMail::CurrentFields() {
  SupportFields f;
  f.deviceId = GameData::GetDeviceId();
  f.os = engine::Device::OperatingSystem();
  f.model = engine::Device::Model();
  // Without a current world the size stays 0 by 0, and without GameData below, level and purchases
  // stay 0, so a line can still be built.
  if (auto* world = engine::World::Current()) {
    f.width = static_cast<int>(world->ScreenSize().x);
    f.height = static_cast<int>(world->ScreenSize().y);
  }
  std::string content = BackgroundControl::GetLanguageCode();
  // Gives LanguageCode a fallback that is not empty when neither the phone's language nor the
  // content supplies a code.
  if (content.empty()) content = "EN";
  f.language = LanguageCode(engine::Device::SystemLanguage(), content);
  if (auto* data = GameData::Instance()) {
    f.level = data->LastPlayingLevelOrder();
    f.purchases = data->RealIAPCount();
  }
  f.version = engine::Device::AppVersion();
  f.country = engine::Device::NetworkCountryIso();  // read afresh
  return f;
}

}  // namespace game
