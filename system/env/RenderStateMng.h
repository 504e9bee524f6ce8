#pragma once
// CRenderStateMng: a scoped guard of one render state. It reads the device's value, sets the
// wanted one when it differs and, when it goes, writes the value it read back if the state
// differs from it then. Without a device, or when the device refuses the read, the guard is
// inactive and never touches the device. Guards of one state unwind in reverse order to the
// value before the outermost one.

#include "d3d8/D3D8.h"

class CRenderStateMng
{
public:
    static constexpr DWORD kInactive = 0xFFFFFFFFu;

    CRenderStateMng(D3DRENDERSTATETYPE state, DWORD value);
    ~CRenderStateMng();
    // A copy restores the same state a second time when it goes.
    CRenderStateMng(const CRenderStateMng&) = default;
    CRenderStateMng& operator=(const CRenderStateMng&) = default;

    // Binds the guards to a device; non-zero for a device.
    static int SetDevice(IDirect3DDevice8* device);

    // The guarded state, kInactive for an inactive guard; the value read at construction.
    DWORD GetState() const { return static_cast<DWORD>(m_eState); }
    DWORD GetRecordedValue() const { return m_dwValue; }

    // The device every guard talks to; null until bound.
    static IDirect3DDevice8* m_pd3dDevice;

private:
    DWORD m_dwValue = 0;
    D3DRENDERSTATETYPE m_eState;
};
