// The table reader: line splitting, cell parsing and the faults it names; the
// JSON record mapping; the level files' own column orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/core/tables/CommonData.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DecimalText.h"
#include "game/run/InitData.h"
#include "game/run/LevelFiles.h"
#include "game/run/RewardModle.h"
#include "game/run/SuperLibModle.h"
#include "tables_fixture.h"

namespace {

using game::CsvReader;
using game::JsonRecord;
using game::TableError;

// The smallest record with an int, a float and a text field. The order of the v calls in Fields is
// the column order: for "1,0.5,a" the first cell goes to id, the second to f, the third to text.
// The names do not pick the column of a comma-separated file, which is why later tests can use a
// header of just "h".
struct Row {
  int id = 0;
  float f = 0;
  std::string text;
  template <class V> void Fields(V& v) { v("id", id); v("f", f); v("text", text); }
};

// One input text and its expected outcome. Lines and columns count from 1; for a text that reads
// well they stay 0 and are not compared.
struct ReadCase {
  const char* name;
  const char* text;
  bool ok;
  std::vector<int> ids;        // rows read (on a failure: the rows before it)
  int line = 0;                // the fault's line and column
  int column = 0;
};

const ReadCase kReadCases[] = {
    {"lf", "id,f,text\n1,0.5,a\n2,1.5,b\n", true, {1, 2}},
    {"crlf", "id,f,text\r\n1,0.5,a\r\n2,1.5,b\r\n", true, {1, 2}},
    {"lone_cr", "id,f,text\r1,0.5,a\r2,1.5,b", true, {1, 2}},
    {"blank_and_trailing_lines", "id,f,text\n\n1,0.5,a\n\r\n\n2,1.5,b\n\n\n", true, {1, 2}},
    {"header_only", "id,f,text\n", true, {}},
    {"empty_text", "", true, {}},
    {"extra_cells_ignored", "id,f,text\n1,0.5,a,extra,,more\n", true, {1}},
    {"signs_and_spaces", "id,f,text\n +7 ,-0.25,a\n-3, 2.5 ,b\n", true, {7, -3}},
    {"float_forms", "id,f,text\n1,.5,a\n2,5.,b\n3,1e2,c\n4,-7,d\n", true, {1, 2, 3, 4}},
    {"short_row", "id,f,text\n1,0.5,a\n2,1.5\n", false, {1}, 3, 3},
    {"empty_int_cell", "id,f,text\n,0.5,a\n", false, {}, 2, 1},
    {"float_with_comma_decimal_splits_short", "id,f,text\n1,0;5\n", false, {}, 2, 3},
    {"bad_float", "id,f,text\n1,1.2.3,a\n", false, {}, 2, 2},
    {"float_nan", "id,f,text\n1,nan,a\n", false, {}, 2, 2},
    {"int_with_point", "id,f,text\n1.0,0.5,a\n", false, {}, 2, 1},
    {"int_hex", "id,f,text\n0x10,0.5,a\n", false, {}, 2, 1},
    {"int_overflow", "id,f,text\n3000000000,0.5,a\n", false, {}, 2, 1},
    {"double_sign", "id,f,text\n+-1,0.5,a\n", false, {}, 2, 1},
    {"line_numbers_count_blank_lines", "id,f,text\r\n\r\n1,0.5,a\r\n\r\nx,0.5,b\r\n", false, {1}, 5, 1},
};

// Rows and error are made anew for each case, so nothing left by one text can satisfy the next.
TEST(TableReader, ReadsRowsAndNamesFaults) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    std::vector<Row> rows;
    TableError err;
    EXPECT_EQ(CsvReader::ReadRows("data/Test", c.text, rows, err), c.ok);
    std::vector<int> ids;
    for (const Row& r : rows) ids.push_back(r.id);
    // Compared for failing texts too: the reader stops at the first fault but leaves the rows it
    // has already finished in the vector. "short_row" thus still yields id 1.
    EXPECT_EQ(ids, c.ids);
    if (!c.ok) {
      EXPECT_EQ(err.file, "data/Test");
      EXPECT_EQ(err.line, c.line);
      EXPECT_EQ(err.column, c.column);
      EXPECT_NE(err.Text().find("data/Test: line " + std::to_string(c.line)), std::string::npos) << err.Text();
    }
  }
}

