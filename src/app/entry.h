// entry.h -- the program entry: starts the platform and runs scenes until one ends the program.
#pragma once

#include "app/globals.h"
#include "app/scenes.h"

// Returns the process exit status: nonzero when the platform could not start. Tools may start
// the chain at another scene; the game starts at the title.
int gameEntry(SceneFunction firstScene = TitleScene);
