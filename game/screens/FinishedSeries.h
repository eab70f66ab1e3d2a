#pragma once
// The chapters the player has finished, as the chapter-select page tells the guides about them:
// arriving at the page with a chapter finished since the page last told (or ever) raises the
// application notice FinishSeriesAtChapterSelectPage once; later visits raise nothing until
// another chapter is finished. The count told is kept under "chapter_select_finished_series".

#include <string>

namespace game {

class FinishedSeries {
 public:
  static inline const std::string AnnouncedKey = "chapter_select_finished_series";

  // Chapters before the one holding the player's furthest level (a replay does not lower it).
  static int Count();
  // Called when the chapter-select page appears. True when the notice was raised.
  static bool AnnounceOnArrival();
};

}  // namespace game
