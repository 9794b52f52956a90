#pragma once
// A plain object of the start-up's splash hand-over on other platforms; its
// only operation has no effect here.
namespace game {

class SplashManager {
 public:
  // Created on first use in the running world.
  static SplashManager& Instance();
  void HideAndroidSplash() {}
};

}  // namespace game
