#pragma once
// The language of the game's texts (DataCtrl::currentLanguage). 40 selects
// the Chinese texts of the table rows; the text loader sets it.
#include <string>

namespace game {

enum class SystemLanguage : int {
  English = 10,
  ChineseSimplified = 40,
};

// Whether a system language ("zh-CN", "en-US"...) is Simplified Chinese:
// "zh", "zh-CN*", "zh-Hans*", "zh-SG*" (and the locale form "zh_CN*").
bool IsChineseSimplified(const std::string& lang);

}  // namespace game
