#pragma once
// The preference store: 32-bit ints, 32-bit floats and texts under
// case-sensitive keys.
//
//   int level = engine::Prefs::GetInt("LevelNum_Key", 1);
//   engine::Prefs::SetString("loginTime", now);
//   engine::Prefs::Save();
//
// Gets read memory only. A set is seen by later gets at once; it reaches the
// data folder's prefs.db with the next Save() (one SQLite transaction, so a
// kill at any moment leaves the file as the last completed Save left it).
// The running world's store also saves when the application pauses or quits;
// a world that is destroyed without either keeps only what was saved.
// A key of another kind than the one asked for answers the default.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One store. Works in memory until Open() gives it a file.
class PrefsStore {
 public:
  enum class Kind { None, Int, Float, Text };

  PrefsStore();
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens or creates the SQLite file and reads it into memory (what the
  // memory held before is dropped). A file that is not a readable database or
  // fails its integrity check is moved aside (renamed with the time, never
  // overwritten; see movedAside()), with an error logged, and the store starts
  // empty in a new file. A file locked by another connection (another copy of
  // the game) is waited for up to two seconds; still locked, it is left as it
  // is and Open fails with locked() true. False when no file can be used at
  // all: the store then works in memory only.
  bool Open(const std::string& path);
  void Close();
  bool persistent() const;
  const std::string& path() const;
  // Where Open() moved a damaged file to (empty when it did not).
  const std::string& movedAside() const;
  // The last Open() failed on a lock held by another connection.
  bool locked() const;

  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool HasKey(std::string_view key) const;
  Kind KindOf(std::string_view key) const;
  size_t size() const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last save as one transaction. False (error
  // logged) when the write failed: the changes stay pending for the next save.
  // In memory only, it just forgets the pending changes' list.
  bool Save();
  // Keys changed or deleted since the last save.
  size_t pendingChanges() const;
  // Saves that wrote changes (one transaction each on a file), since the
  // store was made: what a change of several values costs in flushes.
  size_t saves() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The running world's store (a store in memory only until the platform is
// started on a data folder).
class Prefs {
 public:
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  static PrefsStore& Store();
};

}  // namespace engine
