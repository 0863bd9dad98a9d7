// band_data.cpp -- the band data wait: nothing to wait for on the desktop, the page's packages in
// the browser.
#include "platform/band_data.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page answers (tools/web/page.js); a page without packages has all its data.
EM_JS(int, webBandDataReady, (int band),
      { return Module.sevenarmsBandReady ? (Module.sevenarmsBandReady(band) ? 1 : 0) : 1; });
EM_JS(void, webShowBandWait, (int waiting, int band), {
    if (Module.sevenarmsBandWait) Module.sevenarmsBandWait(!!waiting, band);
});

bool PlatBandDataReady(int band) { return webBandDataReady(band) != 0; }

void PlatAwaitBandData(int band) {
    if (PlatBandDataReady(band)) return;
    webShowBandWait(1, band);
    while (!PlatBandDataReady(band)) emscripten_sleep(100);
    webShowBandWait(0, band);
}
#else
bool PlatBandDataReady(int) { return true; }
void PlatAwaitBandData(int) {}
#endif
