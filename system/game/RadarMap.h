#pragma once
// A small radar in a screen corner: the map texture cut to the area around a centre, with unit
// and territory marks as small coloured squares.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/game/RadarRecords.h"
#include "win32/types.h"

class CPointerArray;
class CTexture;

class CRadarMap
{
public:
    static constexpr int kNumGroups = 3;
    static constexpr size_t kMaxRectsPerGroup = 1024;
    static constexpr UINT kDisplaySizeMsg = 1225;

    CRadarMap() = default;
    ~CRadarMap() { Release(); }
    CRadarMap(const CRadarMap&) = delete;
    CRadarMap& operator=(const CRadarMap&) = delete;

    HRESULT Build();
    void Release();
    // 1 when an id was given (0xFFFFFFFF: none, 0).
    int SetTexture(DWORD id);
    // Map units; a 0 leaves that value.
    void SetSceneInfo(DWORD width, DWORD height);
    void SetBaseInfo(DWORD width, DWORD height);
    void SetCurrentPos(DWORD x, DWORD z);
    void HideRadarMap(int hide) { m_bHide = hide; }
    int IsHideRadarMap() const { return m_bHide; }
    int IsBuilt() const { return m_bBuilt; }
    // Lays the rectangle out again on a display-size change; 1.
    int ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The quad's texture window and the marks: the current scene's first territory in view and
    // every battle unit (types 1100-1399) of `units`.
    void RefreshData(CPointerArray* unused, CPointerArray* units, D3DXVECTOR3 pos, float a, float b, float c);
    HRESULT Render(IDirect3DDevice8* device);

    const RECT& GetScreenRect() const { return m_Rect; }
    UINT GetLeft() const { return m_uLeft; }
    UINT GetTop() const { return m_uTop; }
    UINT GetWidth() const { return m_uWidth; }
    UINT GetHeight() const { return m_uHeight; }
    const SRadarVec* GetQuad() const { return m_Quad; }
    const SRadarUnitData* GetGroup(int i) const { return i >= 0 && i < kNumGroups ? m_pGroups[i] : nullptr; }

private:
    void LayOut();

    UINT m_uLeft = 0, m_uTop = 0, m_uWidth = 0, m_uHeight = 0;
    RECT m_Rect{0, 0, 0, 0};
    DWORD m_dwSceneWidth = 0, m_dwSceneHeight = 0;
    DWORD m_dwViewWidth = 0, m_dwViewHeight = 0;
    DWORD m_dwCenterX = 0, m_dwCenterZ = 0;
    DWORD m_dwTextureID = 0xFFFFFFFFu;
    CTexture* m_pTexture = nullptr;
    SRadarVec m_Quad[4];
    UINT m_uStride = sizeof(SRadarVec);
    SRadarUnitData* m_pGroups[kNumGroups] = {nullptr, nullptr, nullptr};
    int m_bHide = 1;
    int m_bBuilt = 0;
};
