#include "tables_fixture.h"

namespace tables_test {

namespace {

engine::Settings WithLanguage(const std::string& language) {
  engine::Settings s;
  s.language = language;
  s.languageGiven = true;
  return s;
}

}  // namespace

TableWorld::TableWorld(const std::string& assetsDir, const std::string& language)
    : StartedWorld({.settings = WithLanguage(language),
                    .now = "2026-12-20 10:00:00",  // the device clock then follows game time
                    .assetsDir = assetsDir}) {}

}  // namespace tables_test
