// screen.h -- the size of the picture the game draws, in pixels.
#pragma once

const int kScreenWidth = 800;
const int kScreenHeight = 600;
