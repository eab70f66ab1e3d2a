#pragma once
// Numbers as text for labels and stored values: the shortest digits that read back as the same
// value, in fixed notation unless scientific is shorter ("200", "12.5", "1e+09"). Independent of
// floating-point std::to_chars, which not every standard library has, and of the C locale's
// decimal separator.

#include <string>

namespace engine {

std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace engine
