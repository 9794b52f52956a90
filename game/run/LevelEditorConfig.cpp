/*
 * Turns level-editor text into grids of five-number cells for the data store. ReadHandData takes
 * each registered path through ReadTxt and ReadText, which cuts the text into raw cells and has
 * ConvertToGameData pass them one by one to ConvertCell. Errors are settled per grid: the log
 * names the spot and an empty grid comes back. ReadHandData appends that one too, so a bad grid
 * does not shift the ones after it.
 */
#include "game/run/LevelEditorConfig.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/core/services/UIRewads.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/tables/CsvReader.h"

namespace game {

namespace {

// The sections of a cell, in the order they must stand: height, scale,
// obstacle type, material.
constexpr std::array<char, 4> kSeparators = {'-', '#', '!', '*'};
// What a numbered cell starts from before its sections overwrite it: a bare "12" becomes 12, 1, 1,
// -1, 1.
constexpr float kDefaults[5] = {-1, 1, 1, -1, 1};
constexpr int kBlockNumberOffset = 40;  // "5b" is block 45

bool HasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Installed from a static initialiser: the data store reads the grids through it.
const bool kInstalled = [] {
  DataCtrl::HandDataReader = &LevelEditorConfig::ReadHandData;
  return true;
}();

}  // namespace

// "12-3#1.5!2*4" has its separators at 2, 4, 8 and 10, so the block number is the text before 2
// and the result is 12, 3, 1.5, 2, 4.
bool LevelEditorConfig::ConvertCell(std::string_view cell, Cell& out, std::string& reason) {
  out.assign(std::begin(kDefaults), std::end(kDefaults));
  std::array<size_t, 4> at{};
  size_t first = cell.size();
  for (size_t k = 0; k < kSeparators.size(); ++k) {
    at[k] = cell.find(kSeparators[k]);
    if (at[k] == std::string_view::npos) continue;
    // A minus sign counts as the height separator too, so no section can hold a negative number;
    // obstacle type -1 comes from leaving that section out.
    if (cell.find(kSeparators[k], at[k] + 1) != std::string_view::npos) {
      reason = std::string("the separator \"") + kSeparators[k] + "\" appears twice";
      return false;
    }
    first = std::min(first, at[k]);
  }
  const std::string_view idText = cell.substr(0, first);
  // Only the text before the first separator decides this, so "-3" reads as an empty cell. The
  // order check below is not reached for such a cell, while a doubled separator has already
  // failed.
  if (!HasDigit(idText)) {
    out.assign(5, -1.0f);  // an empty cell
    return true;
  }
  size_t previous = 0;
  bool any = false;
  for (size_t k = 0; k < kSeparators.size(); ++k) {
    if (at[k] == std::string_view::npos) continue;
    // Sections may be left out but not swapped: "12#2!1" passes, while in "12#2-3" the "#" at 2
    // lies before the "-" at 4 and fails.
    if (any && at[k] < previous) {
      reason = std::string("the separator \"") + kSeparators[k] + "\" stands out of order";
      return false;
    }
    previous = at[k];
    any = true;
  }
  const size_t b = idText.find('b');
  if (b != std::string_view::npos && any) {
    reason = "a block number with \"b\" takes no sections";
    return false;
  }
  float id = 0;
  if (!CsvReader::ParseFloat(b == std::string_view::npos ? idText : idText.substr(0, b), id)) {
    reason = "\"" + std::string(idText) + "\" is not a block number";
    return false;
  }
  out[0] = b == std::string_view::npos ? id : id + kBlockNumberOffset;
  for (size_t k = 0; k < kSeparators.size(); ++k) {
    if (at[k] == std::string_view::npos) continue;
    // A section runs to the nearest separator after it, or to the end of the cell: in "12-3!2" the
    // height stops at index 4 and is "3".
    size_t end = cell.size();
    for (size_t j = 0; j < kSeparators.size(); ++j)
      if (at[j] != std::string_view::npos && at[j] > at[k]) end = std::min(end, at[j]);
    const std::string_view section = cell.substr(at[k] + 1, end - at[k] - 1);
    if (section.empty()) continue;  // an empty section keeps its default
    if (!CsvReader::ParseFloat(section, out[k + 1])) {
      reason = "\"" + std::string(section) + "\" is not a number";
      return false;
    }
  }
  return true;
}

bool LevelEditorConfig::ConvertToGameData(std::string& reason, int& row, int& column) {
  LevelData.assign(EditorLevelData.size(), {});
  for (size_t r = 0; r < EditorLevelData.size(); ++r) {
    LevelData[r].resize(EditorLevelData[r].size());
    // Stops at the first bad cell with LevelData partly converted; ReadText clears it then.
    for (size_t c = 0; c < EditorLevelData[r].size(); ++c)
      if (!ConvertCell(EditorLevelData[r][c], LevelData[r][c], reason)) {
        row = static_cast<int>(r);
        column = static_cast<int>(c);
        return false;
      }
  }
  return true;
}

LevelEditorConfig::Grid LevelEditorConfig::ReadText(const std::string& path, std::string_view text) {
  EditorLevelData.clear();
  LevelData.clear();
  H = 0;
  V = kColumns;
  std::vector<CsvReader::Line> lines = CsvReader::Lines(text);
  std::vector<int> lineNumbers;
  // The first line is passed over unchecked, as a heading.
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string_view> cells = CsvReader::Cells(lines[i].text);
    // One short line rejects the whole grid; fields after the twelfth are ignored.
    if (cells.size() < kColumns + 1) {
      engine::log::Error("level-editor grid " + path + ": line " + std::to_string(lines[i].number) + " has " +
                         std::to_string(cells.size()) + " fields, not 12; the grid is left empty");
      EditorLevelData.clear();
      return {};
    }
    // Field 0 labels the row; fields 1 to 11 are the columns.
    EditorLevelData.emplace_back(cells.begin() + 1, cells.begin() + 1 + kColumns);
    // Lets a bad cell, known by its row index, be reported with its line in the text.
    lineNumbers.push_back(lines[i].number);
  }
  H = static_cast<int>(EditorLevelData.size());
  std::string reason;
  int row = 0, column = 0;
  if (!ConvertToGameData(reason, row, column)) {
    // Adding 2 counts the label field and starts from 1: grid column 0 is the text's column 2.
    engine::log::Error("level-editor grid " + path + ": line " + std::to_string(lineNumbers[static_cast<size_t>(row)]) +
                       ", column " + std::to_string(column + 2) + ": " + reason + "; the grid is left empty");
    EditorLevelData.clear();
    LevelData.clear();
    H = 0;
    return {};
  }
  engine::log::Debug("初始化成功 " + std::to_string(H * kColumns));
  return LevelData;
}

LevelEditorConfig::Grid LevelEditorConfig::ReadTxt() {
  std::optional<std::string> text = engine::Resources::LoadText(txt);
  if (!text) {
    engine::log::Error("level-editor grid " + txt + " is missing; the grid is left empty");
    H = 0;
    V = kColumns;
    return {};
  }
  return ReadText(txt, *text);
}

void LevelEditorConfig::ReadHandData(DataCtrl& data) {
  const UIRewads* registry = UIRewads::Instance;
  if (!registry) {
    engine::log::Info("level-editor grids: no asset registry; no grid is read");
    return;
  }
  for (const std::string& path : registry->levelEditorConfigs) {
    LevelEditorConfig config;
    config.txt = path;
    data.HandLevelDatas.push_back(config.ReadTxt());
  }
}

}  // namespace game
