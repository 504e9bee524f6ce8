#pragma once
// SFrameOutLine: where a blade lies at one moment of a trail, in the model space of the skin
// that carries it (eleven 32-bit values, in this order).

#include "d3d8/D3D8Types.h"
#include "win32/types.h"

struct SFrameOutLine
{
    D3DVECTOR m_vBase;   // values 1-3: the blade's root
    D3DVECTOR m_vTip;    // values 4-6: the blade's tip
    float m_fTime;       // value 7: seconds from the trail's start at which the blade is here
    D3DCOLOR m_colBase;  // value 8: the trail's colour at the root
    D3DCOLOR m_colTip;   // value 9: the trail's colour at the tip
    DWORD m_dwFrame;     // value 10: the action frame the outline was taken from (kept only)
    DWORD m_dwReserved;  // value 11: kept only
};
static_assert(sizeof(SFrameOutLine) == 44);
