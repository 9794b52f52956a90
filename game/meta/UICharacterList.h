#pragma once
// The character shop: a full-screen panel of the menu with every character
// row in four tabs by how the character is unlocked (stones, achievements,
// the prize wheel, sign-in), the shown character's name, skill line,
// description and four stat bars, and the purchases: the stone upgrade, the
// video upgrade, the random stone buy and the per-item video unlock.
//
// Tapping an owned character (or one on trial) puts it into use; tapping a
// locked one previews it: the menu model in the not-unlocked material, its
// unlock condition and music, the selection unchanged. Closing after a
// preview puts the selected character back and returns the music.
//
// The list is built once per scene load from the item template, three items a
// frame, one item "Character<secondId>" per row; later openings re-apply the
// items' states. A build cut short by a close goes on at the next opening
// from the item it reached. Only the items near a list's window are active
// (a long list costs a frame nothing past them). Item children by index: 0
// selection marker, 1 lock cover, 2 portrait, 3 video-unlock button (child 0
// its count), 4 new dot, 5 and 6 decoration, 7 trial tag, 8 level badge
// (child 0 its text).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/merge/MergeOffer.h"

namespace game {

struct CharacterList;

class UICharacterList : public engine::Behaviour {
 public:
  static engine::Instance<UICharacterList> Instance;

  engine::Ref<engine::GameObject> particleUpgrade;  // its first child carries the upgrade effect
  engine::Ref<engine::Button> btnGuideStep;         // the new-user guide's button over the second item
  engine::Ref<engine::Text> backLocal, stoneLocal, achiLocal, wheelLocal, signLocal;
  engine::Ref<engine::GameObject> conditionObj;
  engine::Ref<engine::Text> conditionText;
  std::string item;  // template of a list item
  engine::Ref<engine::GameObject> scrollViewStone, scrollViewAchi, scrollViewWheel, scrollViewDaily;
  engine::Ref<engine::GameObject> btnStoneSelected, btnAchiSelected, btnWheelSelected, btnDailySelected;
  engine::Ref<engine::Button> btnUpgrade, btnUpgradeAD;  // child 1 -> child 0: the price / caption
  engine::Ref<engine::Text> randomText, randomCost;
  engine::Ref<engine::GameObject> btnRandom, btnClose;
  engine::Ref<engine::Text> CName, CQua, CDes;
  engine::Ref<engine::Text> throwFoce, fadeTime, generation, speed;
  engine::Ref<engine::Text> throwFoceNum, skillNum, generationNum, speedNum;
  engine::Ref<engine::Image> throwFoceImageMax, throwFoceImageNext, throwFoceImage;
  engine::Ref<engine::Image> skillImageMax, skillImageNext, skillImage;
  engine::Ref<engine::Image> generationImageMax, generationImageNext, generationImage;
  engine::Ref<engine::Image> speedNumImageMax, speedNumImageNext, speedNumImage;
  engine::Ref<engine::Text> skillNameText;  // only the skill line's colour

  int currType = -1;       // the tab shown
  int currCharacter = -1;  // the row shown
  bool isRewarded = false;
  engine::Ref<engine::Transform> scrollStoneParent, scrollAchiParent, scrollWheelParent, scrollDailyParent;
  engine::Ref<engine::GameObject> selectedItem;
  std::vector<engine::Ref<engine::GameObject>> allItems;  // in row order; complete once the list is built
  bool resumePreBGM = false;

