#include "system/env/RSMng.h"

#include "d3d8/D3DXMath.h"
#include "system/config/SystemConfig.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/SceneMng.h"
#include "vantor/Vantor.h"

CRSMng* CRSMng::m_pRSMng = nullptr;

namespace
{
constexpr int kRSMngStages = 8;

const D3DXMATRIX& RSMngIdentity()
{
    static const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return identity;
}
}  // namespace

CRSMng::CRSMng()
{
    m_pRSMng = this;
}

CRSMng::~CRSMng()
{
    if (m_pRSMng == this) m_pRSMng = nullptr;
}

HRESULT CRSMng::Initialize(IDirect3DDevice8* device)
{
    m_pDevice = device;
    return Vantor_GetD3dCaps(&m_Caps);
}

void CRSMng::RS(D3DRENDERSTATETYPE state, DWORD value)
{
    m_pDevice->SetRenderState(state, value);
}

void CRSMng::TS(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    m_pDevice->SetTextureStageState(stage, type, value);
}

DWORD CRSMng::FogOption() const
{
    return static_cast<DWORD>(g_CfgMirvane.m_Graphic.r_Fog);
}

void CRSMng::OptionFilters(DWORD stage)
{
    const auto& g = g_CfgMirvane.m_Graphic;
    TS(stage, D3DTSS_MIPFILTER, static_cast<DWORD>(g.r_MipFilter));
    TS(stage, D3DTSS_MINFILTER, static_cast<DWORD>(g.r_MinFilter));
    TS(stage, D3DTSS_MAGFILTER, static_cast<DWORD>(g.r_MagFilter));
}

