#pragma once
// The one reader of the game's table files, and the mapping of JSON records.
//
// A table file is a resource text: its lines are the pieces between carriage
// returns and line feeds (empty pieces dropped), the first line is a header
// and is skipped unread, every further line is a row split on every comma (no
// quoting, no escaping, no trimming). Cell n goes to the n-th field of the
// record's Fields list: an int as a decimal integer (optional sign, white
// space around it allowed: DecimalText::IsSpace, line ends included), a float
// as a decimal number with a point (the same white space allowed), a text
// unchanged, a big integer trimmed and then decimal (at most
// DecimalText::kMaxDigits digits). Cells after the last
// field are ignored. A short row or a cell that does not parse is a failure
// naming the file, the line and the column.
//
// A JSON record maps an object's keys to the record's Fields by name: a key
// absent from the object leaves its field as it was, a value of the wrong
// type is a failure naming the file and the key.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

namespace game {

struct TableError {
  std::string file;    // resource path
  int line = 0;        // 1-based line of the file; 0 when the file itself is the fault
  int column = 0;      // 1-based cell; 0 when the line itself is the fault
  std::string reason;

  // "data/AmmoList: line 4, column 6: "1.x" is not a number"
  std::string Text() const;
};

class CsvReader {
 public:
  struct Line {
    std::string_view text;
    int number = 0;    // 1-based; a CR LF pair ends one line
  };

  // The non-empty lines of a text, header included.
  static std::vector<Line> Lines(std::string_view text);
  // Every comma splits; an empty cell is a cell.
  static std::vector<std::string_view> Cells(std::string_view line);

  static bool ParseInt(std::string_view cell, int& out);
  static bool ParseFloat(std::string_view cell, float& out);
  static bool ParseBigInteger(std::string_view cell, mpz_class& out);  // trims first; at most 1000 digits

  // Parses one row's cells into a record. False with `err` (line left to the caller).
  template <class T>
  static bool ParseRow(const std::vector<std::string_view>& cells, T& row, TableError& err);

  // Every data row of `text` appended to `rows`. On a failure `rows` keeps
  // the rows before the failing one.
  template <class T>
  static bool ReadRows(std::string_view path, std::string_view text, std::vector<T>& rows, TableError& err);

  // The resource text at `path`, read with ReadRows. A missing file is a failure.
  template <class T>
  static bool Load(std::string_view path, std::vector<T>& rows, TableError& err);

  // The resource text at `path`; false (and `err` set) when it is missing.
  static bool LoadText(std::string_view path, std::string& text, TableError& err);

 private:
  class RowParser;
  class FieldCounter;
};

// Counts a record's fields.
class CsvReader::FieldCounter {
 public:
  template <class F> void operator()(const char*, F&) { ++count; }
  int count = 0;
};

// Visits a record's fields with the cells of one row, stopping at the first fault.
class CsvReader::RowParser {
 public:
  explicit RowParser(const std::vector<std::string_view>& cells) : cells_(cells) {}
  void operator()(const char* name, int& field);
  void operator()(const char* name, float& field);
  void operator()(const char* name, std::string& field);
  void operator()(const char* name, mpz_class& field);

  bool ok = true;
  int column = 0;      // 1-based cell of the fault
  std::string reason;

 private:
  bool Next(std::string_view& cell);
  void Fail(std::string_view cell, const char* name, const char* what);
  const std::vector<std::string_view>& cells_;
  size_t index_ = 0;
};

template <class T>
bool CsvReader::ParseRow(const std::vector<std::string_view>& cells, T& row, TableError& err) {
  FieldCounter counter;
  row.Fields(counter);
  if (static_cast<int>(cells.size()) < counter.count) {
    err.column = static_cast<int>(cells.size()) + 1;
    err.reason = "row has " + std::to_string(cells.size()) + " cells, needs " + std::to_string(counter.count);
    return false;
  }
  RowParser parser(cells);
  row.Fields(parser);
  if (!parser.ok) {
    err.column = parser.column;
    err.reason = parser.reason;
    return false;
  }
  return true;
}

template <class T>
bool CsvReader::ReadRows(std::string_view path, std::string_view text, std::vector<T>& rows, TableError& err) {
  std::vector<Line> lines = Lines(text);
  rows.reserve(rows.size() + (lines.empty() ? 0 : lines.size() - 1));
  for (size_t i = 1; i < lines.size(); ++i) {
    T row{};
    if (!ParseRow(Cells(lines[i].text), row, err)) {
      err.file = std::string(path);
      err.line = lines[i].number;
      return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

template <class T>
bool CsvReader::Load(std::string_view path, std::vector<T>& rows, TableError& err) {
  std::string text;
  if (!LoadText(path, text, err)) return false;
  return ReadRows(path, text, rows, err);
}

// One parsed JSON document, addressed by the record readers below.
class JsonRecord {
 public:
  // Reads the object `text` into `record` by field name.
  template <class T>
  static bool Read(std::string_view path, std::string_view text, T& record, TableError& err);
  // Reads {"key": [objects]} into `list`, one record per object, in order.
  template <class T>
  static bool ReadList(std::string_view path, std::string_view text, const char* key, std::vector<T>& list,
                       TableError& err);

  // Visits a record's fields with one JSON object (opaque here).
  class FieldReader {
   public:
    FieldReader(const void* object, std::string_view path) : object_(object), path_(path) {}
    void operator()(const char* name, int& field);
    void operator()(const char* name, float& field);
    void operator()(const char* name, double& field);
    void operator()(const char* name, std::string& field);
    void operator()(const char* name, std::vector<int>& field);
    void operator()(const char* name, std::vector<std::string>& field);

    bool ok = true;
    std::string reason;

   private:
    const void* Find(const char* name);
    void Fail(const char* name, const char* what);
    const void* object_;
    std::string_view path_;
  };

 private:
  struct Doc;
  // Parses `text`; null with `err` set when it is not JSON or not an object.
  static std::shared_ptr<Doc> Parse(std::string_view path, std::string_view text, TableError& err);
  static const void* Root(const Doc& doc);
  // The array under `key` of the root: its size, or -1 with `err` set.
  static int ArraySize(const Doc& doc, std::string_view path, const char* key, TableError& err);
  // Element i of that array, or null with `err` set when it is not an object.
  static const void* Element(const Doc& doc, const char* key, int i, std::string_view path, TableError& err);
};

template <class T>
bool JsonRecord::Read(std::string_view path, std::string_view text, T& record, TableError& err) {
  auto doc = Parse(path, text, err);
  if (!doc) return false;
  FieldReader reader(Root(*doc), path);
  record.Fields(reader);
  if (!reader.ok) {
    err.file = std::string(path);
    err.reason = reader.reason;
    return false;
  }
  return true;
}

template <class T>
bool JsonRecord::ReadList(std::string_view path, std::string_view text, const char* key, std::vector<T>& list,
                          TableError& err) {
  auto doc = Parse(path, text, err);
  if (!doc) return false;
  int n = ArraySize(*doc, path, key, err);
  if (n < 0) return false;
  list.reserve(list.size() + n);
  for (int i = 0; i < n; ++i) {
    const void* element = Element(*doc, key, i, path, err);
    if (!element) return false;
    T row{};
    FieldReader reader(element, path);
    row.Fields(reader);
    if (!reader.ok) {
      err.file = std::string(path);
      err.reason = std::string(key) + "[" + std::to_string(i) + "]: " + reader.reason;
      return false;
    }
    list.push_back(std::move(row));
  }
  return true;
}

}  // namespace game
