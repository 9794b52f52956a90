#pragma once
// A segment of a hand-made or prepared level file, in road order. The file's
// columns run colour, library id, level id, area, distance (ReadLevelFile);
// `Fields` lists the declaration order.

namespace game {

struct LevelModle {
  int level_id = 0;
  int area_id = 0;
  int library_id = 0;
  int distance = 0;
  int color = 0;

  // The fields in declaration order.
  template <class V> void Fields(V& v) {
    v("level_id", level_id); v("area_id", area_id); v("library_id", library_id);
    v("distance", distance); v("color", color);
  }
};

}  // namespace game
