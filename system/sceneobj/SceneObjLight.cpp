// How a scene object is lit: its baked vertex colours written into cloned vertex containers
// of its meshes (one lighting, or day and night blended by the sky's factor), the shader
// light context through which the client scene lights it.
#include <algorithm>
#include <new>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "system/actor/AttackPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "system/sound/LoudSpeakerMng.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshFrame.h"
#include "vantor/ShaderLight.h"
#include "vantor/Vantor.h"

namespace
{
constexpr DWORD kLightingErrorCode = 0xE0010000u;
constexpr const char* kLightingSource = "SceneObj";

bool HasFrames(const SSceneObjDiffuseInfo& record)
{
    return !record.m_Frames.empty();
}

// Writes one colour frame into a mesh frame; false when their vertex counts differ.
bool ApplyFrame(const SSceneObjDiffuseFrameInfo& colours, CMeshFrame& frame)
{
    if (colours.m_wNumVertices != frame.GetNumVertices()) return false;
    if (!colours.m_wNumVertices) return true;
    STressVerticesEntry entry{};
    if (SUCCEEDED(frame.BeginAccessVertices(&entry)))
    {
        colours.ApplyToVerticesEntry(&entry);
        frame.EndAccessVertices(1);
    }
    return true;
}
}  // namespace

void CSceneObj::BindDiffuseInfoToMeshs(uint8_t count)
{
    const uint8_t n = std::min({count, m_byNumDiffuseInfos, GetNumMeshs()});
    for (int t = 0; t < 2; ++t)
    {
        SSceneObjDiffuseInfo* records = m_pDiffuseInfo[t];
        if (!records) continue;
        for (uint8_t i = 0; i < n; ++i)
        {
            CMeshAniData* mesh = GetMeshAniData(i, static_cast<ENUM_UNIT_MESHTYPE>(t), 0);
            if (!mesh || !mesh->IsLoaded() || !HasFrames(records[i])) continue;
            if (records[i].m_nMeshContainer != -2)
                mesh->ReleaseClonedContainer(static_cast<DWORD>(records[i].m_nMeshContainer));
            records[i].m_nMeshContainer = static_cast<int32_t>(mesh->CloneContainer());
            if (SSceneObjDiffuseInfo* partner = m_pDiffuseInfo[2 + t])
                partner[i].m_nMeshContainer = records[i].m_nMeshContainer;
        }
    }
}

void CSceneObj::ReleaseDiffuseContainers()
{
    for (int t = 0; t < 2; ++t)
    {
        SSceneObjDiffuseInfo* records = m_pDiffuseInfo[t];
        for (int i = 0; records && i < m_byNumDiffuseInfos; ++i)
        {
            if (records[i].m_nMeshContainer != -2)
                if (CMeshAniData* mesh = GetMeshAniData(static_cast<uint8_t>(i), static_cast<ENUM_UNIT_MESHTYPE>(t), 0))
                    mesh->ReleaseClonedContainer(static_cast<DWORD>(records[i].m_nMeshContainer));
            records[i].Clear();
            if (SSceneObjDiffuseInfo* partner = m_pDiffuseInfo[2 + t]) partner[i].Clear();
        }
    }
}

