// The data store's start-up load on a full save: every key read at start plus
// the per-item families of 60 characters and 60 weapons, twelve merge slots and
// a trial list. Goal: ReadUserLocalData well under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/GameDataManager.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using D = game::DataObject;

// Writes a populated save through Prefs, so that the timed load finds stored values rather than an
// empty store. All the values are fixed, which gives each run of the benchmark the same data.
void FillFullSave() {
  // Holds pointers to the static key strings, so building the list copies no key text.
  const std::string* ints[] = {
      &D::STONESAMOUNT, &D::LIFEAMOUNT, &D::CLEANSCREENAMOUNT, &D::VIBRATE, &D::SOUNDOFF, &D::SFXOFF,
      &D::CURRENTMODE, &D::CURRENTLEVEL, &D::LevelNum_Key, &D::ContinuousPassLV, &D::PassLVrecord,
      &D::SumPassLVrecord, &D::LEVELLOSEPASS, &D::FIRST_LEVELLOSEPASS, &D::PLayerDiedCount,
      &D::CurrentLVPLayerDiedCount, &D::LEVELFAILEDTIMES, &D::PLAYTIMES, &D::CONTINUOUSFAILEDTIMES,
      &D::REVIVETIMES, &D::SaveFaceNum, &D::HypocrisyBoxNum, &D::BossTypeNum, &D::StatisticsBossLvDie,
      &D::IsBossLvPLayDie, &D::TanksBossdefeatCount, &D::PigBossdefeatCount, &D::MonkeyBossdefeatCount,
      &D::TuZiBossdefeatCount, &D::TuZiSuperdefeatCount, &D::PLaneBossdefeatCount, &D::YuJingdefeatCount,
      &D::BESTDISTANCE, &D::BESTDISTANCESUPER, &D::LVSMALLBATTERY, &D::LVBIGBATTERY, &D::ENDLESSADDEDTIMES,
      &D::SUPERADDEDTIMES, &D::BoxDropHeiYe, &D::BoxDropChaoJi, &D::BoxDropShiYong, &D::CONTINUOUSLOGINDAYS,
      &D::LOGINDAYS, &D::DAILYREWARD, &D::SIGNWEEKUNLOCK, &D::DAYSHOOTOBS, &D::DAYTHROUGHLEVEL, &D::DAYLOOKAD,
      &D::DAYCOSTSTONE, &D::DAYSPECIALMODEPLAYTIME, &D::DAYRELIVE, &D::DAYONEGET, &D::DAYTWOGET,
      &D::DAYTHREEGET, &D::DAYFOURGET, &D::DAYFIVEGET, &D::DAYSIXGET, &D::SELECTEDCHARACTERID,
      &D::SELECTEDAMMOSECONDID, &D::CHARACTERDISCOUNTBUYTIMES, &D::TRIALCHARID, &D::DialNums,
      &D::GetCharDialNum, &D::DialCharWeightIndex, &D::MainViewOpenDialRotateAmount, &D::USERGUIDESTEP,
      &D::USERGUIDEDONE, &D::LEVELGUIDECOUNT, &D::ENDLESSGUIDE, &D::PassSkillGuide, &D::FirstGameGift,
      &D::MERGEMAXLEVEL, &D::MERGEBUFFINCOMELEVEL, &D::MERGEBUFFDISCOUNTLEVEL, &D::MERGEBUFFSPEEDLEVEL,
      &D::STAGELISTVERSION, &D::ENDLESSLISTVERSION, &D::ISGETABCONFIG, &D::ADMINISTRATORSWITCH,
      &D::BROKENBALLS, &D::BROKENBOOMS, &D::VIDEOADSAMOUNT, &D::DOUBLEADSAMOUNT, &D::NOADS, &D::RESTORED,
      &D::LVSTONE, &D::ENDLESSOPEND, &D::SUPEROPEND, &D::JEWELAMOUNT, &D::ISShOWSTOREREVIEW, &D::BoxDropJinBi,
      &D::BoxDropZuanShi, &D::BoxDropZhuanPan, &D::LevelLoseNum, &D::LEVELGUIDE, &D::CURRENTLEVELMODE,
      &D::ENDLESSPLAYTIMES, &D::SUPERPLAYTIMES, &D::FirstDayAutoShowSignInTenLevel, &D::DARKMODETICKETCOUNT,
      &D::SUPERMODETICKETCOUNT, &D::LASTGETTICKETYEAR, &D::LASTGETTICKETDAY,
  };
  // Counting up from 1 gives each listed key a different, non-zero value.
  int n = 1;
  for (const std::string* k : ints) Prefs::SetInt(*k, n++);
  const std::string* dates[] = {&D::REGISTERDATE, &D::LOGINTIME, &D::LASTSIGNINTIME, &D::LASTLOGINTIME,
                                &D::CHARACTERTIPSDATETIME, &D::LOCALLASTLOGINTIME};
  for (const std::string* k : dates) Prefs::SetString(*k, "2026-05-01 12:00:00");
  Prefs::SetString(D::LASTOPENMAINVIEWDIALTIME, "2026-05-01 12:00:00");
  // Four numbered variants, suffixes 1 to 4, come on top of the plain key written above, so this
  // family has five entries.
  for (int i = 1; i <= 4; ++i) Prefs::SetString(D::LASTOPENMAINVIEWDIALTIME + std::to_string(i), "2026-05-01 12:00:00");
  // Thirty digits are far beyond the 19 that int64_t can hold, so the amount is stored as text and
  // the load has to deal with a number of that length.
  Prefs::SetString(D::COINSAMOUNT, "123456789012345678901234567890");

  const std::string* perCharacter[] = {&D::CHARACTERSTATENEW, &D::CHARSELECTDONE, &D::CHARACTERVIDEOADS,
                                       &D::CHARSPECIFICVIDEOADSAMOUNT, &D::CHARACTERLVUP, &D::USESKIN};
  const std::string* perWeapon[] = {&D::AMMOSTATE, &D::AMMOSELECTDONE, &D::MERGEBUYTIMES};
  // Six character families and three weapon families for 60 ids make 540 writes, by far the
  // largest part of the save. A family added to either array adds 60 more.
  for (int id = 1; id <= 60; ++id) {
    for (const std::string* f : perCharacter) Prefs::SetInt(DataCtrl::ItemKey(*f, id), 1);
    for (const std::string* f : perWeapon) Prefs::SetInt(DataCtrl::ItemKey(*f, id), 1);
  }
  // Unlike the ids above, slots count from 0, and each of the twelve stores its own index.
  for (int i = 0; i < 12; ++i) Prefs::SetInt(DataCtrl::ItemKey(D::MERGEPOSOBJ, i), i);
  for (int i = 0; i < 9; ++i) Prefs::SetInt(DataCtrl::ItemKey(D::ACHIEVEMENT, i), 2);
  game::GameDataManager::SetIntList(D::CHARACTERTRIALLIST, {3, 7, 9, 12, 15, 21, 30, 44});
}

// Sets up the world and the save once, before the loop, so neither counts towards the measured
// time. The same DataCtrl object is read into on each pass, so passes after the first load over
// fields that are already filled.
void BM_ReadUserLocalData(benchmark::State& state) {
  engine::WorldOptions o;
  // Must be set before the World is built from these options.
  o.logToStderr = false;
  engine::World w(o);
  FillFullSave();
  DataCtrl& dc = DataCtrl::Instance();
  for (auto _ : state) {
    dc.ReadUserLocalData();
    // Makes the compiler treat the loaded value as used, so the work behind it cannot be dropped
    // as dead code.
    benchmark::DoNotOptimize(dc.CoinsAmount);
  }
  // Reports the size of the store beside the time, since a timing means little without the number
  // of keys behind it.
  state.counters["keys"] = static_cast<double>(Prefs::Store().size());
}
// In this unit the 2 ms goal reads as 2000.
BENCHMARK(BM_ReadUserLocalData)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, so it has to stand outside the anonymous namespace. The benchmark registers
// itself during static initialisation, before main runs.
BENCHMARK_MAIN();
