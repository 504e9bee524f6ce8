#pragma once
// CGfxFirePhysical: fire spreading over a grid of tiles. A tile that starts burning is
// reported to NotifyTileBurned, which may set how long it burns; once a tile has burnt for the
// spread time its four neighbours catch fire; it goes out after its burn time. A tile burns
// once.

#include <cstdint>
#include <vector>

#include "win32/types.h"

struct SFirePhysicalInit
{
    static constexpr int32_t kMaxSide = 1024;

    int32_t nRows = 8;
    int32_t nCols = 8;
    float fSpreadTime = 0.5f;  // seconds before a burning tile lights its neighbours
    float fBurnTime = 5.0f;    // seconds a tile burns unless its notification says otherwise
};

class CGfxFirePhysical
{
public:
    enum : uint8_t
    {
        TILE_UNBURNT = 0,
        TILE_BURNING = 1,
        TILE_BURNT = 2,
    };

    CGfxFirePhysical() = default;
    virtual ~CGfxFirePhysical() = default;
    CGfxFirePhysical(const CGfxFirePhysical&) = delete;
    CGfxFirePhysical& operator=(const CGfxFirePhysical&) = delete;

    // E_INVALIDARG for a null init or a side outside 1..1024; every tile unburnt.
    HRESULT Build(const SFirePhysicalInit* init);
    // Lights an unburnt tile inside the grid; 1 when it started burning.
    int Ignite(int row, int col);
    // Advances every burning tile by dt seconds (a dt that is not a positive number does
    // nothing).
    virtual void Logic(float dt);
    // A tile started burning; `burnTime` holds the default and may be changed (a value that
    // is not positive keeps the default). The answer is not used by the simulation.
    virtual int NotifyTileBurned(int row, int col, float& burnTime);

    int GetRows() const { return m_Init.nRows; }
    int GetCols() const { return m_Init.nCols; }
    uint8_t GetTileState(int row, int col) const;
    int GetNumBurning() const { return m_nBurning; }

private:
    struct STile
    {
        uint8_t state = TILE_UNBURNT;
        uint8_t spread = 0;
        float timer = 0.0f;
        float burnTime = 0.0f;
    };
    bool Inside(int row, int col) const
    {
        return row >= 0 && col >= 0 && row < m_Init.nRows && col < m_Init.nCols && !m_Tiles.empty();
    }

    SFirePhysicalInit m_Init;
    std::vector<STile> m_Tiles;
    int m_nBurning = 0;
};
