// Drawing a scene object: the opaque pass, the effect pass (fades, see-through objects and
// effect meshes), the effect-library passes, the interface forms, the selection circle, the
// hit boxes and the rough form. Every pass draws the current slot by its animation type.
#include <cmath>
#include <memory>

#include "base/time/GameClock.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/AttackPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/env/ObjShadow.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapFile.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "tress/TressEffectPlayer.h"
#include "vantor/GfxLine3d.h"
#include "vantor/MeshAniData.h"
#include "vantor/SkeletonAni.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr float kRenderFadeEpsilon = 0.000001f;
constexpr DWORD kCircleTextureID = 39;

float RenderAppTime()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

float ChannelOf(DWORD c, int shift)
{
    return static_cast<float>((c >> shift) & 0xFFu) * 0.003921569f;
}

DWORD ChannelByte(float v)
{
    if (v >= 1.0f) return 255u;
    if (v <= 0.0f) return 0u;
    return static_cast<DWORD>(v * 255.0f + 0.5f);
}

// Alpha from `alpha`; red, green and blue the products of a's and b's channels.
DWORD MultiplyColours(DWORD alpha, DWORD a, DWORD b)
{
    DWORD out = alpha & 0xFF000000u;
    for (int shift : {16, 8, 0}) out |= ChannelByte(ChannelOf(a, shift) * ChannelOf(b, shift)) << shift;
    return out;
}

DWORD FrameOf(const CMeshAni* ani)
{
    return ani ? ani->GetFrameIndex() : 0;
}

bool IsDrawable(const CMeshAniData* mesh)
{
    return mesh && mesh->IsLoaded();
}

// Reads a stage state and sets it when it differs; puts it back at the end when it was set.
class StageStateChange
{
public:
    StageStateChange(IDirect3DDevice8* device, DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
        : m_device(device), m_stage(stage), m_type(type)
    {
        device->GetTextureStageState(stage, type, &m_old);
        if (m_old != value)
        {
            device->SetTextureStageState(stage, type, value);
            m_changed = true;
        }
    }
    ~StageStateChange()
    {
        if (m_changed) m_device->SetTextureStageState(m_stage, m_type, m_old);
    }
    StageStateChange(const StageStateChange&) = delete;
    StageStateChange& operator=(const StageStateChange&) = delete;

private:
    IDirect3DDevice8* m_device;
    DWORD m_stage;
    D3DTEXTURESTAGESTATETYPE m_type;
    DWORD m_old = 0;
    bool m_changed = false;
};

// The texture factor, set when it differs and put back at the end.
class FactorChange
{
public:
    explicit FactorChange(IDirect3DDevice8* device) : m_device(device)
    {
        device->GetRenderState(D3DRS_TEXTUREFACTOR, &m_old);
    }
    ~FactorChange()
    {
        if (m_changed) m_device->SetRenderState(D3DRS_TEXTUREFACTOR, m_old);
    }
    FactorChange(const FactorChange&) = delete;
    FactorChange& operator=(const FactorChange&) = delete;
    DWORD Old() const { return m_old; }
    void Set(DWORD value)
    {
        if (value == m_old && !m_changed) return;
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, value);
        m_changed = true;
    }

private:
    IDirect3DDevice8* m_device;
    DWORD m_old = 0;
    bool m_changed = false;
};
}  // namespace

bool CSceneObj::IsDayNightHidden() const
{
    const CSkyPlane* sky = CSkyPlane::m_pInstance;
    if (!sky || g_SysGobals.nRunMode == 0) return false;
    const int show = GetSafeAttrib()->m_nDayNightShow;
    if (show == 2) return sky->IsDay() != 0;
    if (show == 1) return !sky->IsDay() || sky->IsSomber();
    return false;
}

bool CSceneObj::IsPlainLit() const
{
    return m_nObjType == 2011 || GetSafeAttrib()->m_nLightingMode != 1;
}

const D3DXMATRIX* CSceneObj::GetDrawMatrix(D3DXMATRIX& moved) const
{
    const auto* scene = dynamic_cast<const CClientScene*>(m_pScene);
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT || !scene || scene->IsActive()) return &m_matRoot;
    moved = m_matRoot;
    moved._41 += scene->GetRemoteOffsetX();
    moved._43 += scene->GetRemoteOffsetZ();
    return &moved;
}

