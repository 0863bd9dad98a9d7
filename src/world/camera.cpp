// camera.cpp -- the camera holds still while the player is 320 to 416 pixels from the left edge.
#include "world/camera.h"

#include "app/globals.h"

void followCamera(const Actor& player, int32_t speedBonus, int32_t& backgroundOffset,
                  int32_t& signOffset) {
    const float x = player.x;
    const int32_t step = speedBonus + 3;
    if (cameraX <= 4160.0f && x >= cameraX + 416.0f) {
        cameraX += (float)step;
        backgroundOffset -= speedBonus + 1;
        signOffset -= step;
    }
    if (cameraX >= 0.0f && x <= cameraX + 320.0f) {
        cameraX -= (float)step;
        backgroundOffset += speedBonus + 1;
        signOffset += step;
    }
}
