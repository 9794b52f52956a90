#pragma once
// The older table of preference keys, used by the legacy money display, its
// online earnings, the legacy task board, the dark mode's saving of legacy
// coins and UserDataManager. Each key text is its field's own name. Every
// value is an integer read with default 0 and written with a plain set: it
// reaches the disk with the next flush of any value, or when the application
// pauses or quits.
#include <string>

namespace game {

class AllKeyCtrl {
 public:
  AllKeyCtrl() = default;

  // The legacy money display, its online earnings and UserDataManager.
  static inline const std::string User_Level_Key = "User_Level_Key";
  static inline const std::string User_IsFirest_Key = "User_IsFirest_Key";
  static inline const std::string User_MoneyNum_Key = "User_MoneyNum_Key";
  static inline const std::string User_BatteryMoneyNum_Key = "User_BatteryMoneyNum_Key";
  static inline const std::string User_BtnEarnNum_Key = "User_BtnEarnNum_Key";

  // Progress counters read by the legacy task board (nothing writes them).
  static inline const std::string Finish_LevelNum_Key = "Finish_LevelNum_Key";
  static inline const std::string NoFinish_LevelNum_Key = "NoFinish_LevelNum_Key";
  static inline const std::string Break_HP_BarrierNum_Key = "Break_HP_BarrierNum_Key";
  static inline const std::string Break_BarrierNum_Key = "Break_BarrierNum_Key";
  static inline const std::string Break_BoomNum_Key = "Break_BoomNum_Key";
  static inline const std::string Unlock_GunNum_Key = "Unlock_GunNum_Key";
  static inline const std::string Unlock_ActionNum_Key = "Unlock_ActionNum_Key";
  static inline const std::string All_LoginNum_Key = "All_LoginNum_Key";
  static inline const std::string Unlock_ManNum_Key = "Unlock_ManNum_Key";

  // Current tier of each of the nine legacy tasks.
  static inline const std::string Finish_Level_ClassNow_Key = "Finish_Level_ClassNow_Key";
  static inline const std::string NoFinish_Level_ClassNow_Key = "NoFinish_Level_ClassNow_Key";
  static inline const std::string Break_HP_Barrier_ClassNow_Key = "Break_HP_Barrier_ClassNow_Key";
  static inline const std::string Break_Barrier_ClassNow_Key = "Break_Barrier_ClassNow_Key";
  static inline const std::string Break_Boom_ClassNow_Key = "Break_Boom_ClassNow_Key";
  static inline const std::string Unlock_Gun_ClassNow_Key = "Unlock_Gun_ClassNow_Key";
  static inline const std::string Unlock_Man_ClassNow_Key = "Unlock_Man_ClassNow_Key";
  static inline const std::string Unlock_Action_ClassNow_Key = "Unlock_Action_ClassNow_Key";
  static inline const std::string All_Login_ClassNow_Key = "All_Login_ClassNow_Key";

  // State of each of the nine legacy tasks.
  static inline const std::string TaskType_0_Key = "TaskType_0_Key";
  static inline const std::string TaskType_1_Key = "TaskType_1_Key";
  static inline const std::string TaskType_2_Key = "TaskType_2_Key";
  static inline const std::string TaskType_3_Key = "TaskType_3_Key";
  static inline const std::string TaskType_4_Key = "TaskType_4_Key";
  static inline const std::string TaskType_5_Key = "TaskType_5_Key";
  static inline const std::string TaskType_6_Key = "TaskType_6_Key";
  static inline const std::string TaskType_7_Key = "TaskType_7_Key";
  static inline const std::string TaskType_8_Key = "TaskType_8_Key";

  // Unused.
  static inline const std::string ManValue_Key = "ManValue_Key";
  static inline const std::string GunValue_Key = "GunValue_Key";
  static inline const std::string Animator_Key = "Animator_Key";
  static inline const std::string ManUnlock_Key = "ManUnlock_Key";
  static inline const std::string AnimatorUnlock_Key = "AnimatorUnlock_Key";
  static inline const std::string GunUnlock_Key = "GunUnlock_Key";
  static inline const std::string IsFirstChose = "IsFirstChose";
  static inline const std::string ShowManGet_Key = "ShowManGet_Key";
  static inline const std::string ShowAnimatorGet_Key = "ShowAnimatorGet_Key";
  static inline const std::string ShowGunGet_Key = "ShowGunGet_Key";
  static inline const std::string ManAdc_Key_1 = "ManAdc_Key_1";
  static inline const std::string ManAdc_Key_2 = "ManAdc_Key_2";
  static inline const std::string ManAdc_Key_3 = "ManAdc_Key_3";
  static inline const std::string ManAdc_Key_4 = "ManAdc_Key_4";
  static inline const std::string ManAdc_Key_5 = "ManAdc_Key_5";
  static inline const std::string ManAdc_Key_6 = "ManAdc_Key_6";
  static inline const std::string AnimatorAdc_Key_1 = "AnimatorAdc_Key_1";
  static inline const std::string AnimatorAdc_Key_2 = "AnimatorAdc_Key_2";
  static inline const std::string AnimatorAdc_Key_3 = "AnimatorAdc_Key_3";
  static inline const std::string GunAdc_Key_1 = "GunAdc_Key_1";
};

}  // namespace game
