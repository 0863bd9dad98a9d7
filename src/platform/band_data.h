// band_data.h -- whether a band's pictures and music have arrived: always on the desktop; in the
// browser they come in packages loaded behind the title.
#pragma once

// What the title plays and the menus after it show: the title's music, the tutorial prompt.
const int kMenuData = -1;

// band is the game's band (0 the tutorial .. 5 the ending), or kMenuData.
bool PlatBandDataReady(int band);
// Returns once they have; the page shows its loading picture meanwhile.
void PlatAwaitBandData(int band);
