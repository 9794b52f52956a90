#pragma once
// The engine's own demo scene components, used by the headless tests' fixture
// scenes (tests/headless/fixtures/demo).
namespace app {

// Does nothing; calling it keeps demo_components.cpp (and so its component
// registrations) in every executable that links the app library.
void LinkDemoComponents();

}  // namespace app
