#pragma once
// The support e-mail: a body of blank lines for the player's message above a block of diagnostic
// data, and the "mailto:" address that hands it to the mail program. The diagnostic line labels
// each field and separates them with " | " (the player id itself is full of "-"), so it reads
// back without doubt: "id: 51be-... | os: Linux | model: PC | width: 1080 | height: 1920 |
// language: DE | level: 12 | version: 1.4 | country: de | purchases: 0".

#include <string>

namespace game {

struct SupportFields {
  std::string deviceId, os, model;
  int width = 0, height = 0;
  std::string language;
  int level = 0;
  std::string version, country;
  int purchases = 0;
};

class SupportMail {
 public:
  static inline const std::string Subject = "Game Support 2";

  // The two-letter code of the phone's language ("German" -> "DE"); "EN" for a language outside
  // the list, which the content language's code then replaces.
  static std::string LanguageCode(const std::string& systemLanguage, const std::string& contentCode);
  static std::string DiagnosticLine(const SupportFields& f);
  // 20 line breaks, a rule of 54 "-", the line, a rule again.
  static std::string Body(const std::string& diagnosticLine);
  // "mailto:" address with the subject and the body percent-encoded.
  static std::string MailtoUrl(const std::string& address, const std::string& subject, const std::string& body);
  // The fields of this player and device now.
  static SupportFields CurrentFields();
};

}  // namespace game
