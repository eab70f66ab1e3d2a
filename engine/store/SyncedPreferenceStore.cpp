/*
 * Forwards every call to the wrapped store and runs the callback after those that may change it.
 * Outside a group the callback follows each such call; inside one, changes only set a flag, and
 * closing the outermost group runs it once.
 */
#include "engine/store/SyncedPreferenceStore.h"

namespace engine {

// Needs a non-empty callback, since it is called unchecked and an empty std::function throws.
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
  Changed();
}
void SyncedPreferenceStore::SetFloat(const std::string& key, float value) {
  store_->SetFloat(key, value);
  Changed();
}
void SyncedPreferenceStore::SetString(const std::string& key, const std::string& value) {
  store_->SetString(key, value);
  Changed();
}
void SyncedPreferenceStore::DeleteKey(const std::string& key) {
  store_->DeleteKey(key);
  Changed();
}
void SyncedPreferenceStore::DeleteAll() {
  store_->DeleteAll();
  Changed();
}
// Counts as a change too, so a Save notifies the owner even when no value was set.
void SyncedPreferenceStore::Save() {
  store_->Save();
  Changed();
}

// Inside a group nothing is committed yet: the owner hears of the change once the group ends.
void SyncedPreferenceStore::Changed() {
  if (groupDepth_ > 0) {
    changedInGroup_ = true;
    return;
  }
  afterChange_();
}
void SyncedPreferenceStore::BeginGroup() {
  ++groupDepth_;
  store_->BeginGroup();
}
void SyncedPreferenceStore::EndGroup() {
  // The wrapped store closes its group first, so the callback runs after that.
  store_->EndGroup();
  // The zero test comes first so that an unmatched EndGroup cannot drive the depth negative. With
  // depth 2 the first call leaves 1 and returns; the second reaches 0 and goes on if something
  // changed.
  if (groupDepth_ == 0 || --groupDepth_ > 0 || !changedInGroup_) return;
  changedInGroup_ = false;
  afterChange_();
}

}  // namespace engine
