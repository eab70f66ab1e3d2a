/*
 * Keeps views in two lists, idle and handed out, and moves them between the two instead of making
 * new ones. New takes from the idle list and makes a copy just when that is empty; Return brings a
 * view back, hidden and under the pool's own view.
 */
#include "game/ui/ObjectPoolSimple.h"

#include <algorithm>

#include "engine/res/Resources.h"

namespace game {

void ObjectPoolSimple::Awake() {
  _transform = GetView();
  while (static_cast<int>(avaiable.size() + used.size()) < initialCapacity) {
    const auto before = avaiable.size();
    AddAvaiable(viewTemplate);
    if (avaiable.size() == before) break;  // no template: nothing to fill with
  }
}

void ObjectPoolSimple::AddAvaiable(const std::string& templatePath) {
  if (templatePath.empty() || !engine::Resources::HasPrefab(templatePath)) return;
  if (!_transform) _transform = GetView();
  engine::View* copy = engine::Resources::Instantiate(templatePath, _transform);
  if (!copy) return;
  // Numbered by the total of both lists before the push, so the first copy is "id0".
  copy->SetName("id" + std::to_string(avaiable.size() + used.size()));
  copy->SetActive(false);
  avaiable.push_back(copy);
}

engine::View* ObjectPoolSimple::New() {
  if (avaiable.empty()) AddAvaiable(viewTemplate);
  if (avaiable.empty()) return nullptr;
  engine::View* v = avaiable.back();
  avaiable.pop_back();
  used.push_back(v);
  v->SetActive(true);
  return v;
}

void ObjectPoolSimple::Return(engine::View* view) {
  if (!view) return;
  view->SetActive(false);
  if (!_transform) _transform = GetView();
  view->SetParent(_transform, false);
  // Erasing a view that is not listed does nothing, and the search below keeps a view returned
  // twice from being handed to two users.
  std::erase(used, view);
  if (std::find(avaiable.begin(), avaiable.end(), view) == avaiable.end()) avaiable.push_back(view);
}

void ObjectPoolSimple::Clear() {
  for (auto* v : avaiable) v->Destroy();
  // Views still in use are destroyed too, so their users must drop the pointers.
  for (auto* v : used) v->Destroy();
  avaiable.clear();
  used.clear();
}

}  // namespace game
