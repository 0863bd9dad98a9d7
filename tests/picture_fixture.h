// picture_fixture.h -- manifest pictures at their manifest sizes on the headless backend, for
// tests that set up parts of the game without reading picture files.
#pragma once

#include <initializer_list>

#include "core/picture_manifest.h"
#include "platform/headless.h"

inline void definePictures(std::initializer_list<PictureId> ids) {
    for (PictureId id : ids) {
        const PictureInfo& p = pictureInfo(id);
        headlessDefineImage(p.file, p.width, p.height);
    }
}