// Spaces are dropped around numbers but kept in text. A trailing comma opens one more, empty cell,
// so "2,3," has three cells and is not a short row.
TEST(TableReader, TextCellsStandAsWritten) {
  std::vector<Row> rows;
  TableError err;
  ASSERT_TRUE(CsvReader::ReadRows("t", "h\n1,2.5,  two words \n2,3,\n", rows, err));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "  two words ");
  EXPECT_FLOAT_EQ(rows[0].f, 2.5f);
  EXPECT_EQ(rows[1].text, "");
  EXPECT_FLOAT_EQ(rows[1].f, 3.0f);
}

// A one-column record for values wider than the built-in integers; the 30-digit cell below would
// not fit in 64 bits.
struct Big {
  mpz_class v;
  template <class V> void Fields(V& vis) { vis("v", v); }
};

// Checks big integers twice, through whole rows and through ParseBigInteger alone, since the
// second shows what happens to the target value on a failure.
TEST(TableReader, BigIntegerCellsAreTrimmed) {
  std::vector<Big> rows;
  TableError err;
  ASSERT_TRUE(CsvReader::ReadRows("t", "v\n 123456789012345678901234567890 \n", rows, err));
  EXPECT_EQ(rows[0].v.get_str(), "123456789012345678901234567890");
  rows.clear();
  EXPECT_FALSE(CsvReader::ReadRows("t", "v\n12a\n", rows, err));
  EXPECT_EQ(err.column, 1);

  // A sign, and a sane length: a huge cell is a fault, not a huge allocation.
  struct Case { std::string cell; bool ok; };
  // The limit is 1000 digits: 1000 nines are read, 1001 are refused. GMP's own string parser skips
  // white space inside a number and takes no leading plus, so "4 2" and "+42" hold rules that the
  // reader has to add itself.
  const Case cases[] = {{"+42", true}, {"-42", true}, {std::string(1000, '9'), true}, {"", false}, {"-", false},
                        {"4 2", false}, {"1.0", false}, {std::string(1001, '9'), false},
                        {std::string(100000, '7'), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.substr(0, 12));
    // No cell below has the value 5, so a write made before the fault was found would show.
    mpz_class v = 5;
    EXPECT_EQ(CsvReader::ParseBigInteger(c.cell, v), c.ok);
    if (!c.ok) {
      EXPECT_EQ(v, 5) << "a failed cell leaves the value";
    }
  }
  // The same limit must hold on the way through whole rows, where the message quotes the cell:
  // 100000 digits may not end up in the log.
  rows.clear();
  EXPECT_FALSE(CsvReader::ReadRows("t", "v\n" + std::string(100000, '7') + "\n", rows, err));
  EXPECT_EQ(err.line, 2);
  EXPECT_LT(err.Text().size(), 200u) << "the cell is cut short in the message";
}

