// entry.h -- the program entry: starts the platform and runs scenes until one ends the program.
#pragma once

// Returns the process exit status: nonzero when the platform could not start.
int gameEntry();
