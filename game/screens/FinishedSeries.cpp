#include "game/screens/FinishedSeries.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/screens/ChapterInfo.h"
#include "game/screens/LevelReplay.h"
#include "game/shell/GUIEventHandler.h"

namespace game {

int FinishedSeries::Count() { return ChapterInfo::ChapterOf(LevelReplay::Frontier()); }

bool FinishedSeries::AnnounceOnArrival() {
  const int finished = Count();
  const int told = engine::PlayerPrefs::GetInt(AnnouncedKey, 0);
  if (finished == told) return false;
  engine::PlayerPrefs::SetInt(AnnouncedKey, finished);
  // Fewer than told: the progress was started again (a new content language); the next chapter
  // finished from here is news again.
  if (finished < told) return false;
  engine::Log::Info("Chapter select: " + std::to_string(finished) + " chapter(s) finished, " +
                    std::to_string(finished - told) + " new");
  if (auto* relay = GUIEventHandler::Instance()) relay->FinishSeriesAtChapterSelectPage();
  return true;
}

}  // namespace game
