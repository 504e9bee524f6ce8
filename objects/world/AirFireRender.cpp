#include "objects/world/AirFireRender.h"

#include <new>

#include "brelix/PointerArray.h"
#include "win32/crt.h"

CAirFireRender::~CAirFireRender()
{
    ReleaseFlames();
}

void CAirFireRender::ReleaseFlames()
{
    for (CBBVertical*& flame : m_Flames)
    {
        if (!flame) continue;
        if (m_pBBList) m_pBBList->RemovePointer(static_cast<void*>(flame));
        delete flame;
        flame = nullptr;
    }
    m_Flames.clear();
}

HRESULT CAirFireRender::Build(const SFireRenderInit* init)
{
    if (!init) return E_INVALIDARG;
    ReleaseFlames();
    m_dwBBValue = init->dwBBValue;
    m_pBBList = init->pBBList;
    for (int i = 0; i < 3; ++i) m_fOrigin[i] = init->fOrigin[i];
    m_fTileWidth = init->fTileWidth;
    m_fTileDepth = init->fTileDepth;
    m_fBBSize = init->fBBSize;
    m_dwReserved = init->dwReserved;
    const HRESULT hr = CGfxFirePhysical::Build(&init->Physical);
    if (FAILED(hr)) return hr;
    m_nCentreCol = GetCols() / 2;
    m_nCentreRow = GetRows() / 2;
    m_Flames.assign(static_cast<size_t>(GetRows()) * static_cast<size_t>(GetCols()), nullptr);
    m_BBInit.fWidth = m_fBBSize;
    m_BBInit.fHeight = m_fBBSize;
    return hr;
}

const CBBVertical* CAirFireRender::GetFlame(int row, int col) const
{
    if (row < 0 || col < 0 || row >= GetRows() || col >= GetCols() || m_Flames.empty()) return nullptr;
    return m_Flames[static_cast<size_t>(row) * GetCols() + col];
}

int CAirFireRender::NotifyTileBurned(int row, int col, float& out)
{
    if (row < 0 || col < 0 || row >= GetRows() || col >= GetCols() || m_Flames.empty()) return 0;
    CBBVertical*& slot = m_Flames[static_cast<size_t>(row) * GetCols() + col];
    if (slot) return 0;
    const float u = static_cast<float>(msvc_rand()) * 0.00003051851f;
    const float v = static_cast<float>(msvc_rand()) * 0.00003051851f;
    D3DXVECTOR3 pos(m_fOrigin[0] + static_cast<float>(col - m_nCentreCol) * m_fTileWidth + (u - 0.5f) * m_fTileWidth,
                    0.0f,
                    m_fOrigin[2] + static_cast<float>(row - m_nCentreRow) * m_fTileDepth + (v - 0.5f) * m_fTileDepth);
    if (!AdjustPos(&pos)) return 0;
    auto* flame = new (std::nothrow) CBBVertical;
    if (!flame) return 0;
    if (FAILED(flame->Build(&m_BBInit)))
    {
        delete flame;
        return 0;
    }
    if (m_pBBList) m_pBBList->InsertPointerGrow(flame);
    flame->MoveTo(pos);
    slot = flame;
    out = kFlameBurnTime;
    return 1;
}
