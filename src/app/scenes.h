// scenes.h -- the scene functions; each runs one screen with its own frame loop.
#pragma once

bool TitleScene();
bool GameScene();
