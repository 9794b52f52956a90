// The preference store: kinds and defaults, saving, restarts, damaged files
// and kills in the middle of a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>

#include "engine/log.h"
#include "engine/prefs.h"
#include "services_util.h"
#include "tests/support/time_server_process.h"

namespace {

using engine::Prefs;
using engine::PrefsStore;
using testsupport::ReadFile;
using testsupport::StartedWorld;
using testsupport::TempFolder;
using testsupport::WriteFile;

TEST(PrefsStore, KindsDefaultsAndKeys) {
  PrefsStore s;
  EXPECT_EQ(s.GetInt("missing", 7), 7);
  EXPECT_FLOAT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
  EXPECT_FALSE(s.HasKey("missing"));

  s.SetInt("coins", -2147483647 - 1);
  s.SetFloat("speed", 0.1f);
  s.SetString("name", "玩家 1");
  EXPECT_EQ(s.GetInt("coins"), INT32_MIN);
  EXPECT_EQ(s.GetFloat("speed"), 0.1f);
  EXPECT_EQ(s.GetString("name"), "玩家 1");

  // A key of another kind answers the default; keys are case-sensitive.
  EXPECT_EQ(s.GetInt("speed", 9), 9);
  EXPECT_EQ(s.GetString("coins", "d"), "d");
  EXPECT_FLOAT_EQ(s.GetFloat("name", 2.0f), 2.0f);
  EXPECT_FALSE(s.HasKey("Coins"));
  EXPECT_EQ(s.GetInt("Coins", 3), 3);

  // A set replaces the kind too.
  s.SetString("coins", "many");
  EXPECT_EQ(s.GetInt("coins", 5), 5);
  EXPECT_EQ(s.GetString("coins"), "many");

  s.DeleteKey("coins");
  EXPECT_FALSE(s.HasKey("coins"));
  s.DeleteAll();
  EXPECT_EQ(s.size(), 0u);
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(s.Save());
}

TEST(PrefsStore, SavedValuesKeepTheirKindsExactly) {
  TempFolder dir;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(dir.file("prefs.db")));
    s.SetInt("max", INT32_MAX);
    s.SetFloat("third", 1.0f / 3.0f);
    s.SetFloat("tiny", 1e-38f);
    s.SetString("empty", "");
    s.SetString("date", "2026-12-25 00:00:00");
    s.SetString("zh", "初始游戏播放音乐");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(s.pendingChanges(), 0u);
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(dir.file("prefs.db")));
  EXPECT_EQ(s.size(), 6u);
  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(s.GetFloat("tiny"), 1e-38f);
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(s.GetString("zh"), "初始游戏播放音乐");
  EXPECT_EQ(s.KindOf("date"), PrefsStore::Kind::Text);
}

