#pragma once
// Game time of the running world.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();            // scaled, this frame
  static float unscaledDeltaTime();
  static float time();                 // scaled seconds since the world started
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float s);
  static float timeScale();
  static void SetTimeScale(float s);   // 0 pauses game time; negative is taken as 0
  static int64_t frameCount();
  static float realtimeSinceStartup(); // unscaled; equals unscaledTime in stepped runs
  static float maximumDeltaTime();
};

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// Process settings the game can set and read.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority p);
  static bool isPaused();
  static bool isFocused();
  // Ends the run at the end of this frame (the app exits normally).
  static void Quit();
};

}  // namespace engine
