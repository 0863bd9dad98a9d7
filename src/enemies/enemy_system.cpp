// enemy_system.cpp -- the enemy sheets and the per-enemy state, reset for each band.
#include "enemies/enemy_system.h"

void resetEnemies(Actor (&enemies)[kEnemySlots], Actor (&enemyShots)[kShotSlots]) {
    for (Actor& a : enemies) resetActor(a);
    for (Actor& a : enemyShots) resetActor(a);
}
