/*
 * Splits a cell at its dashes, converting each piece until one fails.
 */
#include "game/run/RewardModle.h"

#include "game/core/tables/CsvReader.h"

namespace game {

bool RewardModle::Bands(std::string_view cell, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  for (;;) {
    size_t dash = cell.find('-', start);
    // On the last piece npos serves as the length and takes the rest; a minus sign also counts as
    // a separator.
    std::string_view piece = cell.substr(start, dash == std::string_view::npos ? dash : dash - start);
    int value = 0;
    if (!CsvReader::ParseInt(piece, value)) return false;
    out.push_back(value);
    if (dash == std::string_view::npos) return true;
    start = dash + 1;
  }
}

}  // namespace game