// One white-space rule for every reader of numbers: around an int, a float, a
// big integer or stored decimal text, exactly space, tab, LF, VT, FF and CR
// may stand (a value "1\n" is 1); any other byte there is a fault.
TEST(TableReader, NumbersStandBetweenTheOneWhiteSpaceRule) {
  const std::string_view spaces(" \t\n\v\f\r", 6);
  for (int b = 1; b < 256; ++b) {
    // Where char is signed, the bytes 128 to 255 turn negative here, and they still must not count
    // as white space.
    const char c = static_cast<char>(b);
    // A digit on both sides only makes another valid number, 7 giving "7127", so it would be no
    // fault.
    if (c >= '0' && c <= '9') continue;
    const bool space = spaces.find(c) != std::string_view::npos;
    SCOPED_TRACE(testing::Message() << "byte " << b);
    EXPECT_EQ(game::DecimalText::IsSpace(c), space);
    // With the byte at both ends, characters that may begin a number fail as well: "+12+" starts
    // well but ends in a stray sign.
    const std::string cell = std::string(1, c) + "12" + std::string(1, c);
    int i = 0;
    float f = 0;
    mpz_class big;
    int32_t stored = 0;
    EXPECT_EQ(CsvReader::ParseInt(cell, i), space);
    EXPECT_EQ(CsvReader::ParseFloat(cell, f), space);
    EXPECT_EQ(CsvReader::ParseBigInteger(cell, big), space);
    EXPECT_EQ(game::DecimalText::ToInt(cell, stored, game::DecimalText::Cell()), space);
    if (space) {
      EXPECT_EQ(i, 12);
      EXPECT_FLOAT_EQ(f, 12.0f);
      EXPECT_EQ(big, 12);
      EXPECT_EQ(stored, 12);
    }
  }
  // Only the ends are stripped, so white space between digits is a fault, and so is a cell with
  // nothing else in it. The last cell ends in a no-break space, which is not one of the six
  // characters.
  struct Case {
    const char* cell;
    bool ok;
  } cases[] = {{"1\n", true},    {"\r\n-7\r\n", true}, {" \t+3\f\v", true}, {"1 2", false},
               {"\n", false},    {"1\n\n2", false},    {"1\u00a0", false}};
  for (const Case& c : cases) {
    int v = 0;
    float f = 0;
    EXPECT_EQ(CsvReader::ParseInt(c.cell, v), c.ok) << c.cell;
    EXPECT_EQ(CsvReader::ParseFloat(c.cell, f), c.ok) << c.cell;
  }
  // The space between a and b stays; text made only of white space shrinks to an empty view
  // instead of failing.
  EXPECT_EQ(game::DecimalText::Trim(" \r\n a b \t"), "a b");
  EXPECT_EQ(game::DecimalText::Trim("\n\n"), "");
}

// The world supplies the assets that Load searches. A fault of the whole file has no line or
// column to name, so the message is just the path and the reason.
TEST(TableReader, MissingFileIsAFaultNamingIt) {
  tables_test::TableWorld w;
  std::vector<Row> rows;
  TableError err;
  EXPECT_FALSE(CsvReader::Load("data/NoSuchTable", rows, err));
  EXPECT_EQ(err.Text(), "data/NoSuchTable: file is missing");
}

// JSON members are matched by name, whatever their order, and unknown ones are skipped. Values are
// not converted between types: an int field refuses both the string "480" and the fraction 4.5.
TEST(JsonRecords, MapKeysByNameAndRejectWrongTypes) {
  game::CommonData c;
  TableError err;
  ASSERT_TRUE(JsonRecord::Read("data/Common", R"({"offlineTimeCountMax": 480, "freeCoins": [1, 2],
      "offlineRewardSpeed": "1.5", "unknownKey": true})", c, err));
  EXPECT_EQ(c.offlineTimeCountMax, 480);
  EXPECT_EQ(c.freeCoins, (std::vector<int>{1, 2}));
  EXPECT_EQ(c.offlineRewardSpeed, "1.5");
  EXPECT_TRUE(c.superRewardChest1.empty());  // absent: left empty

  // In turn: a string for an int, a string inside an int list, an array where an object is needed,
  // a fraction for an int, and text that is not JSON. All must be reported as faults that name the
  // file.
  const char* bad[] = {R"({"offlineTimeCountMax": "480"})", R"({"freeCoins": [1, "x"]})", R"([1, 2])",
                       R"({"offlineTimeCountMax": 4.5})", "{not json"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    game::CommonData d;
    EXPECT_FALSE(JsonRecord::Read("data/Common", text, d, err));
    EXPECT_EQ(err.file, "data/Common");
  }
}

