/*
 * Keeps one process-wide table of component types, found by name or by C++ type, plus helpers that
 * parse numbers and shorten type names. Add owns each entry and enters it in both maps, which hold
 * plain pointers into the owned entries.
 */
#include "engine/registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry r;
  return r;
}

const ComponentType* ComponentRegistry::Add(ComponentType type) {
  // Adding a known C++ type again returns the first entry and drops the new description.
  if (auto it = byType_.find(type.type); it != byType_.end()) return it->second;
  if (auto it = byName_.find(type.name); it != byName_.end()) {
    log::Error("component type name registered twice: " + type.name);
    return it->second;
  }
  // The unique_ptr keeps an entry's address fixed while the vector grows, so the map pointers stay
  // valid.
  owned_.push_back(std::make_unique<ComponentType>(std::move(type)));
  ComponentType* t = owned_.back().get();
  byName_[t->name] = t;
  byType_[t->type] = t;
  return t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace detail {
int ParseIntArg(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  return static_cast<int>(v);
}
float ParseFloatArg(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

std::string ShortTypeName(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : t.name();
  // Strip namespaces: "game::Loading" -> "Loading"; keep template arguments whole.
  size_t lt = n.find('<');
  // The search starts at the first '<', so "a::B<c::D>" becomes "B<c::D>".
  size_t cut = n.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return cut == std::string::npos ? n : n.substr(cut + 2);
}
}  // namespace detail

}  // namespace engine
