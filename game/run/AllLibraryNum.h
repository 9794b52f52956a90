#pragma once
// The length list of the segment templates, on the object the run blackboard
// holds as AllGameobject: entry k - 1 of `num` is the streaming length
// (PrefabLib::SelfLenth) of segment k. The content generator fills it when it
// writes the scene, as the authoring step CreateBoardCell does; the builders
// read it to add up a level's length.
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace game {

class AllLibraryNum : public engine::Behaviour {
 public:
  std::vector<std::string> AllObj;  // the segment templates in library-id order
  std::vector<float> num;           // their lengths, in the same order

  template <class V> void Fields(V& v) {
    v("AllObj", AllObj);
    v("num", num);
  }

  // Authoring: measures every template of AllObj and appends its length to
  // `num` (0 for a template that is missing or has no descriptor). The game
  // never calls it.
  void CreateBoardCell();
};

}  // namespace game