// The list sits in an object under the given key. A member missing from an entry keeps the
// record's default, so the second row has weight 0, while a missing key or an entry that is not an
// object fails the read.
TEST(JsonRecords, ReadsListsUnderTheHolderKey) {
  std::vector<game::SuperLibModle> rows;
  TableError err;
  ASSERT_TRUE(JsonRecord::ReadList("SuperLibJson/SuperLibraryList",
                                   R"({"SuperLibraryList": [{"endlessid": 1, "libraryid": 7, "weight": 3},
                                      {"libraryid": 9}]})",
                                   "SuperLibraryList", rows, err));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].libraryid, 7);
  EXPECT_EQ(rows[0].weight, 3);
  EXPECT_EQ(rows[1].libraryid, 9);
  EXPECT_EQ(rows[1].weight, 0);
  rows.clear();
  EXPECT_FALSE(JsonRecord::ReadList("p", R"({"Other": []})", "SuperLibraryList", rows, err));
  EXPECT_FALSE(JsonRecord::ReadList("p", R"({"SuperLibraryList": [3]})", "SuperLibraryList", rows, err));
}

// The file's column order differs from the order in which LevelModle lists its fields, so the
// generic cell-to-field mapping would misplace these values. The five cells 3, 12, 7, 1 and 20 all
// differ, which makes any swap visible.
TEST(LevelFiles, HandMadeColumnsRunColourLibraryLevelAreaDistance) {
  tables_test::TableWorld w;
  ASSERT_TRUE(game::LevelFiles::ReadLevelText("LevelJson7", "color,lib,level,area,distance\r\n3,12,7,1,20\r\n"));
  ASSERT_TRUE(game::InitData::levelData);
  const game::LevelModle& m = game::InitData::levelData->bumpgostagelist.at(0);
  EXPECT_EQ(m.color, 3);
  EXPECT_EQ(m.library_id, 12);
  EXPECT_EQ(m.level_id, 7);
  EXPECT_EQ(m.area_id, 1);
  EXPECT_EQ(m.distance, 20);
  // A bad file keeps the rows of the level read before.
  EXPECT_FALSE(game::LevelFiles::ReadLevelText("LevelJson8", "h\n1,2,x,4,5\n"));
  EXPECT_EQ(game::InitData::levelData->bumpgostagelist.at(0).level_id, 7);
}

// The number column decides how much of a row is needed. With number 12 the row may end after
// distance; with number 0 all ten cells must be there and the dash-separated ones must split into
// ints.
TEST(LevelFiles, RewardRowsParseBlockSetCellsOnlyForNumberZero) {
  tables_test::TableWorld w;
  const char* text =
      "id,number,distance,hp,reward_gold,levelcolor,colorone,colortwo,colorthree,colorfour\n"
      "1,12,30\n"                                   // a library segment: the rest may be absent
      "2,0,25,40-0-25,5-0-3,2,1-10,11-20,21-30,31-99\n";
  ASSERT_TRUE(game::LevelFiles::ReadRewardText("LevelJson10", text));
  const auto& rows = game::InitData::RewardData->RewardList;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, 12);
  EXPECT_EQ(rows[1].levelcolor, 2);
  std::vector<int> hp;
  // The record keeps hp as the text "40-0-25"; Bands turns it into ints when they are wanted.
  ASSERT_TRUE(game::RewardModle::Bands(rows[1].hp, hp));
  EXPECT_EQ(hp, (std::vector<int>{40, 0, 25}));

  engine::log::StartCapture();
  EXPECT_FALSE(game::LevelFiles::ReadRewardText("LevelJson11", "h\n1,0,25,40-0-25\n"));       // short block set
  EXPECT_FALSE(game::LevelFiles::ReadRewardText("LevelJson11", "h\n1,0,25,40-x,1,2,1-2,1-2,1-2,1-2\n"));
  EXPECT_TRUE(engine::log::CapturedContains("LevelJson11: line 2, column 4"));
  engine::log::StopCapture();
}

