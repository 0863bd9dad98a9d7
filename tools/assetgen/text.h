// Typography for the text pictures: TrueType glyphs turned into outlined, shaded pixel-art
// lettering.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

enum class Face { SansBold, CondBold, SerifBold, Sans, MonoBold };

bool textInit();  // false when the fonts cannot be opened
void textQuit();

// Plain coverage mask of one line (alpha only, colour white), tight to the ink.
Image textMask(const std::string& s, Face face, int size, bool crisp = false);
int textLineSkip(Face face, int size);

struct TextStyle {
    Face face = Face::SansBold;
    int size = 24;
    Rgba top = rgb(255, 255, 255), bottom = rgb(200, 200, 200);
    Rgba outline = rgb(20, 14, 36);
    int outlineWidth = 2;
    Rgba shadow = rgb(0, 0, 0, 0);
    int shadowOffset = 0;
    bool crisp = false;
};
// One line of lettering with a vertical gradient fill, an outline and an optional drop shadow.
Image styledText(const std::string& s, const TextStyle& st);

// A keyboard key cap or pad button with a label, for the control hints.
Image keyCap(const std::string& label, int size);

// Rich sign text. Markup inside a line: [K] draws a key cap labelled K, {word} draws word in the
// accent colour. Lines are left-aligned; returns the block tight to its content.
Image richText(const std::vector<std::string>& lines, Face face, int size, Rgba ink, Rgba accent,
               int lineGap = 4);
