#pragma once
// A pool of recycled views made from one template (wheel letters, flying coins).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/View.h"

namespace game {

class ObjectPoolSimple : public engine::Component {
 public:
  std::string viewTemplate;  // prefab path
  int initialCapacity = 0;

  void Awake() override;
  void AddAvaiable(const std::string& templatePath);
  engine::View* New();
  void Return(engine::View* view);
  void Clear();
  std::size_t IdleCount() const { return avaiable.size(); }
  std::size_t UsedCount() const { return used.size(); }

 private:
  engine::View* _transform = nullptr;
  std::vector<engine::View*> avaiable;  // a stack: the last returned goes out first
  std::vector<engine::View*> used;
};

}  // namespace game
