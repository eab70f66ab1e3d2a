#pragma once
// A value field with a getter x() and a setter SetX(v) that tells the world something visible changed.

#include <utility>

namespace engine {
void MarkWorldDirty();
}

#define ENGINE_PROPERTY(Type, getter, Setter, field, init) \
 public:                                                \
  const Type& getter() const { return field; }          \
  void Setter(Type value) {                             \
    field = std::move(value);                           \
    ::engine::MarkWorldDirty();                         \
  }                                                     \
                                                        \
 private:                                               \
  Type field = init;                                    \
                                                        \
 public:
