#pragma once
// CRSMng: the render-state presets. (Least form for the actors' highlight: the device's
// capabilities the presets were chosen from.)

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CRSMng
{
public:
    // The last manager constructed is the registered one; cleared when it is destroyed.
    CRSMng();
    virtual ~CRSMng();
    CRSMng(const CRSMng&) = delete;
    CRSMng& operator=(const CRSMng&) = delete;

    D3DCAPS8* GetD3DCaps() { return &m_Caps; }

    static CRSMng* GetRSMng() { return m_pRSMng; }
    static CRSMng* m_pRSMng;

private:
    D3DCAPS8 m_Caps{};
};
