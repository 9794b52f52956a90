// The stage tables of the start-up chain (InitAnalysis of the data store).
#include <memory>
#include <string>

#include "engine/log.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"
#include "game/run/LevelFiles.h"

namespace game {

namespace {

enum class Step { Loaded, Missing, Failed };

// One table of the chain: a missing file ends the chain (logged with its path,
// not a failure); a file that does not parse is a load failure. `parse` reads
// the text into a new holder, which replaces the field only when it parsed.
template <class Holder, class Parse>
Step LoadStep(DataCtrl& d, const std::string& path, WorldHeld<Holder>& field, Parse parse) {
  std::string text;
  TableError err;
  if (!CsvReader::LoadText(path, text, err)) {
    engine::log::Warn("stage tables: " + path + " is missing; the later tables of the chain are not read");
    return Step::Missing;
  }
  auto holder = std::make_shared<Holder>();
  if (!parse(text, *holder, err)) {
    d.TableFailed(err);
    return Step::Failed;
  }
  field = std::move(holder);
  return Step::Loaded;
}

template <class Holder, class Row>
Step LoadCsv(DataCtrl& d, const std::string& path, WorldHeld<Holder>& field, std::vector<Row> Holder::*list) {
  return LoadStep(d, path, field, [&](const std::string& text, Holder& h, TableError& err) {
    return CsvReader::ReadRows(path, text, h.*list, err);
  });
}

template <class Holder, class Row>
Step LoadJson(DataCtrl& d, const std::string& path, const char* key, WorldHeld<Holder>& field,
              std::vector<Row> Holder::*list) {
  return LoadStep(d, path, field, [&](const std::string& text, Holder& h, TableError& err) {
    return JsonRecord::ReadList(path, text, key, h.*list, err);
  });
}

}  // namespace

bool DataCtrl::InitAnalysis() {
  using I = InitData;
  const std::string stageList = LevelFiles::StageListPath(StageListVersion);
  Step s = LoadCsv(*this, stageList, I::stageData, &StageData::StageList);
  auto next = [&](auto load) {
    if (s == Step::Loaded) s = load();
  };
  next([&] {
    return LoadJson(*this, "StageJson/SceneCombiniationListJson", "SceneCombiniationList",
                    I::sceneCombiniationData, &SceneCombiniationData::SceneCombiniationList);
  });
  next([&] {
    return LoadJson(*this, "SuperModle/SuperPropList", "SuperPropList", I::suprescdata, &SupreScData::SuperPropList);
  });
  next([&] {
    return LoadJson(*this, "SuperLibJson/SuperLibraryList", "SuperLibraryList", I::superlibdata,
                    &SupreLibData::SuperLibraryList);
  });
  next([&] {
    return LoadJson(*this, "SuperBoxJson/BoxRewardList", "BoxRewardList", I::supreBoxdata,
                    &SupreBoxData::BoxRewardList);
  });
  next([&] { return LoadCsv(*this, "BoxJson/BoxList", I::GoldBoxData, &GoldBoxData::GoldBoxList); });
  next([&] {
    return LoadCsv(*this, "SkillValue/SkillValueJson", I::SkillValueData, &SkillValueData::SkillValueList);
  });
  next([&] {
    return LoadCsv(*this, "BoxJson/hypocrisyBox", I::HypocrisyBoxData, &HypocrisyBoxData::HypocrisyBoxList);
  });
  return s != Step::Failed;
}

}  // namespace game
