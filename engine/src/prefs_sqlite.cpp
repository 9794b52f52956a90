// The preference store: a hash map in memory, written to SQLite on Save().
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/system.h"
#include "engine/world.h"

namespace engine {

namespace {

// `is_transparent` here and `std::equal_to<>` in the containers let `find` take a `string_view`
// directly, so looking up a key builds no temporary `std::string`. Both are needed for that.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

using Value = std::variant<int32_t, float, std::string>;

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// "prefs.db" -> "prefs.db.damaged-20261225-103000" (with "-2", "-3"... if taken).
std::string AsideName(const std::string& path) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  // The journal name is tested too because MoveAside renames both files to this base, and a rename
  // would replace a file already there.
  for (int i = 2; FileExists(name) || FileExists(name + "-journal"); ++i) name = base + "-" + std::to_string(i);
  return name;
}

// How long a store held by another connection (another copy of the game) is
// waited for before Open gives up.
constexpr int kBusyTimeoutMs = 2000;

// Runs on every load, so it must leave an existing table alone. The kinds listed must match those
// BindValue writes and ReadRows accepts, and a table already on disk keeps its old CHECK. `value`
// has no declared type, so SQLite stores integers, reals and text as they are bound, which
// ReadRows relies on.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value NOT NULL)";

}  // namespace

// Reads are answered from `values` alone; the database is touched only by Load and WriteChanges.
// `dirty` holds keys without saying what happened to them: at save time a key still in `values` is
// written, and one missing from it is deleted.
struct PrefsStore::Impl {
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty;  // set or deleted since the last save
  bool clearAll = false;                                             // DeleteAll since the last save
  size_t saves = 0;                                                  // saves that had changes to write
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  // Stays set when the store is locked or the damaged file cannot be moved; emptied when the file
  // cannot be created.
  std::string path;
  std::string aside;
  bool locked = false;  // the last Load met a lock held by another connection

  ~Impl() { CloseDb(); }

  // Finalizes the statements before closing, since an unfinalized one would keep the connection
  // alive. Null handles are accepted and the pointers are reset, so it can run repeatedly and
  // after a Load that stopped halfway. Pending changes are not written.
  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    upsert = erase = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string DbError() const { return db ? sqlite3_errmsg(db) : "cannot open"; }

