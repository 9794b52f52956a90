/*
 * Reads game tables from CSV text and from JSON objects into plain structs. CSV text is cut into
 * numbered lines, then into cells, which RowParser takes strictly in the order of its calls; JSON
 * fields are looked up by name instead. In both readers the first bad value clears ok, and the
 * calls that follow then leave their fields alone, so the reason describes the first failure.
 * Lines and cells are views into the loaded text, which must outlive them.
 */
#include "game/core/tables/CsvReader.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/resources.h"
#include "game/core/store/DecimalText.h"

namespace game {

namespace {

// A cell as it stands, for messages (long cells cut short).
std::string Quoted(std::string_view cell) {
  std::string s(cell.substr(0, 40));
  if (cell.size() > 40) s += "...";
  return "\"" + s + "\"";
}

}  // namespace

// A line or column of 0 means "not known" and is left out, so a missing file reads as the file
// name and the reason alone.
std::string TableError::Text() const {
  std::string s = file;
  if (line > 0) s += ": line " + std::to_string(line);
  if (column > 0) s += ", column " + std::to_string(column);
  return s + ": " + reason;
}

std::vector<CsvReader::Line> CsvReader::Lines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  size_t start = 0;
  // Runs one step past the last character, so that a final line without a line end is still added.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) lines.push_back({text.substr(start, i - start), number});
    if (i < text.size()) {
      // A CR LF pair is one line end; a lone CR or LF is one too.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++number;
    }
    start = i + 1;
  }
  return lines;
}

// There is no quoting: a comma splits wherever it stands. "a,,b" gives three cells, the middle one
// empty, and an empty line gives one empty cell.
std::vector<std::string_view> CsvReader::Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

bool CsvReader::ParseInt(std::string_view cell, int& out) {
  std::string_view s = DecimalText::Trim(cell);  // a value "1\n" is 1
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // from_chars takes no leading plus, hence the strip above; without this test "+-5" would then
    // be read as -5.
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
  // The end test refuses trailing characters such as "12a"; a number too big for int is reported
  // through ec. In both cases out keeps its old value.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = value;
  return true;
}

bool CsvReader::ParseFloat(std::string_view cell, float& out) {
  std::string_view s = DecimalText::Trim(cell);  // a value "1\n" is 1
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  }
  if (s.empty()) return false;
  // Digits, one point, an optional exponent: no "inf", "nan" or hex forms.
  size_t i = (s[0] == '-') ? 1 : 0;
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; digits = true; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; digits = true; }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" do not.
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool exp = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; exp = true; }
    // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
    if (!exp) return false;
  }
  if (i != s.size()) return false;
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The form is valid by now; this catches values outside the range of float, such as "1e999".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool CsvReader::ParseBigInteger(std::string_view cell, mpz_class& out) {
  // Trimmed, an optional sign, digits only and a sane length, checked before GMP sees it.
  return DecimalText::ToBigInteger(cell, out, DecimalText::Cell());
}

bool CsvReader::LoadText(std::string_view path, std::string& text, TableError& err) {
  auto loaded = engine::Resources::LoadText(std::string(path));
  if (!loaded) {
    err.file = std::string(path);
    // Cleared because the error concerns the whole file and err may hold a position from earlier
    // use.
    err.line = 0;
    err.column = 0;
    err.reason = "file is missing";
    return false;
  }
  text = std::move(*loaded);
  return true;
}

// Makes no count check, so the row must bring at least as many cells as the struct's Fields
// visits.
bool CsvReader::RowParser::Next(std::string_view& cell) {
  if (!ok) return false;
  cell = cells_[index_++];
  return true;
}

void CsvReader::RowParser::Fail(std::string_view cell, const char* name, const char* what) {
  ok = false;
  // Next has already moved index_ past the bad cell, which makes it the 1-based column: a failure
  // in the third cell reports 3.
  column = static_cast<int>(index_);
  reason = Quoted(cell) + " is not " + what + " (" + name + ")";
}

void CsvReader::RowParser::operator()(const char* name, int& field) {
  std::string_view cell;
  if (Next(cell) && !ParseInt(cell, field)) Fail(cell, name, "an integer");
}

void CsvReader::RowParser::operator()(const char* name, float& field) {
  std::string_view cell;
  if (Next(cell) && !ParseFloat(cell, field)) Fail(cell, name, "a number");
}

void CsvReader::RowParser::operator()(const char*, std::string& field) {
  std::string_view cell;
  // Texts are copied untrimmed, spaces included, unlike the numeric cells.
  if (Next(cell)) field.assign(cell);
}

void CsvReader::RowParser::operator()(const char* name, mpz_class& field) {
  std::string_view cell;
  if (Next(cell) && !ParseBigInteger(cell, field)) Fail(cell, name, "an integer");
}

// ---- JSON records ----