DWORD CSceneObj::TerrainDiffuse() const
{
    if (m_pGameMap) return m_pGameMap->GetDiffuse(m_vPos.x, m_vPos.z);
    if (CEditorTerrainInfo* terrain = GetEditorTerrainInfo()) return terrain->GetTerrainDiffuse(m_vPos.x, m_vPos.z);
    return 0xFFFFFFFFu;
}

HRESULT CSceneObj::Render(IDirect3DDevice8* device)
{
    if (IsDayNightHidden()) return 0;
    const CSkyPlane* sky = CSkyPlane::m_pInstance;
    const SConfigGraphic& graphic = g_CfgMirvane.m_Graphic;
    const SSceneObjDiffuseInfo* night = m_pDiffuseInfo[0];
    if (g_SysGobals.nRunMode != 0 && m_byNumDiffuseInfos && sky && sky->GetUnitLightAlpha() != m_fLastDiffuseFactor &&
        graphic.bRenderObjectShadow && graphic.r_ShadowLevel != 0 && IsPlainLit() && night &&
        !night[0].m_Frames.empty())
    {
        auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng);
        if (scenes && scenes->IsCanUpdateDiffuseInfo(night[0].m_Frames[0].m_wNumVertices))
        {
            m_fLastDiffuseFactor = sky->GetUnitLightAlpha();
            UpdateObjDiffusesInfoEx(m_fLastDiffuseFactor);
        }
    }
    if (IsAlphaRender() && m_byAlphaRenderValue != 255) return 0;
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    if (type == 1 || type == 2)
        RenderEx(device, static_cast<ENUM_ANI_TYPE>(type));
    else if (type == 0 && std::fabs(m_fFadeRate) < kRenderFadeEpsilon)
        RenderEx(device, static_cast<ENUM_ANI_TYPE>(0));
    return 0;
}

