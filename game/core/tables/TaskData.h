#pragma once
// The legacy task table: {"AchievementList": [TaskModle...]}; a new one
// starts with an empty list.
#include <vector>

#include "game/core/tables/TaskModle.h"

namespace game {

struct TaskData {
  std::vector<TaskModle> AchievementList;
};

}  // namespace game
