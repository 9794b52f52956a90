#pragma once
// The `game` executable as a function, so that tests and benchmarks can run
// it in-process: parses the command line, starts the world and the platform,
// then runs the window or the headless loop. Returns the exit status
// (HEADLESS.md: 0 normal end, 1 an error stopped the game, 2 a bad flag or
// unreadable settings/script/replay file, 3 a script step failed).
namespace app {

int RunGame(int argc, char** argv);

}  // namespace app
