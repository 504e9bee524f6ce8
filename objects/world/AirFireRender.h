#pragma once
// CAirFireRender: fire spreading over a grid of tiles with one upright flame billboard on
// every tile that starts burning; CAirFireGround accepts every place.
// Kept as part of the game-object library's interface: nothing in the program calls it; only
// its tests reach it.

#include <vector>

#include "vantor/BBVertical.h"
#include "vantor/GfxFirePhysical.h"

class CPointerArray;

struct SFireRenderInit
{
    SFirePhysicalInit Physical;
    DWORD dwBBValue = 0xFFFFFFFFu;     // handed to the billboards
    CPointerArray* pBBList = nullptr;  // receives every flame billboard; not owned
    float fOrigin[3] = {0.0f, 0.0f, 0.0f};
    float fTileWidth = 1.0f;  // along x
    float fTileDepth = 1.0f;  // along z
    float fBBSize = 1.0f;     // the flames' width and height
    DWORD dwReserved = 0;
};

class CAirFireRender : public CGfxFirePhysical
{
public:
    // The value a new flame hands back to the simulation: the seconds its tile burns.
    static constexpr float kFlameBurnTime = 5.0f;

    CAirFireRender() = default;
    ~CAirFireRender() override;

    HRESULT Build(const SFireRenderInit* init);
    // One flame billboard on the tile; 0 when it has one already or the place is refused.
    int NotifyTileBurned(int row, int col, float& out) override;
    virtual int AdjustPos(D3DXVECTOR3* pos) = 0;

    const CBBVertical* GetFlame(int row, int col) const;
    int GetCentreRow() const { return m_nCentreRow; }
    int GetCentreCol() const { return m_nCentreCol; }

private:
    void ReleaseFlames();

    DWORD m_dwBBValue = 0xFFFFFFFFu;
    CPointerArray* m_pBBList = nullptr;
    float m_fOrigin[3] = {0.0f, 0.0f, 0.0f};
    float m_fTileWidth = 1.0f;
    float m_fTileDepth = 1.0f;
    float m_fBBSize = 1.0f;
    DWORD m_dwReserved = 0;
    int m_nCentreCol = 0;
    int m_nCentreRow = 0;
    std::vector<CBBVertical*> m_Flames;
    SBBVerticalInit m_BBInit;
};

class CAirFireGround : public CAirFireRender
{
public:
    int AdjustPos(D3DXVECTOR3*) override { return 1; }
};
