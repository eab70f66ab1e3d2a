#pragma once
// Numbers in labels: a float in its shortest form that reads back to the same value, so 50 shows
// as "50" and 12.5 as "12.5".

#include <string>

#include "engine/core/NumberText.h"

namespace game {

inline std::string ShortestNumber(float value) { return engine::ShortestText(value); }

}  // namespace game
