// angles.h -- the circle constants every layer turns angles with, in the precision the game's
// rules were tuned with.
#pragma once

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;
// One degree in radians, as the single-precision value the rules use (widened where doubles are).
constexpr double kDegreesToRadians = 0.017453293005625408;
constexpr float kDegree = (float)kDegreesToRadians;
