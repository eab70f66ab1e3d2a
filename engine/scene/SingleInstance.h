#pragma once
// Singleton base of most components: one static Instance per concrete type, published when the
// component is created. A later instance replaces an earlier one; destroying the current instance
// clears it, so every test can build a fresh world.

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class SingleInstance : public Component {
 public:
  static T* Instance() { return instance_; }
  static bool HasInstance() { return instance_ != nullptr; }

 protected:
  SingleInstance() { instance_ = static_cast<T*>(this); }
  ~SingleInstance() override {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace engine