// The file is the documented table: kind column and the SQLite type of each value.
TEST(PrefsStore, FileHoldsTheDocumentedTable) {
  TempFolder dir;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(dir.file("prefs.db")));
    s.SetInt("i", 3);
    s.SetFloat("f", 0.5f);
    s.SetString("t", "x");
    s.SetInt("gone", 1);
    ASSERT_TRUE(s.Save());
    s.DeleteKey("gone");
    ASSERT_TRUE(s.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(dir.file("prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1, &st, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
  }
  sqlite3_finalize(st);
  EXPECT_EQ(rows, (std::vector<std::string>{"f float real", "i int integer", "t text text"}));
  // Rollback journal, not WAL.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST(PrefsStore, DeleteAllThenSetSavesOnlyTheNewValues) {
  TempFolder dir;
  {
    PrefsStore s;
    ASSERT_TRUE(s.Open(dir.file("prefs.db")));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    ASSERT_TRUE(s.Save());
    s.DeleteAll();
    s.SetInt("c", 3);
    ASSERT_TRUE(s.Save());
  }
  PrefsStore s;
  ASSERT_TRUE(s.Open(dir.file("prefs.db")));
  EXPECT_EQ(s.size(), 1u);
  EXPECT_EQ(s.GetInt("c"), 3);
}

// A world's values reach the next "launch" only through a save: an explicit
// one, the application going to the background, or the quit.
TEST(Prefs, SurviveARestartOnlyWhenSaved) {
  TempFolder dir;
  {
    StartedWorld w(dir.path());
    Prefs::SetInt("saved", 1);
    EXPECT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved", 2);
    EXPECT_EQ(Prefs::GetInt("unsaved"), 2) << "a set is seen at once";
  }
  {
    StartedWorld w(dir.path());
    EXPECT_EQ(Prefs::GetInt("saved"), 1);
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    Prefs::SetInt("paused", 3);
    w.world.SetPaused(true);
    w.world.SetPaused(false);
    Prefs::SetInt("quit", 4);
    w.world.Quit();
    Prefs::SetInt("after quit", 5);
  }
  StartedWorld w(dir.path());
  EXPECT_EQ(Prefs::GetInt("paused"), 3);
  EXPECT_EQ(Prefs::GetInt("quit"), 4);
  EXPECT_FALSE(Prefs::HasKey("after quit"));
}

TEST(Prefs, WorldsHaveTheirOwnStores) {
  engine::World a(testsupport::QuietWorld());
  Prefs::SetInt("k", 1);
  {
    engine::World b(testsupport::QuietWorld());
    EXPECT_FALSE(Prefs::HasKey("k"));
    Prefs::SetInt("k", 2);
  }
  EXPECT_EQ(Prefs::GetInt("k"), 1);
}

// A valid store with enough rows to span several pages, for damaging.
std::string MakeStore(const std::string& path) {
  PrefsStore s;
  EXPECT_TRUE(s.Open(path));
  for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
  EXPECT_TRUE(s.Save());
  s.Close();
  return ReadFile(path);
}

TEST(Prefs, ADamagedFileIsMovedAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string& good)> damage;
  } cases[] = {
      {"text", [](const std::string&) { return std::string("this is not a database\n"); }},
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2 + 100); }},
      {"overwritten page",
       [](const std::string& good) {
         std::string bad = good;
         for (size_t i = 4096 + 20; i < 4096 + 600 && i < bad.size(); ++i) bad[i] = static_cast<char>(0x5A);
         return bad;
       }},
      {"bad header", [](const std::string& good) { return "SQLite format 2" + good.substr(15); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string db = dir.file("prefs.db");
    const std::string damaged = c.damage(MakeStore(db));
    WriteFile(db, damaged);

    engine::log::StartCapture();
    StartedWorld w(dir.path());
    const std::string aside = Prefs::Store().movedAside();
    EXPECT_TRUE(engine::log::CapturedContains("moved aside")) << "an error names the move";
    engine::log::StopCapture();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadFile(aside), damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(Prefs::Store().size(), 0u);
    EXPECT_TRUE(Prefs::Store().persistent());
    Prefs::SetInt("fresh", 1);
    EXPECT_TRUE(Prefs::Save());
    PrefsStore again;
    ASSERT_TRUE(again.Open(db));
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAside().empty());
  }
}

// A healthy store held under a lock by another process (python3's sqlite3 in
// BEGIN EXCLUSIVE) is not damage: Open waits the busy timeout, and either
// reads it once the lock goes or fails with locked() and leaves it as it is.
TEST(Prefs, AStoreLockedByAnotherProcessIsWaitedForAndNeverMovedAside) {
  struct Case {
    const char* what;
    const char* holdSeconds;
    bool opens;
  } cases[] = {
      {"released within the busy timeout", "0.5", true},
      {"still held after it", "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string db = dir.file("prefs.db");
    {
      PrefsStore s;
      ASSERT_TRUE(s.Open(db));
      s.SetInt("LevelNum_Key", 42);
      ASSERT_TRUE(s.Save());
    }
    const std::string before = ReadFile(db);
    testsupport::PythonChild holder({std::string(RUNNER_TESTS_DIR) + "/engine_services/hold_lock.py", db,
                                     c.holdSeconds});
    ASSERT_EQ(holder.firstLine, "locked");

    engine::log::StartCapture();
    PrefsStore s;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(s.Open(db), c.opens);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(s.locked(), !c.opens);
    EXPECT_TRUE(s.movedAside().empty()) << "a lock is not damage";
    EXPECT_EQ(s.GetInt("LevelNum_Key"), c.opens ? 42 : 0);
    if (!c.opens) {
      EXPECT_GE(waited, 1.5) << "the busy timeout was waited";
      EXPECT_FALSE(s.persistent());
      EXPECT_TRUE(engine::log::CapturedContains("held by another copy of the game"));
      s.SetInt("LevelNum_Key", 1);
      EXPECT_TRUE(s.Save()) << "in memory only";
    }
    engine::log::StopCapture();
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos) << e.path();
    holder.Wait();
    EXPECT_EQ(ReadFile(db), before) << "the healthy file is untouched";
    PrefsStore after;
    ASSERT_TRUE(after.Open(db));
    EXPECT_EQ(after.GetInt("LevelNum_Key"), 42);
  }
}