HRESULT CSceneObj::RenderEx(IDirect3DDevice8* device, ENUM_ANI_TYPE aniType)
{
    if (!device) return 0;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    const int type = static_cast<int>(aniType);
    if (type == 1)
    {
        if (m_pAttackPlayer) m_pAttackPlayer->Render(device, &m_matRoot);
        return 0;
    }
    if (type != 0) return 0;
    CMeshAniData* mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 1);
    if (!IsDrawable(mesh)) return 0;
    const DWORD frame = FrameOf(GetCurrentAni());
    static D3DXMATRIX s_moved;
    const D3DXMATRIX* matrix = GetDrawMatrix(s_moved);
    device->SetPixelShader(0);
    const int indicate = mesh->GetIndicateIndex() != -1 ? 1 : 0;
    const DWORD colour = indicate ? GetIndicateColor() : 0xFFFF0000u;
    if (IsPlainLit())
    {
        mesh->Render(frame, matrix, 0, 0, indicate, colour);
        return 0;
    }
    // Tinted by the terrain under the object.
    StageStateChange op(device, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    StageStateChange arg1(device, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    StageStateChange arg2(device, 0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    StageStateChange stage1(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    FactorChange factor(device);
    if (m_pGameMap)
        factor.Set(MultiplyColours(factor.Old(), factor.Old(), TerrainDiffuse()));
    else if (CEditorTerrainInfo* terrain = GetEditorTerrainInfo())
        factor.Set((factor.Old() & 0xFF000000u) | terrain->GetTerrainDiffuse(m_vPos.x, m_vPos.z));
    mesh->Render(frame, matrix, 0, 0, indicate, colour);
    return 0;
}

HRESULT CSceneObj::RenderEffect(IDirect3DDevice8* device)
{
    if (!m_pScene && g_SysGobals.nRunMode != 0) return S_FALSE;
    if (IsDayNightHidden() || !device) return 0;
    const CSkyPlane* sky = CSkyPlane::m_pInstance;
    const DWORD light = sky ? sky->GetUnitLightColor() : 0xFFFFFFFFu;
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    const bool fading = type == 0 && std::fabs(m_fFadeRate) > kRenderFadeEpsilon;
    if (fading && IsDrawable(GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 0)))
    {
        CTextureStageStateMng a0(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        CTextureStageStateMng a1(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        CTextureStageStateMng a2(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        CTextureStageStateMng c0(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        CTextureStageStateMng c1(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
        CTextureStageStateMng c2(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        CRenderStateMng tint(D3DRS_TEXTUREFACTOR, (ChannelByte(m_fFadeAlpha) << 24) | (light & 0xFFFFFFu));
        RenderEx(device, static_cast<ENUM_ANI_TYPE>(0));
    }
    else if (!fading)
    {
        if (IsAlphaRender() && m_byAlphaRenderValue != 255)
        {
            CRenderStateMng see(D3DRS_TEXTUREFACTOR, (static_cast<DWORD>(m_byAlphaRenderValue) << 24) | 0xFFFFFFu);
            CTextureStageStateMng a0(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            CTextureStageStateMng a1(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            CTextureStageStateMng a2(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
            RenderEx(device, static_cast<ENUM_ANI_TYPE>(type));
        }
        if (type != 0) return 0;
    }
    // The effect mesh of the slot.
    CMeshAniData* mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(1), 1);
    const DWORD frame = FrameOf(GetCurrentAni());
    static D3DXMATRIX s_movedEffect;
    const D3DXMATRIX* matrix = GetDrawMatrix(s_movedEffect);
    std::unique_ptr<StageStateChange> a0, a1, a2;
    FactorChange factor(device);
    if (fading)
    {
        a0 = std::make_unique<StageStateChange>(device, 0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        a1 = std::make_unique<StageStateChange>(device, 0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        a2 = std::make_unique<StageStateChange>(device, 0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        if (ChannelOf(factor.Old(), 24) != m_fFadeAlpha)
            factor.Set((ChannelByte(m_fFadeAlpha) << 24) | (factor.Old() & 0xFFFFFFu));
    }
    if (!IsDrawable(mesh)) return 0;
    if (IsPlainLit())
    {
        mesh->Render(frame, matrix);
        return 0;
    }
    StageStateChange op(device, 0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    StageStateChange arg1(device, 0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    StageStateChange arg2(device, 0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    StageStateChange stage1(device, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    factor.Set(MultiplyColours(ChannelByte(m_fFadeAlpha) << 24, TerrainDiffuse(), light));
    mesh->Render(frame, matrix, 0, 0, 0, 0xFFFF0000u);
    return 0;
}

HRESULT CSceneObj::RenderWhole(IDirect3DDevice8* device)
{
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    if (type == 2)
    {
        CTressEffectPlayer* player = m_byCurrentMeshIndex < GetNumMeshs() ? GetCurrentTressEffectPlayer() : nullptr;
        if (!player) return 0;
        const float now = RenderAppTime();
        if (!player->IsPlaying()) player->Play(now);
        player->FrameMove(now, nullptr);
        return player->Render(device, &m_matRoot, nullptr, nullptr, nullptr);
    }
    if (type == 1 && m_pAttackPlayer) m_pAttackPlayer->FrameMoveE(0.1f);
    HRESULT status = Render(device);
    if (SUCCEEDED(status) && !GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 0) &&
        GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(1), 0))
        status = RenderEffect(device);
    return status;
}

HRESULT CSceneObj::RenderTressEffect(IDirect3DDevice8* device)
{
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    if (type == 1 && m_pAttackPlayer)
    {
        m_pAttackPlayer->RenderTressEffect(device, &m_matRoot);
        return 0;
    }
    if (type == 2 && m_byCurrentMeshIndex < GetNumMeshs())
        if (CTressEffectPlayer* player = GetCurrentTressEffectPlayer())
            return player->Render(device, &m_matRoot, nullptr, nullptr, nullptr);
    return 0;
}

HRESULT CSceneObj::RenderBindTressEffect(IDirect3DDevice8* device)
{
    if (m_pAttackPlayer) m_pAttackPlayer->RenderBindTressEffect(device, &m_matRoot);
    return 0;
}

HRESULT CSceneObj::RenderTressEffectForUI(IDirect3DDevice8* device, const D3DXMATRIX* matrix)
{
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    if (type == 2 && m_byCurrentMeshIndex < GetNumMeshs())
        if (CTressEffectPlayer* player = GetCurrentTressEffectPlayer())
            return player->Render(device, matrix, nullptr, nullptr, nullptr);
    return 0;
}

HRESULT CSceneObj::RenderForUI(IDirect3DDevice8* device, const D3DXMATRIX* matrix, int bForceColor)
{
    const int type = m_pAniType ? static_cast<int>(GetCurrentAniType()) : 0;
    if (type == 0)
    {
        CMeshAniData* mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 1);
        if (IsDrawable(mesh))
        {
            const DWORD frame = FrameOf(GetCurrentAni());
            mesh->Render(frame, matrix, 0, 0, 0, 0xFFFF0000u);
            if (bForceColor) mesh->RenderForceColor(frame, 0, matrix);
        }
    }
    else if (type == 1 && m_pAttackPlayer)
    {
        m_pAttackPlayer->Render(device, matrix);
    }
    return 0;
}

HRESULT CSceneObj::RenderRough(const D3DXMATRIX* matrix, int flag)
{
    CMeshAniData* mesh = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(0), 1);
    if (!mesh) return 0;
    static D3DXMATRIX s_rough;
    if (matrix)
        D3DXMatrixMultiply(&s_rough, &m_matRoot, matrix);
    else
        s_rough = m_matRoot;
    return mesh->RenderRough(FrameOf(GetCurrentAni()), &s_rough, flag);
}

HRESULT CSceneObj::RenderCircle(IDirect3DDevice8* device)
{
    float radius = 0.9f;
    if (In(0, 399))
        return 0;
    else if (m_nObjType == 1301)
        radius = 3.2f;
    else if (m_nObjType == 1302)
        radius = 1.8f;
    else if (In(1000, 1999))
        radius = GetSafeAttrib()->m_fCircleRadius;
    return RenderSigleCircle(device, radius, 0xFFFF0000u);
}

HRESULT CSceneObj::RenderSigleCircle(IDirect3DDevice8* device, float r, DWORD)
{
    struct CircleVertex
    {
        float x, y, z, u, v;
    };
    static_assert(sizeof(CircleVertex) == 20);
    static CircleVertex s_square[4];
    if (!device) return 0;
    const D3DXVECTOR3 centre = *GetBottomPos();
    const float y = centre.y + 0.1f;
    s_square[0] = {centre.x - r, y, centre.z - r, 0.0f, 1.0f};
    s_square[1] = {centre.x - r, y, centre.z + r, 0.0f, 0.0f};
    s_square[2] = {centre.x + r, y, centre.z + r, 1.0f, 0.0f};
    s_square[3] = {centre.x + r, y, centre.z - r, 1.0f, 1.0f};
    CTextureMng* textures = g_SysGobals.pEffectTexMng;
    device->SetTexture(0, textures ? textures->GetD3DTexture(kCircleTextureID) : nullptr);
    device->SetVertexShader(0x102);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, s_square, sizeof(CircleVertex));
    return 0;
}

HRESULT CSceneObj::RenderBoundBox(IDirect3DDevice8* device, DWORD colour)
{
    CMirvaneDrawTools* tools = g_SysGobals.pDrawTools;
    if (!tools) return E_FAIL;
    const SBoundBox* boxes = nullptr;
    const DWORD count = GetHitBoxList(boxes);
    if (!count || !boxes || !device) return 0;
    DWORD saved = 0;
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &saved);
    tools->BeginDrawLine3DNew();
    for (DWORD i = 0; i < count; ++i) tools->DrawBoundBox(boxes[i], colour, 1);
    tools->EndDrawLine3DNew();
    device->SetRenderState(D3DRS_TEXTUREFACTOR, saved);
    return 0;
}

HRESULT CSceneObj::CreateShadow(IDirect3DDevice8* device)
{
    DeleteShadow();
    if (g_CfgMirvane.m_Graphic.r_ShadowLevel != 0 && !In(2000, 2999))
    {
        const auto* scene = dynamic_cast<const CClientScene*>(m_pScene);
        m_pShadow = CObjShadow::CreateObjShadow(device, this, scene ? scene->GetTerrShadowReceiver() : nullptr);
    }
    return S_OK;
}

HRESULT CSceneObj::DeleteShadow()
{
    delete m_pShadow;
    m_pShadow = nullptr;
    return S_OK;
}

HRESULT CSceneObj::UpdateShadow(IDirect3DDevice8* device, int)
{
    if (m_pCurrentMU && m_pShadow) return m_pShadow->UpdateShadow(device);
    return S_OK;
}

HRESULT CSceneObj::RenderShadow(IDirect3DDevice8* device)
{
    if (!m_pCurrentMU) return S_OK;
    if (m_pShadow) m_pShadow->RenderShadow(device);
    if (m_pSkeletonAni && GetCurrentAniType() == ANITYPE_ATTACKPLAYER) m_pSkeletonAni->SetWorldMatrix(m_matRoot);
    return S_OK;
}

HRESULT CSceneObj::RestorePrivateDevData()
{
    return m_pShadow ? m_pShadow->Restore() : S_OK;
}

HRESULT CSceneObj::InvalidatePrivateDevData()
{
    return m_pShadow ? m_pShadow->Invalidate() : S_OK;
}
