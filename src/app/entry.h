// entry.h -- the program entry: starts the platform and runs scenes until one ends the program.
#pragma once

#include "app/globals.h"
#include "app/scenes.h"

// Returns the process exit status: nonzero when the platform could not start. Tools may start
// the chain at another scene; the game starts at the title.
int gameEntry(SceneFunction firstScene = TitleScene);

// Where a movie starts: band < 0 is the title, else the game scene in that band as a continue
// enters it; weapon >= 0 is the kind in hand and level >= 0 its proficiency level. Sets the
// singletons accordingly and returns the first scene.
SceneFunction movieStartScene(int band, int weapon, int level);
