// PNG output with libpng: fixed settings and no time chunk, so the same picture gives the same
// bytes.
#pragma once

#include <string>

#include "canvas.h"

bool writePng(const std::string& path, const Image& img);
