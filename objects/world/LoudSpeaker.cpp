#include "objects/world/LoudSpeaker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "brelix/BXArchive.h"
#include "system/actor/ActorAttrib.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"

namespace
{
bool IsLoudSpeakerEditor()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_EDITOR;
}
}  // namespace

CLoudSpeaker::CLoudSpeaker()
{
    m_nObjType = 2015;
    if (IsLoudSpeakerEditor() && g_SysGobals.pSceneMeshMng)
        m_pMarkerMesh = g_SysGobals.pSceneMeshMng->QueryMesh(kMarkerMeshID, 1, nullptr);
}

CLoudSpeaker::~CLoudSpeaker()
{
    if (m_pMarkerMesh && g_SysGobals.pSceneMeshMng) g_SysGobals.pSceneMeshMng->ReleaseMesh(kMarkerMeshID, 1);
    m_pMarkerMesh = nullptr;
}

HRESULT CLoudSpeaker::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2015) return Init(nullptr);
    return hr;
}

void CLoudSpeaker::Serialize(CBXArchive& ar)
{
    CGhostObj::Serialize(ar);
    uint32_t version = kRecordVersion;
    if (ar.IsStoring())
        ar << version;
    else
        ar >> version;
}

HRESULT CLoudSpeaker::Init(SSceneObjInit* init)
{
    const HRESULT hr = CGhostObj::Init(init);
    UpdateBoundBox();
    return hr;
}

void CLoudSpeaker::UpdateBoundBox()
{
    m_BoundBox = SBoundBox(D3DXVECTOR3(-0.5f, 0.0f, -0.5f), D3DXVECTOR3(0.5f, 1.0f, 0.5f));
    m_BoundBox.Transform(&m_matRoot);
}

HRESULT CLoudSpeaker::FrameMove()
{
    return CGhostObj::FrameMove();
}

D3DXVECTOR3 CLoudSpeaker::GetMarkerPos() const
{
    return D3DXVECTOR3(std::trunc(m_vPos.x) + 0.5f, m_vPos.y, std::trunc(m_vPos.z) + 0.5f);
}

HRESULT CLoudSpeaker::Render(IDirect3DDevice8* device)
{
    const bool marker = IsLoudSpeakerEditor() ||
                        (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_CfgMirvane.m_Graphic.r_RenderLoudSpeaker);
    if (marker && m_pMarkerMesh)
    {
        const D3DXVECTOR3 at = GetMarkerPos();
        D3DXMATRIX world;
        D3DXMatrixTranslation(&world, at.x, at.y, at.z);
        m_pMarkerMesh->Render(0, &world);
    }
    return CGhostObj::Render(device);
}

HRESULT CLoudSpeaker::RenderWhole(IDirect3DDevice8* device)
{
    const HRESULT hr = CSceneObj::RenderWhole(device);
    if (m_nObjType != 2015 || m_BoundBox.IsEmpty() || !m_pAttrib) return hr;
    std::string name = m_pAttrib->GetFileName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (name.find("ICE") == std::string::npos) return hr;
    if (CMirvaneDrawTools* tools = g_SysGobals.pDrawTools)
    {
        if (device)
        {
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            device->SetTransform(D3DTS_WORLD, &identity);
        }
        tools->DrawBoundBox(m_BoundBox, kIceBoxColour, 0);
    }
    return hr;
}

HRESULT CLoudSpeaker::RenderTressEffect(IDirect3DDevice8* device)
{
    return CSceneObj::RenderTressEffect(device);
}
