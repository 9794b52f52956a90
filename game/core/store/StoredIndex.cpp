/*
 * Maps a stored index to one that fits the table, or to -1, logging a warning when the stored one
 * misses.
 */
#include "game/core/store/StoredIndex.h"

#include <string>

#include "engine/log.h"

namespace game {

namespace {
bool InRange(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }
}  // namespace

int StoredIndex::Checked(int index, size_t size, int fallback, std::string_view what) {
  if (InRange(index, size)) return index;
  // With size 0 even a fallback of 0 is rejected.
  int use = InRange(fallback, size) ? fallback : -1;
  engine::log::Warn(std::string(what) + " " + std::to_string(index) + " picks none of " + std::to_string(size) +
                    " entries; " + (use < 0 ? std::string("nothing") : std::to_string(use)) + " is used");
  return use;
}

}  // namespace game
