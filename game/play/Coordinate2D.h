#pragma once
// The key of one answer cell: x is the answer's index (its row, in answer order), y the letter's
// index within that answer, both from 0.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

struct Coordinate2D {
  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr Coordinate2D() = default;
  constexpr Coordinate2D(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

  constexpr bool operator==(const Coordinate2D&) const = default;

  // Neighbours; each is a new value, the operand stays as it is.
  constexpr Coordinate2D Left() const { return {x - 1, y}; }
  constexpr Coordinate2D Right() const { return {x + 1, y}; }
  constexpr Coordinate2D Top() const { return {x, y + 1}; }
  constexpr Coordinate2D Bottom() const { return {x, y - 1}; }

  constexpr std::int32_t GetHashCode() const {
    // Wraps like the 32-bit sum it is.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(y));
  }
};

}  // namespace game

template <>
struct std::hash<game::Coordinate2D> {
  std::size_t operator()(const game::Coordinate2D& c) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(c.GetHashCode()));
  }
};
