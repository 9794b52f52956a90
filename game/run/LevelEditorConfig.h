#pragma once
// One level-editor grid of a coin level: a text table of 11 columns whose
// cells name a small block template, how many copies are stacked, their size,
// their obstacle kind and a material number ("12-3#1.5!2*4"; "5b" is block
// 45; an empty cell is five -1). The registry's levelEditorConfigs name the
// grids' text resources; the data store reads them all at start-up into
// HandLevelDatas (this file installs DataCtrl::HandDataReader).
//
// A grid that is missing or does not follow the grammar is logged with its
// path, line and column and reads as a grid of no rows (its coin level is
// generated instead), so that one bad grid never stops the start-up.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataCtrl;

class LevelEditorConfig {
 public:
  using Cell = std::vector<float>;  // five values, in LevelConfigType order
  using Grid = std::vector<std::vector<Cell>>;

  int H = 0;          // grid rows
  int V = 0;          // grid columns (11 once read)
  std::string txt;    // the grid's text resource
  std::vector<std::vector<std::string>> EditorLevelData;  // the raw cells
  Grid LevelData;                                         // the converted cells
  std::vector<float> meshSize;                            // not used

  static constexpr int kColumns = 11;

  // Reads `txt`, converts every cell and returns the grid; logs
  // "初始化成功 " + H x 11 at debug level.
  Grid ReadTxt();
  // The same on a given text (`path` names it in the log).
  Grid ReadText(const std::string& path, std::string_view text);
  // Converts EditorLevelData into LevelData, row by row; false (and a reason)
  // on a cell outside the grammar, `row`/`column` naming it.
  bool ConvertToGameData(std::string& reason, int& row, int& column);

  // One cell's five values; false with a reason when the text breaks the grammar.
  static bool ConvertCell(std::string_view cell, Cell& out, std::string& reason);

  // The data store's reader: every grid of the registry, in order, into HandLevelDatas.
  static void ReadHandData(DataCtrl& data);
};

}  // namespace game
