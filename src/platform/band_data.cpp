// band_data.cpp -- the band data wait: nothing to wait for on the desktop, the page's packages in
// the browser.
#include "platform/band_data.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page answers (tools/web/page.js); a page without packages has all its data.
EM_JS(int, webBandDataReady, (int band), {
    return Module.sevenarmsBandReady ? (Module.sevenarmsBandReady(band) ? 1 : 0) : 1;
});
EM_JS(void, webShowBandWait, (int waiting), {
    if (Module.sevenarmsBandWait) Module.sevenarmsBandWait(!!waiting);
});

bool PlatBandDataReady(int band) { return webBandDataReady(band) != 0; }

void PlatAwaitBandData(int band) {
    if (PlatBandDataReady(band)) return;
    webShowBandWait(1);
    while (!PlatBandDataReady(band)) emscripten_sleep(100);
    webShowBandWait(0);
}
#else
bool PlatBandDataReady(int) { return true; }
void PlatAwaitBandData(int) {}
#endif
