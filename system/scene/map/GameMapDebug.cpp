// The game map's debug drawing: the units of the visible blocks coloured by their flag word
// and whether the current player may pass them.

#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
D3DCOLOR MUFlagColour(uint16_t flag)
{
    switch (flag)
    {
        case 0:
            return 0xFFFF0000u;
        case 1:
            return 0xFF0000FFu;
        case 6:
            return 0xFF00AF5Fu;
        case 12:
            return 0xFF00FF00u;
        case 24:
            return 0xFF00FFFFu;
        case 48:
            return 0xFF7FFF00u;
        case 96:
            return 0xFFFFFF00u;
        case 192:
            return 0xFFFFFF7Fu;
        case 256:
            return 0xFFAFAFAFu;
        case 384:
            return 0xFFFF7FFFu;
        case 512:
            return 0xFFAFBFFFu;
        default:
            return 0xFF000000u;
    }
}

// World identity, position-only vertices, the texture factor as the only colour.
void SetSingleDrawStates(IDirect3DDevice8* device)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetVertexShader(D3DFVF_XYZ);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}
}  // namespace

D3DCOLOR CGameMap::GetMUDebugColour(SMapUnitEx& unit, const CSceneObj* player)
{
    unit.ModifyFlag(0, 0x8000);
    const uint16_t flag = unit.GetFlag();
    if (flag != 1 && player)
    {
        const bool blocked =
            (static_cast<uint32_t>(player->GetMoveMode()) & unit.GetPassFiat() & 15u) == 0 || (flag & 0x3FFu) == 0;
        if (blocked) return 0xFFFF0000u;
    }
    return MUFlagColour(flag);
}

HRESULT CGameMap::RenderMU(IDirect3DDevice8* device)
{
    if (!device) return 0;
    device->SetVertexShader(D3DFVF_XYZ);
    const DWORD blocks = GetNumBlocks();
    const uint8_t* visible = GetMBVisibleArray();
    if (blocks == 0 || !visible || !m_pMUList || !m_pAltitudes) return 0;
    const DWORD cols = m_Data.m_dwBlockCols;
    const CSceneObj* player = GetCheckerCurrentPlayer();
    const int vertexCols = static_cast<int>(m_Data.m_dwVertexCols),
              vertexRows = static_cast<int>(m_Data.m_dwVertexRows);
    auto altitude = [&](int x, int z) { return x < vertexCols && z < vertexRows ? GetVertexAltitude(x, z) : 0.0f; };
    HRESULT last = 0;
    for (DWORD id = 0; id < blocks; ++id)
    {
        if (!visible[id]) continue;
        const int bx = static_cast<int>(id % cols) * 4, bz = static_cast<int>(id / cols) * 4;
        for (int z = bz; z < bz + 4; ++z)
            for (int x = bx; x < bx + 4; ++x)
            {
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                const D3DXVECTOR3 quad[4] = {{fx + 0.1f, altitude(x, z), fz + 0.1f},
                                             {fx + 0.1f, altitude(x, z + 1), fz + 0.9f},
                                             {fx + 0.9f, altitude(x + 1, z + 1), fz + 0.9f},
                                             {fx + 0.9f, altitude(x + 1, z), fz + 0.1f}};
                device->SetRenderState(D3DRS_TEXTUREFACTOR, GetMUDebugColour(*GetMU(x, z), player));
                last = device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(D3DXVECTOR3));
            }
    }
    return last;
}

HRESULT CGameMap::RenderSingleMU(IDirect3DDevice8* device, int x, int z)
{
    const int64_t index = static_cast<int64_t>(z) * m_Data.m_dwUnitCols + x;
    if (!device || !m_pMUList || index < 0 || index >= static_cast<int64_t>(GetNumUnits())) return 0;
    SetSingleDrawStates(device);
    const float fx = static_cast<float>(x), fz = static_cast<float>(z);
    const float cx[4] = {fx + 0.1f, fx + 0.1f, fx + 0.9f, fx + 0.9f};
    const float cz[4] = {fz + 0.1f, fz + 0.9f, fz + 0.9f, fz + 0.1f};
    D3DXVECTOR3 quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {cx[i], GetFastAltitude(cx[i], cz[i], 6) + 0.1f, cz[i]};
    SMapUnitEx& unit = *GetMU(static_cast<DWORD>(index));
    device->SetRenderState(D3DRS_TEXTUREFACTOR, GetMUDebugColour(unit, GetCheckerCurrentPlayer()));
    const HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(D3DXVECTOR3));
    if (FAILED(hr)) return hr;
    CMirvaneDrawTools* lines = g_SysGobals.pDrawTools;
    if (!lines) return hr;
    // One post per pass bit at its corner: white up to 4.0, then the bit's colour up to 16.0
    // (the last bit's colour runs from the ground).
    static constexpr D3DCOLOR kPostColour[4] = {0xFF00FF00u, 0xFFFF0000u, 0xFFFFFF00u, 0xFF0000FFu};
    const uint8_t pass = unit.GetPassFiat();
    for (int bit = 0; bit < 4; ++bit)
    {
        if (!(pass & (1u << bit))) continue;
        const D3DXVECTOR3& base = quad[bit];
        const D3DXVECTOR3 mid(base.x, base.y + 4.0f, base.z), top(base.x, base.y + 16.0f, base.z);
        lines->DrawLine3d(&base, &mid, 0xFFFFFFFFu);
        lines->DrawLine3d(bit == 3 ? &base : &mid, &top, kPostColour[bit]);
    }
    return hr;
}

HRESULT CGameMap::RenderSingleMB(IDirect3DDevice8* device, int x, int z)
{
    const int64_t index = static_cast<int64_t>(z) * m_Data.m_dwBlockCols + x;
    if (!device || GetNumBlocks() == 0 || index < 0 || index >= static_cast<int64_t>(GetNumBlocks())) return 0;
    SetSingleDrawStates(device);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00u);
    const float fx = 4.0f * static_cast<float>(x), fz = 4.0f * static_cast<float>(z);
    const float cx[4] = {fx + 0.1f, fx + 3.9f, fx + 3.9f, fx + 0.1f};
    const float cz[4] = {fz + 0.1f, fz + 0.1f, fz + 3.9f, fz + 3.9f};
    D3DXVECTOR3 quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {cx[i], GetFastAltitude(cx[i], cz[i], 6) + 0.1f, cz[i]};
    return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(D3DXVECTOR3));
}