  // Notes a lock held by another connection (the busy timeout ran out).
  void NoteRc(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) locked = true;
  }

  // `why` is written only on failure. The message is allocated by SQLite, so it has to go back
  // through `sqlite3_free`, which accepts null.
  bool Exec(const char* sql, std::string& why) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return true;
    NoteRc(rc);
    why = msg ? msg : DbError();
    sqlite3_free(msg);
    return false;
  }

  // Opens the file and reads every row; false with the reason on any fault
  // (`locked` tells a lock held by another connection from damage).
  bool Load(bool create, std::string& why) {
    // Open may call Load twice, and the flag must describe the latest try.
    locked = false;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite usually hands back a connection even when opening fails, so the caller must run
    // CloseDb after a false result.
    if (const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr); rc != SQLITE_OK) {
      NoteRc(rc);
      why = DbError();
      return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Rollback journal (no WAL), every commit synced to the disk.
    if (!Exec("PRAGMA journal_mode=DELETE", why) || !Exec("PRAGMA synchronous=FULL", why)) return false;
    // Checked before the schema statement, so a file that fails is moved aside without having been
    // written to.
    if (!create && !IntegrityOk(why)) return false;
    if (!Exec(kSchema, why)) return false;
    if (!ReadRows(why)) return false;
    // Comes after the schema, because preparing these fails while the table does not exist.
    return Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", upsert, why) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", erase, why);
  }

  bool Prepare(const char* sql, sqlite3_stmt*& st, std::string& why) {
    const int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) return true;
    NoteRc(rc);
    why = DbError();
    return false;
  }

  bool IntegrityOk(std::string& why) {
    sqlite3_stmt* st = nullptr;
    if (!Prepare("PRAGMA integrity_check", st, why)) return false;
    bool ok = false;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const char* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      ok = r && std::strcmp(r, "ok") == 0;
      if (!ok) why = std::string("integrity check: ") + (r ? r : "?");
    } else {
      NoteRc(rc);
      why = DbError();
    }
    sqlite3_finalize(st);
    return ok;
  }

  bool ReadRows(std::string& why) {
    sqlite3_stmt* st = nullptr;
    if (!Prepare("SELECT key, kind, value FROM prefs", st, why)) return false;
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
      std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
      // Read before the value is fetched, because SQLite's column getters may convert the value
      // and leave the type undefined.
      int type = sqlite3_column_type(st, 2);
      if (kind == "int" && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        // A stored 3000000000 exceeds INT32_MAX (2147483647) and is skipped rather than wrapped to
        // a negative number.
        if (v < INT32_MIN || v > INT32_MAX) {
          ++skipped;
          continue;
        }
        values[key] = static_cast<int32_t>(v);
      } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        values[key] = static_cast<float>(sqlite3_column_double(st, 2));
      } else if (kind == "text" && type != SQLITE_NULL) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        values[key] = std::string(t ? t : "", sqlite3_column_bytes(st, 2));
      } else {
        // A skipped row stays in the file until a save writes its key or clears the table.
        ++skipped;
      }
    }
    // The loop also ends on an error. The rows read so far are then dropped, so a partial read
    // never passes for the whole store.
    if (rc != SQLITE_DONE) {
      NoteRc(rc);
      why = DbError();
      sqlite3_finalize(st);
      values.clear();
      return false;
    }
    sqlite3_finalize(st);
    if (skipped) log::Warn("prefs: " + std::to_string(skipped) + " rows of " + path + " hold a value of another kind than their own; ignored");
    return true;
  }

  // Moves the damaged file (and its journal) aside; false if it could not be moved.
  bool MoveAside(const std::string& why) {
    // The connection must be closed by now; Open calls CloseDb first.
    aside = AsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
      log::Error("prefs: " + path + " is not a readable store (" + why + ") and cannot be moved aside (" +
                 std::strerror(errno) + "); the game runs without saving");
      aside.clear();
      return false;
    }
    std::string journal = path + "-journal";
    // A journal left under the old name could be rolled back into the new store created at `path`.
    // Under the matching name it stays usable with the damaged file.
    if (FileExists(journal)) std::rename(journal.c_str(), (aside + "-journal").c_str());
    log::Error("prefs: " + path + " is not a readable store (" + why + "); moved aside to " + aside +
               "; starting with an empty store");
    return true;
  }

  bool BindValue(const std::string& key, const Value& v) {
    // SQLite refuses to bind to a statement that has been stepped and not reset. SQLITE_STATIC
    // means the bytes are not copied, so `key` and `v` must stay unchanged until the step below is
    // done.
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int32_t>(&v)) {
      sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int64(upsert, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_text(upsert, 2, "float", 5, SQLITE_STATIC);
      sqlite3_bind_double(upsert, 3, *f);
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_text(upsert, 2, "text", 4, SQLITE_STATIC);
      sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return sqlite3_step(upsert) == SQLITE_DONE;
  }

  // Succeeds also when no row has the key, as for one set and deleted between two saves.
  bool EraseKey(const std::string& key) {
    sqlite3_reset(erase);
    sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(erase) == SQLITE_DONE;
  }

  bool WriteChanges(std::string& why) {
    // IMMEDIATE takes the write lock at once, so another connection's lock shows up here and not
    // halfway through the changes.
    if (!Exec("BEGIN IMMEDIATE", why)) return false;
    // The clearing comes first because `dirty` then holds only keys touched after DeleteAll.
    // DeleteAll followed by SetInt("a", 1) empties the table, then inserts "a".
    bool ok = !clearAll || Exec("DELETE FROM prefs", why);
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
      auto v = values.find(*it);
      ok = v != values.end() ? BindValue(*it, v->second) : EraseKey(*it);
      if (!ok) why = DbError();
    }
    sqlite3_reset(upsert);
    sqlite3_reset(erase);
    if (ok && Exec("COMMIT", why)) return true;
    std::string ignored;
    // Uses a separate string so that the caller still gets the reason of the original failure.
    Exec("ROLLBACK", ignored);
    return false;
  }

  void Touch(std::string_view key) {
    if (dirty.find(key) == dirty.end()) dirty.emplace(key);
  }

  // Replaces the old value whatever its kind, so SetFloat on an int key makes it a float. Setting
  // an equal value still marks the key as changed.
  template <class T>
  void Set(std::string_view key, T&& v) {
    auto it = values.find(key);
    if (it == values.end()) values.emplace(std::string(key), Value(std::forward<T>(v)));
    else it->second = Value(std::forward<T>(v));
    Touch(key);
  }

  // Null both for a missing key and for one of another kind. Nothing is converted: GetInt on a
  // stored text "5" returns the default.
  template <class T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}
PrefsStore::~PrefsStore() = default;

