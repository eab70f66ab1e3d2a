#pragma once
// One word of the bonus word list. Tapping it asks the list for the word's detail, which has none.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class BonusDictionaryViewController;

class BonusDictionaryItem : public engine::Component {
 public:
  engine::Text* WordText = nullptr;
  std::u16string Word;
  BonusDictionaryViewController* vc = nullptr;

  // Shows the word, shaped when the content is Arabic.
  void SetWord(const std::u16string& str);
  void checkDetail();
};

}  // namespace game
