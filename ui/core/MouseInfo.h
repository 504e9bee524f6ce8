#pragma once
// SMOUSEINFO: the mouse record every window receives, and its event codes.

#include <cstdint>

#include "win32/types.h"

// Event code = 4 x (button - 1) + kind; button 1 left, 2 the middle group, 3 the right group;
// kind 0 release, 1 press (or held during a move), 2 click, 3 double click; 12 a plain move.
enum ENUM_UI_MOUSE_TYPE : int32_t
{
    UI_MOUSE_LBUTTON_UP = 0,
    UI_MOUSE_LBUTTON_DOWN = 1,
    UI_MOUSE_LBUTTON_CLICK = 2,
    UI_MOUSE_LBUTTON_DBCLICK = 3,
    UI_MOUSE_MBUTTON_UP = 4,
    UI_MOUSE_MBUTTON_DOWN = 5,
    UI_MOUSE_MBUTTON_CLICK = 6,
    UI_MOUSE_MBUTTON_DBCLICK = 7,
    UI_MOUSE_RBUTTON_UP = 8,
    UI_MOUSE_RBUTTON_DOWN = 9,
    UI_MOUSE_RBUTTON_CLICK = 10,
    UI_MOUSE_RBUTTON_DBCLICK = 11,
    UI_MOUSE_MOVE = 12,
    UI_MOUSE_TYPE_COUNT = 13,
};

struct SMOUSEINFO
{
    LONG x = 0;
    LONG y = 0;
    LONG nWheel = 0;      // (wheel delta / 120, truncated) x 2
    LONG bLButton = 0;    // left held
    LONG bMButton = 0;    // middle held; the right key flag in a move record
    LONG bRButton = 0;    // right held; the middle key flag in a move record
    LONG bMove = 0;       // made from a mouse move
    LONG eMouseType = 0;  // ENUM_UI_MOUSE_TYPE

    // The button group (1 left, 2 middle, 3 right) and the kind (0-3) of the event code.
    int Button() const { return eMouseType / 4 + 1; }
    int Kind() const { return eMouseType % 4; }
};
static_assert(sizeof(SMOUSEINFO) == 32);
