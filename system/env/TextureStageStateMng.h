#pragma once
// CTextureStageStateMng: a scoped guard of one state of one texture stage, read before it
// is written and written back on a difference when it goes, as CRenderStateMng does for
// render states.

#include "d3d8/D3D8.h"

class CTextureStageStateMng
{
public:
    static constexpr DWORD kInactive = 0xFFFFFFFFu;

    CTextureStageStateMng(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    ~CTextureStageStateMng();
    // A copy restores the same state a second time when it goes.
    CTextureStageStateMng(const CTextureStageStateMng&) = default;
    CTextureStageStateMng& operator=(const CTextureStageStateMng&) = default;

    // Binds the guards to a device; non-zero for a device.
    static int SetDevice(IDirect3DDevice8* device);

    // The guarded stage, kInactive for an inactive guard.
    DWORD GetStage() const { return m_dwStage; }
    DWORD GetRecordedValue() const { return m_dwValue; }

    // The device every guard talks to; null until bound.
    static IDirect3DDevice8* m_pd3dDevice;

private:
    DWORD m_dwStage = kInactive;
    DWORD m_dwValue = 0;
    D3DTEXTURESTAGESTATETYPE m_eType{};
};
