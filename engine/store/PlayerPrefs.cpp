/*
 * Forwards static preference calls to one installed store shared by the whole process. Reads
 * without a store return the caller's default, while writes go through a check that logs an error
 * and drops them.
 */
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace engine {
namespace {
// A function-local static starts as null on first use, so calls made during static initialisation
// also find a valid slot.
PreferenceStore*& Installed() {
  static PreferenceStore* s = nullptr;
  return s;
}
bool Ready() {
  if (Installed()) return true;
  Log::Error("PlayerPrefs: no preference store installed");
  return false;
}
}  // namespace

// Only the pointer is kept and nothing here deletes the store: it must outlive its installation
// and any WriteGroup begun on it.
void PlayerPrefs::Install(PreferenceStore* store) { Installed() = store; }
PreferenceStore* PlayerPrefs::Store() { return Installed(); }
int PlayerPrefs::GetInt(const std::string& key, int d) { return Installed() ? Installed()->GetInt(key, d) : d; }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Installed() ? Installed()->GetFloat(key, d) : d; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
  return Installed() ? Installed()->GetString(key, d) : d;
}
void PlayerPrefs::SetInt(const std::string& key, int v) {
  if (Ready()) Installed()->SetInt(key, v);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
  if (Ready()) Installed()->SetFloat(key, v);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
  if (Ready()) Installed()->SetString(key, v);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Installed() && Installed()->HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Ready()) Installed()->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  if (Ready()) Installed()->DeleteAll();
}
// Stays quiet without a store, since each dropped write has already logged its own line.
void PlayerPrefs::Save() {
  if (Installed()) Installed()->Save();
}

// The store is held so that a group ends on the store it began on.
PlayerPrefs::WriteGroup::WriteGroup() : store_(Installed()) {
  if (store_) store_->BeginGroup();
}
PlayerPrefs::WriteGroup::~WriteGroup() {
  if (store_) store_->EndGroup();
}

}  // namespace engine
