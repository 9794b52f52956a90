/*
 * Loads level tables from text resources into InitData's shared holders. Each read function names
 * a resource, fetches its text and has a new holder filled row by row. That holder replaces the
 * one in InitData only after the whole text has parsed. A failed read is logged, returns false and
 * leaves the rows of an earlier build in place, so callers must check the result before they use
 * the table.
 */
#include "game/run/LevelFiles.h"

#include <memory>

#include "engine/log.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"

namespace game {

namespace {

// A level-file row in its file's column order.
struct LevelFileColumns {
  // A reference, so parsing through this view writes straight into the caller's row.
  LevelModle& m;
  template <class V> void Fields(V& v) {
    v("color", m.color); v("library_id", m.library_id); v("level_id", m.level_id);
    v("area_id", m.area_id); v("distance", m.distance);
  }
};

// The three leading columns every boss or reward row has.
struct RewardLeadColumns {
  RewardModle& m;
  template <class V> void Fields(V& v) { v("id", m.id); v("number", m.number); v("distance", m.distance); }
};

void LogFailure(const TableError& err) { engine::log::Error("level file: " + err.Text()); }

bool Load(const std::string& path, std::string& text) {
  TableError err;
  if (CsvReader::LoadText(path, text, err)) return true;
  LogFailure(err);
  return false;
}

// `list` points to the member vector to fill, which lets one body serve tables whose holders name
// their lists differently.
template <class Holder, class Row>
bool ReadPlain(const std::string& path, WorldHeld<Holder>& field, std::vector<Row> Holder::*list) {
  std::string text;
  if (!Load(path, text)) return false;
  auto holder = std::make_shared<Holder>();
  TableError err;
  if (!CsvReader::ReadRows(path, text, (*holder).*list, err)) {
    LogFailure(err);
    return false;
  }
  field = std::move(holder);
  return true;
}

// The "-"-joined cells of a block-set row must all be numbers.
bool CheckBands(const RewardModle& row, TableError& err) {
  // The two arrays run in parallel and must be kept in step: a bad colorone, at index 2, is
  // reported as column 7.
  const std::string* cells[] = {&row.hp, &row.reward_gold, &row.colorone, &row.colortwo, &row.colorthree,
                                &row.colorfour};
  const int columns[] = {4, 5, 7, 8, 9, 10};
  for (int i = 0; i < 6; ++i) {
    // The parsed numbers are thrown away; only whether the cell parses matters here.
    std::vector<int> bands;
    if (!RewardModle::Bands(*cells[i], bands)) {
      err.column = columns[i];
      err.reason = "\"" + *cells[i] + "\" is not a \"-\"-joined list of integers";
      return false;
    }
  }
  return true;
}

}  // namespace

std::string LevelFiles::StageFolder(GameLoadStageListVersion version) {
  // The folder number is one above the version's value. The empty string for other values makes
  // StageListPath fall back to StageJson and leaves LevelFilePath with a bare file name.
  switch (static_cast<int>(version)) {
    case 0: return "AB/StageList/version1/";
    case 1: return "AB/StageList/version2/";
    case 2: return "AB/StageList/version3/";
    default: return "";
  }
}

std::string LevelFiles::StageListPath(GameLoadStageListVersion version) {
  std::string folder = StageFolder(version);
  return folder.empty() ? "StageJson/StageList" : folder + "StageList";
}

// Version value 1 and level 7 give "AB/StageList/version2/LevelJson7".
std::string LevelFiles::LevelFilePath(GameLoadStageListVersion version, int levelId) {
  return StageFolder(version) + "LevelJson" + std::to_string(levelId);
}

bool LevelFiles::ReadLevelText(const std::string& path, const std::string& text) {
  auto holder = std::make_shared<LevelData>();
  std::vector<CsvReader::Line> lines = CsvReader::Lines(text);
  // Skips the heading line. A text with no rows after it still succeeds and installs an empty
  // list.
  for (size_t i = 1; i < lines.size(); ++i) {
    LevelModle row;
    LevelFileColumns columns{row};
    TableError err;
    if (!CsvReader::ParseRow(CsvReader::Cells(lines[i].text), columns, err)) {
      err.file = path;
      err.line = lines[i].number;
      LogFailure(err);
      return false;
    }
    holder->bumpgostagelist.push_back(row);
  }
  InitData::levelData = std::move(holder);
  return true;
}

bool LevelFiles::ReadRewardText(const std::string& path, const std::string& text) {
  auto holder = std::make_shared<RewardData>();
  std::vector<CsvReader::Line> lines = CsvReader::Lines(text);
  for (size_t i = 1; i < lines.size(); ++i) {
    RewardModle row;
    TableError err;
    std::vector<std::string_view> cells = CsvReader::Cells(lines[i].text);
    // The lead columns are parsed first because `number` decides the rest: only a row with number
    // 0 is parsed again in full and has its joined cells checked. In other rows the block-set
    // fields keep their defaults.
    RewardLeadColumns lead{row};
    // The block-set columns count only on rows of the builder's own block set.
    bool ok = CsvReader::ParseRow(cells, lead, err) &&
              (row.number != 0 || (CsvReader::ParseRow(cells, row, err) && CheckBands(row, err)));
    if (!ok) {
      // CheckBands knows only column and reason; file and line are added here.
      err.file = path;
      err.line = lines[i].number;
      LogFailure(err);
      return false;
    }
    holder->RewardList.push_back(std::move(row));
  }
  InitData::RewardData = std::move(holder);
  return true;
}

bool LevelFiles::ReadLevelFile(int levelId) {
  std::string path = LevelFilePath(DataCtrl::Instance().StageListVersion, levelId);
  std::string text;
  // A failed load ends here, already logged, and the parser is not run.
  return Load(path, text) && ReadLevelText(path, text);
}

bool LevelFiles::ReadRewardFile(int levelId) {
  std::string path = LevelFilePath(DataCtrl::Instance().StageListVersion, levelId);
  std::string text;
  return Load(path, text) && ReadRewardText(path, text);
}

// Ignores the stage-list version: n 3 reads "LevelJson3" whichever is set, and the rows go into
// the same holder as ReadLevelFile's.
bool LevelFiles::ReadPreparedLevel(int n) {
  std::string path = "LevelJson" + std::to_string(n);
  std::string text;
  return Load(path, text) && ReadLevelText(path, text);
}

bool LevelFiles::ReadRandomLevel(const std::string& path) {
  return ReadPlain(path, InitData::RandomLevelData, &RandomLevelData::RandomLevelList);
}

bool LevelFiles::ReadRandomPlan(int n) {
  // The number is joined on directly, so plan 2 is "130LvListJson2".
  return ReadPlain("AB/EndLessList/130LvListJson" + std::to_string(n), InitData::RandomLvABtestData,
                   &RandomLvABtestData::RandomLvABtestList);
}

}  // namespace game
