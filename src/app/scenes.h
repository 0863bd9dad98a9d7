// scenes.h -- the scene functions; each runs one screen with its own frame loop and returns true
// when it has chosen the next scene.
#pragma once

bool TitleScene();
bool TutorialPromptScene();
bool GameScene();
bool GameOverScene();