struct JsonRecord::Doc {
  // Pointers given out by Root and Element point into this tree, so the Doc must stay alive while
  // they are used.
  nlohmann::json root;
};

std::shared_ptr<JsonRecord::Doc> JsonRecord::Parse(std::string_view path, std::string_view text,
                                                   TableError& err) {
  auto doc = std::make_shared<Doc>();
  // With exceptions off, bad syntax yields a discarded value, tested below, instead of a throw.
  doc->root = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  err.file = std::string(path);
  err.line = 0;
  err.column = 0;
  if (doc->root.is_discarded()) {
    err.reason = "not valid JSON";
    return nullptr;
  }
  if (!doc->root.is_object()) {
    err.reason = "not a JSON object";
    return nullptr;
  }
  return doc;
}

const void* JsonRecord::Root(const Doc& doc) { return &doc.root; }

int JsonRecord::ArraySize(const Doc& doc, std::string_view path, const char* key, TableError& err) {
  auto it = doc.root.find(key);
  if (it == doc.root.end() || !it->is_array()) {
    err.file = std::string(path);
    err.reason = std::string("\"") + key + "\" is not an array";
    // -1 marks the failure, since 0 is a valid size for an empty array.
    return -1;
  }
  return static_cast<int>(it->size());
}

const void* JsonRecord::Element(const Doc& doc, const char* key, int i, std::string_view path,
                                TableError& err) {
  // at() throws on a missing key or an index past the end, so call ArraySize first and keep i
  // below its result.
  const nlohmann::json& e = doc.root.at(key).at(static_cast<size_t>(i));
  if (!e.is_object()) {
    err.file = std::string(path);
    err.reason = std::string(key) + "[" + std::to_string(i) + "] is not an object";
    return nullptr;
  }
  return &e;
}

namespace {

// Undoes the const void* passing; p must come from Root, Element or Find, as the cast is
// unchecked.
const nlohmann::json& J(const void* p) { return *static_cast<const nlohmann::json*>(p); }

bool ToInt(const nlohmann::json& v, int& out) {
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n < INT_MIN || n > INT_MAX) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (v.is_number_unsigned()) {
    auto n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (v.is_number_float()) {  // a whole number written with a point
    double d = v.get<double>();
    // 3.0 is accepted and 2.5 refused. The range is tested before the cast, because converting a
    // double that does not fit int is undefined.
    if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

}  // namespace

const void* JsonRecord::FieldReader::Find(const char* name) {
  if (!ok) return nullptr;
  const auto& obj = J(object_);
  auto it = obj.find(name);
  // An absent key and an explicit null are treated alike: no error, and the field keeps the value
  // it had.
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

void JsonRecord::FieldReader::Fail(const char* name, const char* what) {
  ok = false;
  reason = std::string("\"") + name + "\" is not " + what;
}

void JsonRecord::FieldReader::operator()(const char* name, int& field) {
  const void* v = Find(name);
  if (v && !ToInt(J(v), field)) Fail(name, "an integer");
}

void JsonRecord::FieldReader::operator()(const char* name, float& field) {
  const void* v = Find(name);
  if (!v) return;
  // Whole numbers pass too, so 3 fills a float field as well as 3.0 does.
  if (!J(v).is_number()) return Fail(name, "a number");
  field = J(v).get<float>();
}

void JsonRecord::FieldReader::operator()(const char* name, double& field) {
  const void* v = Find(name);
  if (!v) return;
  if (!J(v).is_number()) return Fail(name, "a number");
  field = J(v).get<double>();
}

void JsonRecord::FieldReader::operator()(const char* name, std::string& field) {
  const void* v = Find(name);
  if (!v) return;
  if (!J(v).is_string()) return Fail(name, "a text");
  field = J(v).get<std::string>();
}

void JsonRecord::FieldReader::operator()(const char* name, std::vector<int>& field) {
  const void* v = Find(name);
  if (!v) return;
  if (!J(v).is_array()) return Fail(name, "an array of integers");
  // Collected apart and moved in at the end, so one bad element leaves the field as it was rather
  // than half filled.
  std::vector<int> out;
  for (const auto& e : J(v)) {
    int n = 0;
    if (!ToInt(e, n)) return Fail(name, "an array of integers");
    out.push_back(n);
  }
  field = std::move(out);
}

void JsonRecord::FieldReader::operator()(const char* name, std::vector<std::string>& field) {
  const void* v = Find(name);
  if (!v) return;
  if (!J(v).is_array()) return Fail(name, "an array of texts");
  std::vector<std::string> out;
  for (const auto& e : J(v)) {
    // Elements are not converted: a number among the texts fails the whole field.
    if (!e.is_string()) return Fail(name, "an array of texts");
    out.push_back(e.get<std::string>());
  }
  field = std::move(out);
}

}  // namespace game
