/*
 * Reads typed preferences in two steps: the kind stored under the key is compared with the wanted
 * one, and only a match or a missing key goes on to the Prefs getter, which is handed the default.
 * BigInteger adds a third step, a syntax check of the text.
 */
#include "game/core/store/StoredValue.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/store/DecimalText.h"

namespace game {

namespace {

using Kind = engine::PrefsStore::Kind;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Int: return "an integer";
    case Kind::Float: return "a float";
    case Kind::Text: return "a text";
    case Kind::None: break;
  }
  return "nothing";
}

// True when the key is missing or holds `want`; otherwise logs what is ignored.
bool Usable(std::string_view key, Kind want, const std::string& def) {
  Kind has = engine::Prefs::Store().KindOf(key);
  if (has == Kind::None || has == want) return true;
  engine::log::Warn("save: \"" + std::string(key) + "\" holds " + KindName(has) + " where " + KindName(want) +
                    " belongs; ignored, " + def + " is used");
  return false;
}

}  // namespace

int32_t StoredValue::Int(std::string_view key, int32_t def) {
  if (!Usable(key, Kind::Int, std::to_string(def))) return def;
  return engine::Prefs::GetInt(key, def);
}

float StoredValue::Float(std::string_view key, float def) {
  // Kinds are not converted: an integer stored where a float belongs is ignored too.
  if (!Usable(key, Kind::Float, std::to_string(def))) return def;
  return engine::Prefs::GetFloat(key, def);
}

std::string StoredValue::Text(std::string_view key, std::string_view def) {
  if (!Usable(key, Kind::Text, "\"" + std::string(def) + "\"")) return std::string(def);
  return engine::Prefs::GetString(key, def);
}

mpz_class StoredValue::BigInteger(std::string_view key, std::string_view def) {
  mpz_class value;
  // Parsed first, so the early return below already has the default in value. The bad-text path
  // returns value as well, and so relies on ToBigInteger leaving its output alone when it fails.
  DecimalText::ToBigInteger(def, value, DecimalText::Stored());
  if (!Usable(key, Kind::Text, std::string(def))) return value;
  std::string text = engine::Prefs::GetString(key, def);
  std::string why;
  if (!DecimalText::ToBigInteger(text, value, DecimalText::Stored(), &why)) {
    engine::log::Warn("save: \"" + std::string(key) + "\" holds " + DecimalText::Excerpt(text) +
                      ", not a decimal integer (" + why + "); ignored, " + std::string(def) +
                      " is used and the stored text is kept");
  }
  return value;
}

}  // namespace game
