#pragma once
// CUICtrlClock: the cool-down overlay of a quick-bar cell. Its Build also makes the flash pictures of the buttons.

#include "win32/types.h"

class CUICtrlClock
{
public:
    // Builds the pictures every clock and button shares, once; 1.
    static int Build();
    // Builds count pictures of width x height from a 256 x 256 texture of the UI texture manager, left to right from
    // (x, y), wrapping to the next row (down by height + gapY, back to wrapX) when a picture would pass the edge.
    static void BuildPicArray(DWORD* handles, int count, DWORD texture, int x, int y, int width, int height, int gapX,
                              int gapY, int wrapX);

    static DWORD s_hButtonWhitePic[13];
    static DWORD s_hButtonRedPic[5];
    static int s_bIsBuildClock;
};