TEST(Prefs, ASecondDamagedFileNeverOverwritesTheFirst) {
  TempFolder dir;
  const std::string db = dir.file("prefs.db");
  WriteFile(db, "first damaged file");
  PrefsStore a;
  a.Open(db);
  a.Close();
  WriteFile(db, "second damaged file");
  PrefsStore b;
  b.Open(db);
  ASSERT_FALSE(a.movedAside().empty());
  ASSERT_FALSE(b.movedAside().empty());
  EXPECT_NE(a.movedAside(), b.movedAside());
  EXPECT_EQ(ReadFile(a.movedAside()), "first damaged file");
  EXPECT_EQ(ReadFile(b.movedAside()), "second damaged file");
}

TEST(Prefs, AnEmptyFileIsAnEmptyStore) {
  TempFolder dir;
  WriteFile(dir.file("prefs.db"), "");
  PrefsStore s;
  ASSERT_TRUE(s.Open(dir.file("prefs.db")));
  EXPECT_TRUE(s.movedAside().empty());
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Save());
}

TEST(Prefs, AFileThatCannotBeCreatedLeavesAStoreInMemory) {
  TempFolder dir;
  engine::log::StartCapture();
  PrefsStore s;
  EXPECT_FALSE(s.Open(dir.file("no such folder/prefs.db")));
  EXPECT_TRUE(engine::log::CapturedContains("without saving"));
  engine::log::StopCapture();
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_TRUE(s.Save());
}

// What the writer child and the parent share: the save being written and the
// last one completed.
struct Progress {
  std::atomic<int32_t> started;
  std::atomic<int32_t> done;
};

// Every save of round n writes a set of values that all follow from n.
void WriteRound(PrefsStore& s, int32_t n) {
  s.SetInt("n", n);
  s.SetString("text", "round " + std::to_string(n));
  s.SetFloat("half", static_cast<float>(n) * 0.5f);
  s.SetInt("slot" + std::to_string(n % 16), n);
  if (n % 3 == 0) s.DeleteKey("odd");
  else s.SetInt("odd", n);
}

void ExpectRound(const PrefsStore& s, int32_t n) {
  ASSERT_EQ(s.GetInt("n", 0), n);
  if (n == 0) return;
  EXPECT_EQ(s.GetString("text"), "round " + std::to_string(n));
  EXPECT_EQ(s.GetFloat("half"), static_cast<float>(n) * 0.5f);
  EXPECT_EQ(s.GetInt("slot" + std::to_string(n % 16)), n);
  EXPECT_EQ(s.HasKey("odd"), n % 3 != 0);
  if (n % 3 != 0) {
    EXPECT_EQ(s.GetInt("odd"), n);
  }
}

// A child saves numbered rounds as fast as it can and is killed at random
// moments; each time the store must open intact holding exactly the last
// round whose save completed (or the one being saved, if its commit landed
// just before the kill).
TEST(Prefs, KilledWhileSavingKeepsTheLastCompletedSave) {
  TempFolder dir;
  const std::string db = dir.file("prefs.db");
  void* mem = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* progress = new (mem) Progress();
  std::mt19937 rng(20261225);
  int32_t held = 0;
  const int kRounds = 300;
  int killedWhileWriting = 0;
  for (int round = 0; round < kRounds; ++round) {
    progress->started = held;
    progress->done = held;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PrefsStore s;
      if (!s.Open(db) || !s.movedAside().empty()) _exit(3);
      for (int32_t n = s.GetInt("n", 0) + 1;; ++n) {
        progress->started = n;
        WriteRound(s, n);
        if (!s.Save()) _exit(4);
        progress->done = n;
      }
    }
    // Each round first lets the writer complete one save of its own (so the
    // test means something on a loaded machine too), then kills it at a
    // random moment of the saves that follow.
    for (int waited = 0; progress->done == held && waited < 10000; ++waited) usleep(1000);
    usleep(std::uniform_int_distribution<int>(0, 15000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);

    PrefsStore s;
    ASSERT_TRUE(s.Open(db));
    ASSERT_TRUE(s.movedAside().empty()) << "round " << round << ": the store was damaged";
    const int32_t n = s.GetInt("n", 0);
    const int32_t done = progress->done, started = progress->started;
    ASSERT_TRUE(n == done || n == started) << "round " << round << ": holds " << n << ", last completed " << done
                                           << ", being written " << started;
    ExpectRound(s, n);
    if (started != done) ++killedWhileWriting;
    held = n;
  }
  munmap(mem, sizeof(Progress));
  // Every round completed at least one save before its kill; the test still
  // needs a fair share of kills inside a save.
  EXPECT_GE(held, kRounds) << "the writer saved too rarely for the test to mean much";
  EXPECT_GT(killedWhileWriting, kRounds / 20) << "few kills landed inside a save";
}

}  // namespace
