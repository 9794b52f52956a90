#pragma once
// The language of the game's texts (DataCtrl::currentLanguage). 40 selects
// the Chinese texts of the table rows; the text loader sets it.
#include <string>

namespace game {

enum class SystemLanguage : int {
  English = 10,
  ChineseSimplified = 40,
};

// Whether a system language ("zh-CN", "en-US"...) is Simplified Chinese
// (defined with the table loading, game/core/tables/DataCtrl_tables.cpp).
bool IsChineseSimplified(const std::string& lang);

}  // namespace game
