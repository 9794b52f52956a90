// The `game` executable: the window where a display exists, else headless.
#include "app/src/run_game.h"

int main(int argc, char** argv) { return app::RunGame(argc, argv); }