  template <class V> void Fields(V& v) {
    v("particleUpgrade", particleUpgrade); v("btnGuideStep", btnGuideStep);
    v("backLocal", backLocal); v("stoneLocal", stoneLocal); v("achiLocal", achiLocal);
    v("wheelLocal", wheelLocal); v("signLocal", signLocal);
    v("conditionObj", conditionObj); v("conditionText", conditionText); v("item", item);
    v("scrollViewStone", scrollViewStone); v("scrollViewAchi", scrollViewAchi);
    v("scrollViewWheel", scrollViewWheel); v("scrollViewDaily", scrollViewDaily);
    v("btnStoneSelected", btnStoneSelected); v("btnAchiSelected", btnAchiSelected);
    v("btnWheelSelected", btnWheelSelected); v("btnDailySelected", btnDailySelected);
    v("btnUpgrade", btnUpgrade); v("btnUpgradeAD", btnUpgradeAD);
    v("randomText", randomText); v("randomCost", randomCost); v("btnRandom", btnRandom); v("btnClose", btnClose);
    v("CName", CName); v("CQua", CQua); v("CDes", CDes);
    v("throwFoce", throwFoce); v("fadeTime", fadeTime); v("generation", generation); v("speed", speed);
    v("throwFoceNum", throwFoceNum); v("skillNum", skillNum); v("generationNum", generationNum);
    v("speedNum", speedNum);
    v("throwFoceImageMax", throwFoceImageMax); v("throwFoceImageNext", throwFoceImageNext);
    v("throwFoceImage", throwFoceImage);
    v("skillImageMax", skillImageMax); v("skillImageNext", skillImageNext); v("skillImage", skillImage);
    v("generationImageMax", generationImageMax); v("generationImageNext", generationImageNext);
    v("generationImage", generationImage);
    v("speedNumImageMax", speedNumImageMax); v("speedNumImageNext", speedNumImageNext);
    v("speedNumImage", speedNumImage);
    v("skillNameText", skillNameText);
  }
  template <class V> static void Methods(V& v) {
    v("OnBtnList", &UICharacterList::OnBtnList);
    v("OnBtnType", &UICharacterList::OnBtnType);
    v("OnBtnClose", &UICharacterList::OnBtnClose);
    v("OnBtnUpgrade", &UICharacterList::OnBtnUpgrade);
    v("OnBtnUpgradeAD", &UICharacterList::OnBtnUpgradeAD);
    v("OnBtnRandom", &UICharacterList::OnBtnRandom);
  }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // --- game/meta/UICharacterList.cpp: the screen, its list and the selection ---
  void OnBtnList();
  void OnBtnType(int id);
  // `item` may be null (a call without a list item).
  void OnBtnCharacter(engine::GameObject* item, int id);
  void OnBtnClose();
  void RefreshList();
  void UpdateDesc(int id, bool isUnlock);
  void ShowCondition(bool isShow, const std::string& text);
  void ShowRandom(bool isShow);
  std::string GetName(int id);
  std::string GetRank(int id);
  std::string GetDesc(int id);
  void AddChangeSkinEvent(int skinID);
  void CloseResetBGM();
  void HideWeapon() {}
  void ShowWeapon() {}
  // The list item of row `id`, null while the list has not reached it.
  engine::GameObject* ItemAt(int id) const;
  // Every row has its item.
  bool ListBuilt() const;
  // The screen is open (an offer made from it may still pay).
  bool IsOpen() const;
  // --- end game/meta/UICharacterList.cpp ---

  // --- game/meta/UICharacterList_purchases.cpp: upgrades, the random buy and video unlocks ---
  // Both upgrade buttons show while the character shown is owned, not on
  // trial and below its maximum level; the stone button reads "X" + price.
  void ShowUpgradeBtn();
  // lvup_price + 10 x level + 10 stones for the character shown.
  int UpgradePrice();
  void OnBtnUpgrade();
  void OnBtnUpgradeAD();
  void OnBtnRandom();
  void OnBtnVideoAds(engine::GameObject* item, int id);
  void ManualVideoAds(engine::GameObject* item, int id);
  // --- end game/meta/UICharacterList_purchases.cpp ---

 private:
  engine::Routine LoadList();
  // Item `item` shows the state of row `j` (lock, portrait, video count, dots, tags).
  void ApplyItemState(engine::GameObject* item, int j);
  engine::GameObject* MakeItem(int j);
  engine::Transform* ParentOfTab(int unlockedType);
  void LayOutLists();
  // The shown list's items near its window active, the rest off.
  void ShowListInView();
  // The model of row `r` in the not-unlocked material, or back in its own.
  void SetModelMaterials(const CharacterList& r, bool locked);
  bool GuideOnSecondItem() const;
  void PlayUpgradeEffect();
  void Upgrade(bool isAD);

  MergeOffer videoOffer_;  // the pending video's showing; a close of the screen gives it up
  float shownScroll_ = 0;  // where the shown list stood when its rows were last switched
};

}  // namespace game
