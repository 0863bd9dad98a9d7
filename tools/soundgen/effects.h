// effects.h -- the game's sound effects: one recipe per file, with the level each is mastered to.
#pragma once

#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

struct EffectRecipe {
    const char* file;  // name under sound/
    double peakDb;     // mastered peak; quiet ones are the frequent or constant sounds
    bool seamless;     // restarted back to back by the game: no edge fades
    Audio (*render)();
};

const std::vector<EffectRecipe>& effectRecipes();

}  // namespace snd
