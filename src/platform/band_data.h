// band_data.h -- whether a band's pictures and music have arrived: always on the desktop; in the
// browser they come in packages loaded behind the title.
#pragma once

bool PlatBandDataReady(int band);
// Returns once they have; the page shows its loading picture meanwhile.
void PlatAwaitBandData(int band);
