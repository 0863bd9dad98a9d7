// camera.cpp -- the camera holds still while the player is 320 to 416 pixels from the left edge.
#include "world/camera.h"

#include "core/globals.h"

namespace {

// The dead zone, in screen pixels from the left edge, and the camera's own travel.
const float kDeadZoneLeft = 320.0f;
const float kDeadZoneRight = 416.0f;
const float kCameraLeftLimit = 0.0f;
const float kCameraRightLimit = 4160.0f;

}  // namespace

void followCamera(const Actor& player, int32_t speedBonus, int32_t& backgroundOffset,
                  int32_t& signOffset) {
    const float x = player.x;
    const int32_t step = speedBonus + 3;
    if (cameraX <= kCameraRightLimit && x >= cameraX + kDeadZoneRight) {
        cameraX += (float)step;
        backgroundOffset -= speedBonus + 1;
        signOffset -= step;
    }
    if (cameraX >= kCameraLeftLimit && x <= cameraX + kDeadZoneLeft) {
        cameraX -= (float)step;
        backgroundOffset += speedBonus + 1;
        signOffset += step;
    }
}
