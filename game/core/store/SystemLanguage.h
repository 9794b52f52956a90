#pragma once
// The language of the game's texts (DataCtrl::currentLanguage). 40 selects
// the Chinese texts of the table rows; the text loader sets it.

namespace game {

enum class SystemLanguage : int {
  English = 10,
  ChineseSimplified = 40,
};

}  // namespace game