void CRSMng::PlainCoords(DWORD stage)
{
    TS(stage, D3DTSS_TEXCOORDINDEX, 0);
    TS(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

void CRSMng::ProjectedCoords(DWORD stage)
{
    TS(stage, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
    TS(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
}

void CRSMng::StagesOff(DWORD first)
{
    for (DWORD s = first; s < kRSMngStages; ++s)
    {
        TS(s, D3DTSS_COLOROP, D3DTOP_DISABLE);
        TS(s, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        m_pDevice->SetTexture(s, nullptr);
    }
}

void CRSMng::StandardBlend()
{
    RS(D3DRS_ALPHABLENDENABLE, TRUE);
    RS(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
}

bool CRSMng::AlphaTestIfSupported()
{
    if (!(m_Caps.AlphaCmpCaps & D3DPCMPCAPS_GREATEREQUAL)) return false;
    RS(D3DRS_ALPHATESTENABLE, TRUE);
    RS(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    return true;
}

void CRSMng::SetState(ENUM_RS_STATE state, int skipSame)
{
    if (skipSame && state == m_eState) return;
    const CScene* scene = CSceneMng::m_pSceneMng ? CSceneMng::m_pSceneMng->GetCurrentScene() : nullptr;
    m_eState = state;
    if (!m_pDevice) return;
    const auto& g = g_CfgMirvane.m_Graphic;
    switch (state)
    {
        case RS_STATE_TEXTURE_NO_DEPTH:
            RS(D3DRS_FOGENABLE, FALSE);
            RS(D3DRS_ZWRITEENABLE, FALSE);
            RS(D3DRS_ZENABLE, FALSE);
            RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
            TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            PlainCoords(0);
            PlainCoords(1);
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            RS(D3DRS_ALPHABLENDENABLE, FALSE);
            for (DWORD s = 0; s < 2; ++s)
            {
                OptionFilters(s);
                TS(s, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
                TS(s, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
            }
            StagesOff(1);
            break;
        case RS_STATE_TERRAIN:
            ApplyTerrain(scene != nullptr);
            break;
        case RS_STATE_TEXTURE_BLEND:
            TS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            TS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            PlainCoords(0);
            RS(D3DRS_ZENABLE, TRUE);
            RS(D3DRS_ZFUNC, D3DCMP_LESS);
            StandardBlend();
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            RS(D3DRS_FOGENABLE, FogOption());
            RS(D3DRS_ZWRITEENABLE, FALSE);
            RS(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
            RS(D3DRS_ALPHAREF, 0);
            StagesOff(1);
            OptionFilters(0);
            break;
        case RS_STATE_OUTLYING_TERRAIN:
            RS(D3DRS_FOGENABLE, FALSE);
            RS(D3DRS_ZENABLE, TRUE);
            RS(D3DRS_ZWRITEENABLE, TRUE);
            RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            RS(D3DRS_ALPHABLENDENABLE, FALSE);
            m_pDevice->SetTransform(D3DTS_WORLD, &RSMngIdentity());
            TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            PlainCoords(0);
            TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            TS(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
            TS(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
            m_pDevice->SetTexture(0, nullptr);
            StagesOff(1);
            break;
        case RS_STATE_DEBUG_OVERLAY:
            RS(D3DRS_FOGENABLE, FALSE);
            RS(D3DRS_ZENABLE, TRUE);
            RS(D3DRS_ZWRITEENABLE, TRUE);
            RS(D3DRS_ZFUNC, D3DCMP_LESS);
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            RS(D3DRS_ALPHABLENDENABLE, TRUE);
            m_pDevice->SetTransform(D3DTS_WORLD, &RSMngIdentity());
            m_pDevice->SetVertexShader(D3DFVF_XYZ);
            TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            PlainCoords(0);
            TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            TS(0, D3DTSS_MINFILTER, static_cast<DWORD>(g.r_MinFilter));
            TS(0, D3DTSS_MAGFILTER, static_cast<DWORD>(g.r_MagFilter));
            StagesOff(1);
            break;
        case RS_STATE_UNIT:
        {
            RS(D3DRS_FOGENABLE, FogOption());
            RS(D3DRS_ZENABLE, TRUE);
            RS(D3DRS_ZWRITEENABLE, TRUE);
            RS(D3DRS_ZFUNC, D3DCMP_LESS);
            RS(D3DRS_ALPHABLENDENABLE, FALSE);
            RS(D3DRS_CULLMODE, D3DCULL_CCW);
            AlphaTestIfSupported();
            RS(D3DRS_ALPHAREF, 0x80);
            TS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            TS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            TS(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
            TS(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
            PlainCoords(0);
            TS(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
            TS(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
            TS(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
            TS(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            const CSkyPlane* sky = CSkyPlane::GetSkyPlane();
            RS(D3DRS_TEXTUREFACTOR, sky ? sky->GetUnitLightColor() : 0xFFFFFFFFu);
            StagesOff(2);
            OptionFilters(0);
            break;
        }
        case RS_STATE_UNIT_BLEND:
        case RS_STATE_EFFECT:
            RS(D3DRS_FOGENABLE, FogOption());
            RS(D3DRS_ZENABLE, TRUE);
            RS(D3DRS_ZFUNC, D3DCMP_LESS);
            RS(D3DRS_ZWRITEENABLE, FALSE);
            StandardBlend();
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            RS(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
            RS(D3DRS_ALPHAREF, 0);
            if (state == RS_STATE_UNIT_BLEND) RS(D3DRS_CULLMODE, D3DCULL_CCW);
            TS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            TS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            TS(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
            PlainCoords(0);
            StagesOff(1);
            if (state == RS_STATE_EFFECT) TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            TS(0, D3DTSS_MINFILTER, static_cast<DWORD>(g.r_MinFilter));
            TS(0, D3DTSS_MAGFILTER, static_cast<DWORD>(g.r_MagFilter));
            break;
        case RS_STATE_CHECKER_3D:
            RS(D3DRS_FOGENABLE, FogOption());
            RS(D3DRS_ZENABLE, TRUE);
            RS(D3DRS_ZWRITEENABLE, TRUE);
            RS(D3DRS_ZFUNC, D3DCMP_LESS);
            StandardBlend();
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            if (AlphaTestIfSupported()) RS(D3DRS_ALPHAREF, 0x80);
            TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            TS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            PlainCoords(0);
            TS(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            TS(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            TS(0, D3DTSS_MINFILTER, static_cast<DWORD>(g.r_MinFilter));
            TS(0, D3DTSS_MAGFILTER, static_cast<DWORD>(g.r_MagFilter));
            break;
        case RS_STATE_FLAT_NO_DEPTH:
            RS(D3DRS_ALPHABLENDENABLE, FALSE);
            AlphaTestIfSupported();
            RS(D3DRS_ZENABLE, FALSE);
            RS(D3DRS_ZWRITEENABLE, FALSE);
            RS(D3DRS_ALPHAREF, 0x80);
            TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            TS(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
            TS(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
            TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            StagesOff(1);
            RS(D3DRS_FOGENABLE, FALSE);
            break;
        case RS_STATE_SHADOW_CAST:
            if (g.r_ShadowLevel == 1)
            {
                StagesOff(1);
                break;
            }
            RS(D3DRS_ALPHABLENDENABLE, FALSE);
            RS(D3DRS_ALPHATESTENABLE, FALSE);
            RS(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
            RS(D3DRS_ALPHAREF, 0x80);
            TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
            TS(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
            TS(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
            TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
            TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            TS(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
            RS(D3DRS_TEXTUREFACTOR, 0x007D7D7Du);
            RS(D3DRS_FOGENABLE, FALSE);
            RS(D3DRS_ZENABLE, FALSE);
            RS(D3DRS_ZWRITEENABLE, FALSE);
            StagesOff(1);
            break;
        case RS_STATE_SHADOW_RECEIVE:
            ApplyShadowReceive();
            break;
        case RS_STATE_WATER:
            ApplyWater(false, false);
            break;
        case RS_STATE_WATER_TRANSPARENT:
            ApplyWater(true, false);
            break;
        case RS_STATE_WATER_REFLECTION:
            ApplyWater(false, true);
            break;
        case RS_STATE_WATER_TRANSPARENT_REFLECTION:
            ApplyWater(true, true);
            break;
        case RS_STATE_SCREEN_2D:
        case RS_STATE_UI:
            ApplyScreen();
            break;
        default:
            ApplyDefault();
            break;
    }
}

void CRSMng::ApplyDefault()
{
    TS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    TS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    PlainCoords(0);
    OptionFilters(0);
    TS(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    TS(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    StagesOff(1);
    RS(D3DRS_DITHERENABLE, FALSE);
    RS(D3DRS_ZENABLE, TRUE);
    RS(D3DRS_ZWRITEENABLE, TRUE);
    RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    RS(D3DRS_LIGHTING, FALSE);
    RS(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    RS(D3DRS_FOGENABLE, FALSE);
    RS(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    RS(D3DRS_ALPHABLENDENABLE, FALSE);
    RS(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    RS(D3DRS_ALPHATESTENABLE, FALSE);
}

void CRSMng::ApplyTerrain(bool hasScene)
{
    const auto& g = g_CfgMirvane.m_Graphic;
    RS(D3DRS_FOGENABLE, FogOption());
    RS(D3DRS_ZENABLE, TRUE);
    RS(D3DRS_ZWRITEENABLE, TRUE);
    RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    RS(D3DRS_ALPHATESTENABLE, FALSE);
    RS(D3DRS_ALPHABLENDENABLE, FALSE);
    // Without a sky the terrain is lit white, as the object preset is.
    const CSkyPlane* sky = CSkyPlane::GetSkyPlane();
    RS(D3DRS_TEXTUREFACTOR, sky ? sky->GetTerrainLightColor() : 0xFFFFFFFFu);
    StagesOff(3);
    TS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    TS(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    TS(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    PlainCoords(0);
    OptionFilters(0);

    auto lightStage = [this](DWORD s)
    {
        TS(s, D3DTSS_COLOROP, D3DTOP_MODULATE);
        TS(s, D3DTSS_COLORARG1, D3DTA_CURRENT);
        TS(s, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        ProjectedCoords(s);
        TS(s, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        TS(s, D3DTSS_MIPFILTER, D3DTEXF_NONE);
        TS(s, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        TS(s, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        TS(s, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        TS(s, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    };
    auto detailStage = [this](DWORD s)
    {
        TS(s, D3DTSS_COLOROP, kDetailOp);
        TS(s, D3DTSS_COLORARG1, D3DTA_CURRENT);
        TS(s, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        ProjectedCoords(s);
        TS(s, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        TS(s, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
        TS(s, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        TS(s, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        TS(s, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
        TS(s, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    };
    auto emptyStage = [this](DWORD s)
    {
        TS(s, D3DTSS_COLOROP, D3DTOP_DISABLE);
        TS(s, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        TS(s, D3DTSS_MIPFILTER, D3DTEXF_NONE);
        m_pDevice->SetTexture(s, nullptr);
    };

    if (g.r_ShadowLevel != 0 && hasScene)
    {
        lightStage(1);
        if (g.r_TerrainDetail && m_Caps.MaxSimultaneousTextures >= 3 && (m_Caps.TextureOpCaps & D3DTEXOPCAPS_ADDSIGNED))
            detailStage(2);
        else
            emptyStage(2);
    }
    else if (g.r_TerrainDetail)
    {
        detailStage(1);
        emptyStage(2);
    }
    else
    {
        emptyStage(1);
        emptyStage(2);
    }
}

void CRSMng::ApplyShadowReceive()
{
    RS(D3DRS_ZENABLE, TRUE);
    RS(D3DRS_ZWRITEENABLE, FALSE);
    RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    if (g_CfgMirvane.m_Graphic.r_ShadowLevel == 1)
    {
        StandardBlend();
        TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        TS(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
        TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
        TS(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        TS(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        RS(D3DRS_TEXTUREFACTOR, 0xFF000000u);
        return;
    }
    RS(D3DRS_ALPHATESTENABLE, FALSE);
    ProjectedCoords(0);
    RS(D3DRS_ALPHABLENDENABLE, TRUE);
    RS(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    RS(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    RS(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
    TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    TS(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    TS(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    TS(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    if (m_Caps.TextureAddressCaps & D3DPTADDRESSCAPS_BORDER)
    {
        TS(0, D3DTSS_ADDRESSU, D3DTADDRESS_BORDER);
        TS(0, D3DTSS_ADDRESSV, D3DTADDRESS_BORDER);
        TS(0, D3DTSS_BORDERCOLOR, 0xFFFFFFFFu);
    }
    else
    {
        TS(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        TS(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    }
    StagesOff(1);
    RS(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
}

void CRSMng::ApplyWater(bool transparent, bool reflection)
{
    RS(D3DRS_FOGENABLE, FogOption());
    RS(D3DRS_ALPHABLENDENABLE, transparent ? TRUE : FALSE);
    RS(D3DRS_ALPHATESTENABLE, FALSE);
    RS(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    RS(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    RS(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    RS(D3DRS_ZWRITEENABLE, FALSE);
    RS(D3DRS_ZENABLE, TRUE);
    RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    RS(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    if (transparent) m_pDevice->SetPixelShader(0);
    TS(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    TS(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    if (transparent)
    {
        TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        TS(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    }
    else
    {
        TS(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }
    PlainCoords(0);
    TS(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    TS(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    OptionFilters(0);
    if (!reflection)
    {
        StagesOff(1);
        return;
    }
    TS(1, D3DTSS_COLOROP, D3DTOP_ADD);
    TS(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    TS(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    TS(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    PlainCoords(1);
    TS(1, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    TS(1, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    OptionFilters(1);
    StagesOff(2);
}

void CRSMng::ApplyScreen()
{
    RS(D3DRS_FOGENABLE, FALSE);
    RS(D3DRS_ZENABLE, FALSE);
    StandardBlend();
    RS(D3DRS_ALPHATESTENABLE, FALSE);
    RS(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    TS(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    TS(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    TS(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    TS(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    TS(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    PlainCoords(0);
    TS(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    TS(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    TS(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    TS(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    TS(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    StagesOff(1);
}
