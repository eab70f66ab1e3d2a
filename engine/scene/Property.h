#pragma once
// A value field with a getter x() and a setter SetX(v) that tells the world something visible
// changed (only when it did, so an idle screen is not redrawn).

#include <utility>

namespace engine {
void MarkWorldDirty();
}

// Type and field stand for a type and a member name, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ENGINE_PROPERTY(Type, getter, Setter, field, init) \
 public:                                                   \
  const Type& getter() const { return field; }             \
  void Setter(Type value) {                                \
    if (field == value) return;                            \
    field = std::move(value);                              \
    ::engine::MarkWorldDirty();                            \
  }                                                        \
                                                           \
 private:                                                  \
  Type field = init;                                       \
                                                           \
 public:
// NOLINTEND(bugprone-macro-parentheses)
