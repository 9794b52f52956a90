#pragma once
// The daily panel of the menu: three tabs, the sign-in (1), the daily tasks
// (2) and the achievements (3), each a page under `content` (children 0, 1,
// 2) and a tab component on the panel's own object. The menu's buttons open
// the panel on a tab; the tab buttons switch pages; closing hands the menu
// back (currUIType MENU) and shows the merge board's stage effect again.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class UIDaily;
class UIDailyTask;
class UIAchievement;

class UIDailyAchTaskControl : public engine::Behaviour {
 public:
  static engine::Instance<UIDailyAchTaskControl> Instance;

  engine::Ref<engine::Transform> content;  // the three pages
  // The tab buttons: child 0 their highlight, child 1 their caption.
  engine::Ref<engine::GameObject> signButton, dailyTaskButton, achButton;
  engine::Ref<engine::Text> titleLocal;
  // The tab components, found on the panel's object when it is created.
  engine::Ref<game::UIDaily> UIDaily;
  engine::Ref<game::UIDailyTask> UIDailyTask;
  engine::Ref<game::UIAchievement> UIAchievement;

  template <class V> void Fields(V& v) {
    v("content", content);
    v("signButton", signButton); v("dailyTaskButton", dailyTaskButton); v("achButton", achButton);
    v("titleLocal", titleLocal);
  }
  template <class V> static void Methods(V& v) {
    v("onBtnDAT", &UIDailyAchTaskControl::onBtnDAT);
    v("BtnClick", &UIDailyAchTaskControl::BtnClick);
    v("BtnClose", &UIDailyAchTaskControl::BtnClose);
  }

  // The instance, the tab components and the tab captions.
  void Awake() override;

  // Opens the panel on tab 1, 2 or 3.
  void onBtnDAT(int tab);
  // Shows one tab's page, title and highlight; another number hides every page.
  void BtnClick(int tab);
  void BtnClose();
};

}  // namespace game