// A dash is purely a separator, so no value can be negative and an empty part is a fault. Values
// split off before the fault stay in the output: "1--2" leaves 1, and "3-" leaves 3. Callers must
// go by the result, not by whether the vector is filled.
TEST(LevelFiles, BandsSplitOnDashes) {
  struct Case { const char* cell; bool ok; std::vector<int> values; };
  const Case cases[] = {
      {"40-0-25", true, {40, 0, 25}}, {"7", true, {7}}, {"1-10", true, {1, 10}},
      {"", false, {}}, {"1--2", false, {1}}, {"a-1", false, {}}, {"3-", false, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    std::vector<int> out;
    EXPECT_EQ(game::RewardModle::Bands(c.cell, out), c.ok);
    EXPECT_EQ(out, c.values);
  }
}

// Versions 3770, 3799 and 3911 map to the folders version1, version2 and version3. A value outside
// the known ones, here 5, falls back to StageJson for the list and to a bare file name for the
// level.
TEST(LevelFiles, FolderFollowsTheStageListVersion) {
  using V = game::GameLoadStageListVersion;
  using game::LevelFiles;
  EXPECT_EQ(LevelFiles::StageListPath(V::version3799), "AB/StageList/version2/StageList");
  EXPECT_EQ(LevelFiles::LevelFilePath(V::version3799, 7), "AB/StageList/version2/LevelJson7");
  EXPECT_EQ(LevelFiles::StageListPath(static_cast<V>(5)), "StageJson/StageList");
  EXPECT_EQ(LevelFiles::LevelFilePath(static_cast<V>(5), 7), "LevelJson7");
  EXPECT_EQ(LevelFiles::LevelFilePath(V::versionDefault, 12), "LevelJson12");
  EXPECT_EQ(LevelFiles::StageListPath(V::version3770), "AB/StageList/version1/StageList");
  EXPECT_EQ(LevelFiles::StageListPath(V::version3911), "AB/StageList/version3/StageList");
}

// The files are written before the world is built on the copy. Level files and prepared levels
// share the levelData holder, so a later read replaces the rows of the earlier one; the random
// plan and the random level have holders of their own.
TEST(LevelFiles, FixtureFilesLoadThroughThePathChoice) {
  tables_test::AssetsCopy copy;
  copy.Write("AB/StageList/version2/LevelJson7.csv", "color,lib,level,area,distance\n3,12,7,1,20\n4,13,7,1,15\n");
  copy.Write("LevelJson10003.csv", "color,lib,level,area,distance\n1,5,10003,1,10\n");
  copy.Write("AB/EndLessList/130LvListJson2.csv", "ID,LibHard,D1,D2,D3\n1,2,10-20,20-30,30-40\n");
  copy.Write("RandomLevel/RandomLevel.csv", "Number,lib,weight,min,max,length,hard\n1,4,2,10,20,12,1\n");
  tables_test::TableWorld w(copy.path());
  game::DataCtrl::Instance().StageListVersion = game::GameLoadStageListVersion::version3799;
  ASSERT_TRUE(game::LevelFiles::ReadLevelFile(7));
  EXPECT_EQ(game::InitData::levelData->bumpgostagelist.size(), 2u);
  // Found outside the version2 folder although version3799 is still selected: a prepared level
  // does not depend on the stage list version.
  ASSERT_TRUE(game::LevelFiles::ReadPreparedLevel(10003));
  EXPECT_EQ(game::InitData::levelData->bumpgostagelist.at(0).level_id, 10003);
  ASSERT_TRUE(game::LevelFiles::ReadRandomPlan(2));
  EXPECT_EQ(game::InitData::RandomLvABtestData->RandomLvABtestList.at(0).Distance_2, "20-30");
  ASSERT_TRUE(game::LevelFiles::ReadRandomLevel("RandomLevel/RandomLevel"));
  EXPECT_EQ(game::InitData::RandomLevelData->RandomLevelList.at(0).length, 12);
  // Missing: false, logged with the path, the holder left as it was.
  engine::log::StartCapture();
  EXPECT_FALSE(game::LevelFiles::ReadLevelFile(8));
  EXPECT_TRUE(engine::log::CapturedContains("AB/StageList/version2/LevelJson8"));
  engine::log::StopCapture();
  // 10003 comes from the prepared level, the last good read into this holder.
  EXPECT_EQ(game::InitData::levelData->bumpgostagelist.at(0).level_id, 10003);
}

}  // namespace
