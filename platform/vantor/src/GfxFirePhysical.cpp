#include "vantor/GfxFirePhysical.h"

#include <cmath>

HRESULT CGfxFirePhysical::Build(const SFirePhysicalInit* init)
{
    if (!init || init->nRows < 1 || init->nCols < 1 || init->nRows > SFirePhysicalInit::kMaxSide ||
        init->nCols > SFirePhysicalInit::kMaxSide)
        return E_INVALIDARG;
    m_Init = *init;
    m_Tiles.assign(static_cast<size_t>(init->nRows) * static_cast<size_t>(init->nCols), STile{});
    m_nBurning = 0;
    return S_OK;
}

uint8_t CGfxFirePhysical::GetTileState(int row, int col) const
{
    return Inside(row, col) ? m_Tiles[static_cast<size_t>(row) * m_Init.nCols + col].state
                            : static_cast<uint8_t>(TILE_UNBURNT);
}

int CGfxFirePhysical::NotifyTileBurned(int, int, float&)
{
    return 0;
}

int CGfxFirePhysical::Ignite(int row, int col)
{
    if (!Inside(row, col)) return 0;
    STile& tile = m_Tiles[static_cast<size_t>(row) * m_Init.nCols + col];
    if (tile.state != TILE_UNBURNT) return 0;
    tile.state = TILE_BURNING;
    tile.timer = 0.0f;
    float burn = m_Init.fBurnTime;
    NotifyTileBurned(row, col, burn);
    tile.burnTime = burn > 0.0f && std::isfinite(burn) ? burn : m_Init.fBurnTime;
    ++m_nBurning;
    return 1;
}

void CGfxFirePhysical::Logic(float dt)
{
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Tiles lit in this step start counting from the next one.
    std::vector<size_t> burning;
    for (size_t i = 0; i < m_Tiles.size(); ++i)
        if (m_Tiles[i].state == TILE_BURNING) burning.push_back(i);
    for (size_t i : burning)
    {
        STile& tile = m_Tiles[i];
        tile.timer += dt;
        const int row = static_cast<int>(i / m_Init.nCols);
        const int col = static_cast<int>(i % m_Init.nCols);
        if (!tile.spread && tile.timer >= m_Init.fSpreadTime)
        {
            tile.spread = 1;
            Ignite(row - 1, col);
            Ignite(row + 1, col);
            Ignite(row, col - 1);
            Ignite(row, col + 1);
        }
        if (m_Tiles[i].timer >= m_Tiles[i].burnTime)
        {
            m_Tiles[i].state = TILE_BURNT;
            --m_nBurning;
        }
    }
}
