#pragma once
// Typed values stored under a caller's key, each setter flushing the store
// once after writing all of its keys; getters never write.
//
//   key + "Bool"                      "True" / "False"
//   key                               a text, a float or an int
//   key + "IntList", + "IntList" + i  the count n, then item i for i < n
//   key + "IntArray" (+ i), "FloatArray" (+ i), "StringArray" (+ i)   the same for arrays
//   key + "Vector2X", "Vector2Y"; "Vector3X".."Z"; "QuaternionX".."W"   components
//
// The count governs: keys of higher items left by an earlier, longer list stay
// in the store and are never read. An array read with a count of 0 or no count
// is one element holding the element's default; a list then is empty. A count
// that is negative or larger than any list the game keeps is logged and read
// as no count.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace game {

class GameDataManager {
 public:
  GameDataManager() = default;

  // Counts above this are damage, not data.
  static constexpr int kMaxCount = 100000;

  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key);
  static void SetIntList(std::string_view key, const std::vector<int>& value);
  static std::vector<int> GetIntList(std::string_view key);
  static void SetIntArray(std::string_view key, const std::vector<int>& value);
  static std::vector<int> GetIntArray(std::string_view key);
  static void SetFloatArray(std::string_view key, const std::vector<float>& value);
  static std::vector<float> GetFloatArray(std::string_view key);
  static void SetStringArray(std::string_view key, const std::vector<std::string>& value);
  static std::vector<std::string> GetStringArray(std::string_view key);
  static void SetVector2(std::string_view key, engine::Vector2 value);
  static engine::Vector2 GetVector2(std::string_view key);
  static void SetVector3(std::string_view key, engine::Vector3 value);
  static engine::Vector3 GetVector3(std::string_view key);
  static void SetQuaternion(std::string_view key, engine::Quaternion value);
  static engine::Quaternion GetQuaternion(std::string_view key);
};

}  // namespace game