// Discards the values and unsaved changes of the previous store. After a false result the database
// is closed, but gets and sets still work in memory.
bool PrefsStore::Open(const std::string& path) {
  Impl& m = *impl_;
  Close();
  m.values.clear();
  m.dirty.clear();
  m.clearAll = false;
  m.path = path;
  m.aside.clear();
  std::string why;
  // Taken before Load, which may create the file. It decides whether a failure means a damaged
  // file to move aside or a place where none can be created.
  const bool existed = FileExists(path);
  if (m.Load(!existed, why)) return true;
  m.CloseDb();
  // Load can fail after the rows were read, while preparing the statements.
  m.values.clear();
  if (m.locked) {
    // A lock is not damage: the file is left as it is, and nothing is saved
    // over it from this store.
    log::Error("prefs: " + path + " is held by another copy of the game (still locked after " +
               std::to_string(kBusyTimeoutMs / 1000) + " s: " + why + ")");
    return false;
  }
  if (existed) {
    if (!m.MoveAside(why)) return false;
    if (m.Load(true, why)) return true;
    m.CloseDb();
  }
  log::Error("prefs: cannot create " + path + " (" + why + "); the game runs without saving");
  m.path.clear();
  return false;
}

void PrefsStore::Close() { impl_->CloseDb(); }
bool PrefsStore::persistent() const { return impl_->db != nullptr; }
const std::string& PrefsStore::path() const { return impl_->path; }
const std::string& PrefsStore::movedAside() const { return impl_->aside; }
bool PrefsStore::locked() const { return impl_->locked; }

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
  const int32_t* v = impl_->Find<int32_t>(key);
  return v ? *v : def;
}
float PrefsStore::GetFloat(std::string_view key, float def) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : def;
}
std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : std::string(def);
}
bool PrefsStore::HasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }
PrefsStore::Kind PrefsStore::KindOf(std::string_view key) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return Kind::None;
  // Kind must list its values in the order of the alternatives of Value, starting at 1: int32_t
  // has index 0 and gives 1, std::string has index 2 and gives 3.
  return static_cast<Kind>(it->second.index() + 1);
}
size_t PrefsStore::size() const { return impl_->values.size(); }

void PrefsStore::SetInt(std::string_view key, int32_t value) { impl_->Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { impl_->Set(key, std::string(value)); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  // Deleting a missing key leaves nothing pending, so it causes no write at the next Save.
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->Touch(key);
}

void PrefsStore::DeleteAll() {
  impl_->values.clear();
  // Earlier marks are covered by clearing the whole table; keys set from now on are marked again.
  impl_->dirty.clear();
  impl_->clearAll = true;
}

bool PrefsStore::Save() {
  Impl& m = *impl_;
  if (m.dirty.empty() && !m.clearAll) return true;
  // Without a database the marks are just dropped and the result is true; persistent() tells
  // whether anything reaches the disk. After a failed write both marks stay, so the next Save
  // repeats the whole set.
  if (m.db) {
    std::string why;
    if (!m.WriteChanges(why)) {
      log::Error("prefs: saving to " + m.path + " failed (" + why + "); the changes stay pending");
      return false;
    }
  }
  m.dirty.clear();
  m.clearAll = false;
  ++m.saves;
  return true;
}

// DeleteAll counts as one change however many keys it removed: DeleteAll and then two new keys
// give 3.
size_t PrefsStore::pendingChanges() const { return impl_->dirty.size() + (impl_->clearAll ? 1 : 0); }

size_t PrefsStore::saves() const { return impl_->saves; }

namespace {
// The last world asked for and its store: gets are frequent, so they skip the
// system lookup. Cleared when that store goes.
World* g_cachedWorld = nullptr;
PrefsStore* g_cachedStore = nullptr;

// The running world's store; it saves when the application pauses or quits.
class PrefsSystem final : public System {
 public:
  PrefsStore store;
  ~PrefsSystem() override {
    // Only the store being destroyed may clear the cache, since it may already point to another
    // world's. Left in place, the entry would dangle, and a new world at the same address would
    // match it.
    if (g_cachedStore == &store) {
      g_cachedWorld = nullptr;
      g_cachedStore = nullptr;
    }
  }
  void ApplicationPause(bool paused) override {
    if (paused) store.Save();
  }
  void ApplicationQuit() override { store.Save(); }
};

}  // namespace

PrefsStore& Prefs::Store() {
  World* w = World::Current();
  if (w && w == g_cachedWorld) return *g_cachedStore;
  if (!w) {
    // Allocated and never deleted, so code running during static destruction can still use it.
    static PrefsStore* outside = new PrefsStore();  // code running outside any world
    return *outside;
  }
  // One slot only: each switch between worlds costs one system lookup.
  g_cachedWorld = w;
  g_cachedStore = &GetSystem<PrefsSystem>().store;
  return *g_cachedStore;
}

int32_t Prefs::GetInt(std::string_view key, int32_t def) { return Store().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace engine