HRESULT CSceneObj::UpdateObjDiffusesInfoEx(float factor)
{
    if (g_CfgMirvane.m_Graphic.r_ShadowLevel == 0) return S_FALSE;
    const SActorAttrib* attrib = GetSafeAttrib();
    if (attrib->m_nLightingMode < 2)
    {
        DeleteDiffuseInfoPointers();
        return S_OK;
    }
    const uint8_t n = std::min(m_byNumDiffuseInfos, GetNumMeshs());
    if (!n) return S_OK;
    const bool shared = attrib->IsHaveFlag(ACTOR_FLAG_ONEDIFFUSE) != 0;
    const auto blend = static_cast<uint8_t>(TruncToInt32(factor * 255.0f));
    for (int t = 0; t < 2; ++t)
    {
        SSceneObjDiffuseInfo* nights = m_pDiffuseInfo[t];
        SSceneObjDiffuseInfo* days = m_pDiffuseInfo[2 + t];
        if (!nights || !HasFrames(nights[0]) || (days && !HasFrames(days[0]))) continue;
        for (uint8_t i = 0; i < n; ++i)
        {
            SSceneObjDiffuseInfo& p = nights[i];
            SSceneObjDiffuseInfo* q = days ? &days[i] : nullptr;
            if (!HasFrames(p) || (q && !HasFrames(*q))) continue;
            CMeshAniData* mesh = GetMeshAniData(i, static_cast<ENUM_UNIT_MESHTYPE>(t), 0);
            if (!mesh || !mesh->IsLoaded() || p.m_nMeshContainer == -2) continue;
            CMeshContainer* container = mesh->GetClonedContainer(static_cast<DWORD>(p.m_nMeshContainer));
            if (!container || !container->GetFrames()) continue;
            const DWORD k = shared ? container->GetNumFrames() : p.GetNumFrames();
            if (!q || q->m_Frames.empty())
            {
                for (DWORD f = 0; f < k; ++f)
                {
                    const SSceneObjDiffuseFrameInfo* colours = p.GetFrame(shared ? 0 : f);
                    CMeshFrame* frame = container->GetFrame(f);
                    if (!colours || !frame || !ApplyFrame(*colours, *frame)) break;
                }
                continue;
            }
            for (DWORD f = 0; f < k; ++f)
            {
                SSceneObjDiffuseFrameInfo* a = p.GetFrame(shared ? 0 : f);
                SSceneObjDiffuseFrameInfo* d = q->GetFrame(shared ? 0 : f);
                CMeshFrame* g = container->GetFrame(f);
                if (!a || !d || !g) break;
                if (a->m_wNumVertices && a->m_wNumVertices == g->GetNumVertices() &&
                    a->m_wNumVertices == d->m_wNumVertices)
                {
                    STressVerticesEntry entry{};
                    if (SUCCEEDED(g->BeginAccessVertices(&entry)))
                    {
                        BlendDiffuseCodes(d->m_Data.data(), d->m_wEncodedSize, a->m_Data.data(), a->m_wEncodedSize,
                                          d->m_wNumVertices, blend, &entry);
                        g->EndAccessVertices(1);
                    }
                }
                else if (!a->m_wNumVertices)
                {
                    OutputError(kLightingErrorCode, kLightingSource, __LINE__,
                                "混合光照时,发现'%s'的TRESS'%s'的第%u帧没有光照信息，应该是因为修改了模型而没有重新给地"
                                "图打光所致！(场景ID(SceneID) = %d)\n",
                                attrib->GetFileName(), mesh->GetName(), static_cast<unsigned>(f),
                                static_cast<int>(GetSceneID()));
                }
                else if (a->m_wNumVertices != g->GetNumVertices())
                {
                    OutputError(kLightingErrorCode, kLightingSource, __LINE__,
                                "混合光照时,发现'%s'的TRESS'%s'的第%u帧的光照信息和实际TRESS资源天不一致！应该是因为修"
                                "改了模型而没有重新给地图打光所致！(场景ID(SceneID) = %d)\n",
                                attrib->GetFileName(), mesh->GetName(), static_cast<unsigned>(f),
                                static_cast<int>(GetSceneID()));
                }
                else
                {
                    OutputError(kLightingErrorCode, kLightingSource, __LINE__,
                                "混合光照时,发现'%s'的TRESS'%s'的第%u帧的光照信息晚上和白天不一致！Day(NumVertices=%u,"
                                "DataSize=%u)/Night(Day(NumVertices=%u,DataSize=%u)) (场景ID(SceneID) = %d)\n",
                                attrib->GetFileName(), mesh->GetName(), static_cast<unsigned>(f),
                                static_cast<unsigned>(d->m_wNumVertices), static_cast<unsigned>(d->m_wEncodedSize),
                                static_cast<unsigned>(a->m_wNumVertices), static_cast<unsigned>(a->m_wEncodedSize),
                                static_cast<int>(GetSceneID()));
                }
            }
        }
    }
    return S_OK;
}

HRESULT CSceneObj::UpdateShaderLightCntx()
{
    if (!m_pShaderLightCntx)
    {
        m_pShaderLightCntx = new (std::nothrow) CShaderLight;
        if (!m_pShaderLightCntx) return E_OUTOFMEMORY;
        if (m_pAttackPlayer) m_pAttackPlayer->SetShaderLightCntx(m_pShaderLightCntx);
    }
    if (IsServer()) return S_OK;
    if (!m_pScene) return E_FAIL;
    m_pShaderLightCntx->SetRootMatrix(&m_matRoot);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    m_pShaderLightCntx->SetModelMatrix(&identity);
    auto* scene = dynamic_cast<CClientScene*>(m_pScene);
    return scene ? scene->UpdateShaderLightCntx(m_pShaderLightCntx, m_vPos.x, m_vPos.z, m_dwCRID) : S_OK;
}

bool CSceneObj::IsShadowed() const
{
    return (!In(2000, 2999) || m_nObjType == 2102) && m_nObjType != 1155;
}

void CSceneObj::OnAttachToScene()
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT)
    {
        SetNeedUpdateShadow(1);
        if (IsShadowed()) CreateShadow(Vantor_GetDevice());
        UpdateShaderLightCntx();
    }
    else if (IsServer())
    {
        UpdateNotifyPlayerList();
    }
    // The sound boxes the description names sound where the object stands.
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_SysGobals.pLoudSpeakerMng && m_pAttrib)
        m_dwSoundEmitter = g_SysGobals.pLoudSpeakerMng->Query(m_pAttrib, &m_vPos);
}

void CSceneObj::OnDetachFromScene()
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT) return;
    if (IsShadowed()) DeleteShadow();
    if (g_SysGobals.pLoudSpeakerMng && m_dwSoundEmitter != 0) g_SysGobals.pLoudSpeakerMng->Release(m_dwSoundEmitter);
    m_dwSoundEmitter = 0;
}
