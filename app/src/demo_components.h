#pragma once
// The engine's own demo scene components (assets/scenes/Demo.json), used until
// the game's scenes fill the build order, and by the headless tests' fixtures.
namespace app {

// Does nothing; calling it keeps demo_components.cpp (and so its component
// registrations) in every executable that links the app library.
void LinkDemoComponents();

}  // namespace app
