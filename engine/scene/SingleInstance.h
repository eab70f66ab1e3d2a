#pragma once
// Singleton base of most components: one static Instance per concrete type, published when the
// component is created. A later instance replaces an earlier one; destroying the current instance
// clears it, so every test can build a fresh world.

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class SingleInstance : public Component {
 public:
  // The base pointer is kept and cast on access: while the component is being built, it is not a
  // T yet.
  static T* Instance() { return static_cast<T*>(instance_); }
  static bool HasInstance() { return instance_ != nullptr; }

 protected:
  SingleInstance() { instance_ = this; }
  ~SingleInstance() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline SingleInstance* instance_ = nullptr;
};

}  // namespace engine
