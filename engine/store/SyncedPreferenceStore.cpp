#include "engine/store/SyncedPreferenceStore.h"

namespace engine {

SyncedPreferenceStore::SyncedPreferenceStore(std::unique_ptr<PreferenceStore> store, std::function<void()> afterChange)
    : store_(std::move(store)), afterChange_(std::move(afterChange)) {}

int SyncedPreferenceStore::GetInt(const std::string& key, int defaultValue) {
  return store_->GetInt(key, defaultValue);
}
float SyncedPreferenceStore::GetFloat(const std::string& key, float defaultValue) {
  return store_->GetFloat(key, defaultValue);
}
std::string SyncedPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  return store_->GetString(key, defaultValue);
}
bool SyncedPreferenceStore::HasKey(const std::string& key) { return store_->HasKey(key); }
std::vector<PreferenceStore::Entry> SyncedPreferenceStore::All() { return store_->All(); }

void SyncedPreferenceStore::SetInt(const std::string& key, int value) {
  store_->SetInt(key, value);
  afterChange_();
}
void SyncedPreferenceStore::SetFloat(const std::string& key, float value) {
  store_->SetFloat(key, value);
  afterChange_();
}
void SyncedPreferenceStore::SetString(const std::string& key, const std::string& value) {
  store_->SetString(key, value);
  afterChange_();
}
void SyncedPreferenceStore::DeleteKey(const std::string& key) {
  store_->DeleteKey(key);
  afterChange_();
}
void SyncedPreferenceStore::DeleteAll() {
  store_->DeleteAll();
  afterChange_();
}
void SyncedPreferenceStore::Save() {
  store_->Save();
  afterChange_();
}

}  // namespace engine
