/*
 * Saves typed values in the preference store and reads them back. Strings, floats and ints go
 * under the caller's key as it is; bools, lists, arrays and vectors add a suffix naming their
 * type, and the last three spread over several entries. Each public setter ends with a flush,
 * while reads go through StoredValue with a default of zero or empty text. A value must be read
 * with the getter that matches its setter, or the suffixes differ and nothing is found.
 */
#include "game/core/store/GameDataManager.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/store/StoredValue.h"

namespace game {

namespace {

using engine::Prefs;

std::string Key(std::string_view key, std::string_view suffix) {
  std::string k;
  // The four spare characters leave room for a short item number or component letter added by the
  // caller.
  k.reserve(key.size() + suffix.size() + 4);
  k.append(key).append(suffix);
  return k;
}

std::string ItemKey(std::string_view key, std::string_view suffix, size_t i) {
  return Key(key, suffix) + std::to_string(i);
}

// The stored count of a list or array: 0 when missing, and 0 (logged) when it
// cannot be a count.
int StoredCount(const std::string& countKey) {
  int n = StoredValue::Int(countKey, 0);
  // Checked before GetItems sizes a vector by this number, so a damaged count can cause neither a
  // negative size nor a huge allocation.
  if (n < 0 || n > GameDataManager::kMaxCount) {
    engine::log::Warn("save: \"" + countKey + "\" holds the count " + std::to_string(n) +
                      "; read as no items");
    return 0;
  }
  return n;
}

// SetItems and GetItems pick among these overloads by element type; a new element type needs one
// of each.
void SetOne(const std::string& key, int v) { Prefs::SetInt(key, v); }
void SetOne(const std::string& key, float v) { Prefs::SetFloat(key, v); }
void SetOne(const std::string& key, const std::string& v) { Prefs::SetString(key, v); }
void GetOne(const std::string& key, int& v) { v = StoredValue::Int(key, 0); }
void GetOne(const std::string& key, float& v) { v = StoredValue::Float(key, 0.0f); }
void GetOne(const std::string& key, std::string& v) { v = StoredValue::Text(key, ""); }

// Items first, then the count, then one flush.
template <class T>
void SetItems(std::string_view key, std::string_view suffix, const std::vector<T>& items) {
  // Saving {7, 9} as the int list "scores" writes "scoresIntList0" = 7, "scoresIntList1" = 9, then
  // "scoresIntList" = 2. With the count last, a longer list is not announced before its items are
  // set. After a shorter list is saved, old items beyond the count stay in the store but are not
  // read.
  for (size_t i = 0; i < items.size(); ++i) SetOne(ItemKey(key, suffix, i), items[i]);
  Prefs::SetInt(Key(key, suffix), static_cast<int>(items.size()));
  Prefs::Save();
}

// `minimum` items at least (arrays read one default element for no count).
template <class T>
std::vector<T> GetItems(std::string_view key, std::string_view suffix, int minimum) {
  int n = StoredCount(Key(key, suffix));
  // A list comes back empty here, an array with one zero or empty element. An array saved with no
  // items therefore also reads back with one.
  if (n == 0) return std::vector<T>(static_cast<size_t>(minimum));
  std::vector<T> items(static_cast<size_t>(n));
  // A missing item takes its type's default and keeps its place, so later items do not shift.
  for (size_t i = 0; i < items.size(); ++i) GetOne(ItemKey(key, suffix, i), items[i]);
  return items;
}

// Folds only the letters A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// N comes from the braced list at the call, and kNames limits it to four. A Vector2 under "pos"
// becomes "posVector2X" and "posVector2Y".
template <size_t N>
void SetComponents(std::string_view key, std::string_view kind, const float (&v)[N]) {
  static constexpr const char* kNames[] = {"X", "Y", "Z", "W"};
  for (size_t i = 0; i < N; ++i) Prefs::SetFloat(Key(key, kind) + kNames[i], v[i]);
  Prefs::Save();
}

template <size_t N>
void GetComponents(std::string_view key, std::string_view kind, float (&v)[N]) {
  static constexpr const char* kNames[] = {"X", "Y", "Z", "W"};
  // Components are read independently, so one that is missing becomes 0 while the others keep
  // their stored values.
  for (size_t i = 0; i < N; ++i) v[i] = StoredValue::Float(Key(key, kind) + kNames[i], 0.0f);
}

}  // namespace

void GameDataManager::SetBool(std::string_view key, bool value) {
  Prefs::SetString(Key(key, "Bool"), value ? "True" : "False");
  Prefs::Save();
}

bool GameDataManager::GetBool(std::string_view key) {
  // "True" and "False" in any letter case; anything else, or nothing, is false.
  std::string text = StoredValue::Text(Key(key, "Bool"), "");
  return EqualsIgnoreCase(text, "true");
}

void GameDataManager::SetString(std::string_view key, std::string_view value) {
  Prefs::SetString(key, value);
  Prefs::Save();
}

std::string GameDataManager::GetString(std::string_view key) { return StoredValue::Text(key, ""); }

void GameDataManager::SetFloat(std::string_view key, float value) {
  Prefs::SetFloat(key, value);
  Prefs::Save();
}

float GameDataManager::GetFloat(std::string_view key) { return StoredValue::Float(key, 0.0f); }

void GameDataManager::SetInt(std::string_view key, int value) {
  Prefs::SetInt(key, value);
  Prefs::Save();
}

int GameDataManager::GetInt(std::string_view key) { return StoredValue::Int(key, 0); }

// Lists and arrays use different suffixes, so an int list and an int array under the same key do
// not overwrite each other.
void GameDataManager::SetIntList(std::string_view key, const std::vector<int>& value) {
  SetItems(key, "IntList", value);
}

std::vector<int> GameDataManager::GetIntList(std::string_view key) { return GetItems<int>(key, "IntList", 0); }

void GameDataManager::SetIntArray(std::string_view key, const std::vector<int>& value) {
  SetItems(key, "IntArray", value);
}

std::vector<int> GameDataManager::GetIntArray(std::string_view key) { return GetItems<int>(key, "IntArray", 1); }

void GameDataManager::SetFloatArray(std::string_view key, const std::vector<float>& value) {
  SetItems(key, "FloatArray", value);
}

std::vector<float> GameDataManager::GetFloatArray(std::string_view key) {
  return GetItems<float>(key, "FloatArray", 1);
}

void GameDataManager::SetStringArray(std::string_view key, const std::vector<std::string>& value) {
  SetItems(key, "StringArray", value);
}

// The one-element array of no count holds an empty text.
std::vector<std::string> GameDataManager::GetStringArray(std::string_view key) {
  return GetItems<std::string>(key, "StringArray", 1);
}

void GameDataManager::SetVector2(std::string_view key, engine::Vector2 value) {
  SetComponents(key, "Vector2", {value.x, value.y});
}

engine::Vector2 GameDataManager::GetVector2(std::string_view key) {
  float v[2];
  GetComponents(key, "Vector2", v);
  return {v[0], v[1]};
}

void GameDataManager::SetVector3(std::string_view key, engine::Vector3 value) {
  SetComponents(key, "Vector3", {value.x, value.y, value.z});
}

engine::Vector3 GameDataManager::GetVector3(std::string_view key) {
  float v[3];
  GetComponents(key, "Vector3", v);
  return {v[0], v[1], v[2]};
}

void GameDataManager::SetQuaternion(std::string_view key, engine::Quaternion value) {
  SetComponents(key, "Quaternion", {value.x, value.y, value.z, value.w});
}

engine::Quaternion GameDataManager::GetQuaternion(std::string_view key) {
  float v[4];
  GetComponents(key, "Quaternion", v);
  // Filled by member name, so the order in which Quaternion declares its members does not matter.
  // With nothing stored all four are 0, which is not the identity rotation (0, 0, 0, 1).
  engine::Quaternion q;
  q.x = v[0];
  q.y = v[1];
  q.z = v[2];
  q.w = v[3];
  return q;
}

}  // namespace game
