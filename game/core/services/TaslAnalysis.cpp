/*
 * Parses the achievement list into a fresh TaskData and publishes it only after the whole list was
 * read.
 */
#include "game/core/services/TaslAnalysis.h"

#include <memory>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "game/core/tables/CsvReader.h"
#include "game/run/InitData.h"

namespace game {

ENGINE_REGISTER(TaslAnalysis)

void TaslAnalysis::Start() {
  const char* path = "TaskDataJson/AchievementJson";
  auto text = engine::Resources::LoadText(path);
  if (!text) return;
  auto data = std::make_shared<TaskData>();
  TableError err;
  if (!JsonRecord::ReadList(path, *text, "AchievementList", data->AchievementList, err)) {
    engine::log::Error("legacy tasks: " + err.Text());
    return;
  }
  // Assigned last, so a missing resource or a failed parse leaves taskData as it was.
  InitData::taskData = std::move(data);
}

}  // namespace game
