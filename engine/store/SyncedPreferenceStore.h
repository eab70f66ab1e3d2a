#pragma once
// A preference store that tells its owner after every change, once the change is committed: the
// browser page writes its data folder back to IndexedDB then, so that a closed tab keeps what the
// player had. Reads and writes go to the store it wraps.

#include <functional>
#include <memory>

#include "engine/store/PreferenceStore.h"

namespace engine {

class SyncedPreferenceStore final : public PreferenceStore {
 public:
  SyncedPreferenceStore(std::unique_ptr<PreferenceStore> store, std::function<void()> afterChange);

  int GetInt(const std::string& key, int defaultValue = 0) override;
  float GetFloat(const std::string& key, float defaultValue = 0) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;
  void BeginGroup() override;
  void EndGroup() override;
  std::vector<Entry> All() override;

 private:
  void Changed();

  std::unique_ptr<PreferenceStore> store_;
  std::function<void()> afterChange_;
  int groupDepth_ = 0;
  bool changedInGroup_ = false;
};

}  // namespace engine
