#include "objects/siege/Building.h"

#include <cctype>
#include <string>

#include "base/records/CommandInfo.h"
#include "brelix/BXArchive.h"
#include "brelix/WinIniFile.h"
#include "objects/battle/BattleUnit.h"
#include "objects/siege/IndicateFlag.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/ActorProfile.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/command/ObjManager.h"
#include "system/core/ScriptObjectMng.h"
#include "system/core/SysGlobals.h"
#include "system/game/GameEvent.h"
#include "system/game/RollingHelp.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "system/sound/SceneSound.h"
#include "vantor/MeshAni.h"

// --- CBuilding

CBuilding::CBuilding() = default;

CBuilding::~CBuilding() = default;

HRESULT CBuilding::Build()
{
    const HRESULT hr = CGridObj::Build();
    if (SUCCEEDED(hr) && m_nObjType == 0) CGridObj::Init(nullptr);
    return hr;
}

HRESULT CBuilding::Init(SSceneObjInit* init)
{
    return CGridObj::Init(init);
}

int CBuilding::SaveAttribs(const char* file)
{
    CGridObj::SaveAttribs(file);
    SaveAttribDWord("ScriptID", file, m_dwScriptID, "脚本标识ID");
    return 0;
}

int CBuilding::LoadAttribs(const char* file)
{
    CGridObj::LoadAttribs(file);
    m_dwScriptID = LoadProfileDWord("Attrib", "ScriptID", file, kDefaultScriptID);
    return 0;
}

void CBuilding::OnAttachToScene()
{
    CGridObj::OnAttachToScene();
    if (m_dwScriptID == 0xFFFFFFFFu || !m_pScene) return;
    CScriptObjectMng* mng = m_pScene->GetScriptObjMng();
    if (!mng) return;
    mng->AddObject(this);
    CObjectScriptInfo* info = mng->GetObjectScriptInfo(m_dwScriptID);
    if (!info) return;
    if (g_SysGobals.nRunMode == CODE_WORKMODE_SERVER)
        info->dwState = m_byCurrentMeshIndex;
    else if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && info->dwState != 0xFFFFFFFFu &&
             info->dwState < static_cast<DWORD>(GetNumForms()))
    {
        SetCurrentFormIndex(static_cast<int>(info->dwState), 0);
        PlayAni(static_cast<uint8_t>(info->dwState), static_cast<ENUM_ANIPLAY_MODE>(info->dwMode), 1.0f, 0.0f);
    }
}

HRESULT CBuilding::RenderWhole(IDirect3DDevice8* device)
{
    const HRESULT hr = CGridObj::RenderWhole(device);
    const SActorAttrib* attrib = GetAttrib();
    CMirvaneDrawTools* tools = g_SysGobals.pDrawTools;
    if (m_nObjType != 0 || !attrib || !device || !tools || GetBoundBox()->IsEmpty()) return hr;
    std::string name = attrib->GetFileName();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.find("ICE") == std::string::npos) return hr;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
    tools->DrawBoundBox(*GetBoundBox(), 0xFF3F7F3F, 0);
    return hr;
}

void CBuilding::OnDetachFromScene()
{
    CGridObj::OnDetachFromScene();
    if (g_SysGobals.nRunMode != CODE_WORKMODE_SERVER || m_dwScriptID == 0xFFFFFFFFu || !m_pScene) return;
    if (CScriptObjectMng* mng = m_pScene->GetScriptObjMng()) mng->RemoveObject(this);
}

int CBuilding::DealScriptCmd(DWORD kind, const void* data, DWORD length)
{
    if (kind != 0 || !data) return 1;
    CBuildingStateInfo state;
    if (state.LoadFromBuffer(data, length) < 0) return 1;
    const int index = state.nID;
    SetCurrentFormIndex(index, 1);
    // The index comes from the network: the animation and the drop sound only for a form the
    // building has.
    if (index < 0 || index >= GetNumForms()) return 1;
    if (GetCurrentAni())
    {
        PlayAni(static_cast<uint8_t>(index), static_cast<ENUM_ANIPLAY_MODE>(state.nState), 1.0f, 0.0f);
        if (m_pAttrib)
            PlaySoundInCurrentScene(&m_vPos, m_pAttrib->GetDropMusicID(index), 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    }
    return 1;
}

void CBuilding::Serialize(CBXArchive& ar)
{
    CGridObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_dwScriptID;
        return;
    }
    uint8_t version = 0;
    ar >> version;
    if (version < 4)
    {
        uint8_t skipped = 0;
        ar >> skipped >> skipped >> skipped;
    }
    if (version >= 3) ar >> m_dwScriptID;
}

// --- CBldMartial

CBldMartial::CBldMartial() = default;

CBldMartial::~CBldMartial() = default;

std::unique_ptr<CObjManager> CBldMartial::NewGarrison()
{
    auto mng = std::make_unique<CObjManager>();
    if (FAILED(mng->Build(8, 0, 8, 8, 0))) return nullptr;
    return mng;
}

HRESULT CBldMartial::Build()
{
    const HRESULT hr = CBuilding::Build();
    if (FAILED(hr)) return hr;
    m_pGarrison = std::make_unique<CObjManager>();
    return m_pGarrison->Build(8, 0, 8, 8, 0);
}

void CBldMartial::Release()
{
    if (m_pGarrison) m_pGarrison->Release();
    m_pGarrison.reset();
    CBuilding::Release();
}

int CBldMartial::IsCanBeOccupied() const
{
    return m_pBanner && CBuilding::IsCanBeOccupied() ? 1 : 0;
}

int CBldMartial::IsCanBeHighLighted(int) const
{
    return GetSafeAttrib()->IsHaveFlag(2u);
}

HRESULT CBldMartial::AttachGarrisoningUnit(DWORD crid)
{
    if (!m_pGarrison || !m_pGarrison->IsBuilt() || m_pGarrison->GetNumber() >= kMaxGarrison) return E_FAIL;
    auto* unit = dynamic_cast<CBattleUnit*>(g_CRTable.GetCmdReceiver(crid));
    if (!unit || !unit->IsBattleUnit()) return E_FAIL;
    unit->StartGarrisoning(GetCRID());
    m_pGarrison->AttachObj(crid);
    return S_OK;
}

HRESULT CBldMartial::DetachGarrisoningUnit(DWORD crid)
{
    if (!m_pGarrison || !m_pGarrison->IsBuilt() || crid == 0xFFFFFFFFu) return E_FAIL;
    return m_pGarrison->DetachObj(crid) ? S_OK : E_FAIL;
}

HRESULT CBldMartial::DetachGarrisoningUnitByIndex(DWORD index)
{
    if (!m_pGarrison || !m_pGarrison->IsBuilt()) return E_FAIL;
    return m_pGarrison->DetachObjByIndex(index) ? S_OK : E_FAIL;
}

DWORD CBldMartial::GetGarrisonUnitCRID(DWORD index) const
{
    return m_pGarrison ? m_pGarrison->GetObjCRID(index) : 0xFFFFFFFFu;
}

DWORD CBldMartial::GetNumGarrisonUnits() const
{
    return m_pGarrison ? m_pGarrison->GetNumber() : 0;
}

DWORD CBldMartial::GetGarrisonUnitArrayLenth() const
{
    return m_pGarrison ? m_pGarrison->GetLength() : 0;
}

void CBldMartial::CloneUnitState(CBattleUnit* unit)
{
    if (!unit) return;
    SetPos(unit->GetPos(), 1);
    SetDir(unit->GetDir(), 1);
    SetScalingRef(unit->GetScalingRef());
    SetHP(unit->GetHP());
}

const D3DXVECTOR3* CBldMartial::GetBannerPos() const
{
    return m_pBanner ? m_pBanner->GetPos() : GetCenterPos();
}

DWORD CBldMartial::GetBannerCRID() const
{
    return m_pBanner ? m_pBanner->GetCRID() : 0xFFFFFFFFu;
}

void CBldMartial::OnAttachToScene()
{
    CBuilding::OnAttachToScene();
    if (m_pBanner)
    {
        CSceneObj::KillObj(m_pBanner->GetCRID(), 3);
        m_pBanner = nullptr;
    }
    CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
    const DWORD formID = GetFormID(0);
    SGridObjForm* form = lib && formID != 0xFFFFFFFFu ? lib->GetForm(formID) : nullptr;
    CObjBuilder* builder = CObjBuilder::m_pObjBuilder;
    if (!form || !m_pScene || !builder) return;
    short cx = 0, cz = 0;
    if (!form->GetFirstCustomPos(cx, cz, kBannerTag)) return;
    int mx = 0, mz = 0;
    MUTAG_TagPosToMapPos(mx, mz, cx, cz, 1, 1, m_eGridDir, GetMapPosX(), GetMapPosZ());
    CSceneObj* obj = nullptr;
    builder->CreateObj(obj, 1001, m_pScene->GetSceneIndex());
    auto* banner = dynamic_cast<CIndicateFlag*>(obj);
    if (!banner) return;
    SIndicateFlagInit init;
    init.m_fDir = m_fDir;
    init.m_vPos = D3DXVECTOR3(static_cast<float>(mx) + 0.5f, GetHeight(), static_cast<float>(mz) + 0.5f);
    init.m_dwBelongBuildingCRID = GetCRID();
    banner->Init(&init);
    m_pBanner = banner;
    m_pScene->AttachObj(banner->GetCRID(), static_cast<ECurrentState>(2));
}

void CBldMartial::OnDetachFromScene()
{
    CBuilding::OnDetachFromScene();
    if (!m_pBanner) return;
    m_fBannerHP = m_pBanner->GetHP();
    if (m_pScene) m_pScene->DetachObj(m_pBanner->GetCRID());
}

HRESULT CBldMartial::BeOccupied(uint8_t side)
{
    if (!IsCanBeOccupied()) return E_FAIL;
    if (side == 255) return S_OK;
    CGameEvent event;
    event.SetTime(GetClockAppTime());
    event.SetPos(&m_vPos);
    event.SetRadarEvent(1);
    event.SetLevel(static_cast<ENUM_GAMEEVENT_LEVEL>(0));
    event.SetRepeatFilter(0, 0);
    SRollingHelp help;
    help.Set(u"XXX Captured... temp string", 1.5f, 0xFFFFFF00u, 1, 0, 2, 5, 0xFFFFFFFFu, 0);
    event.SetRollingHelp(&help);
    if (CGameEventCenter* centre = CGameEventCenter::GetGameEventCenter())
        centre->SentEvent(&event, CGameEventCenter::ALL_COUNTRIES);
    return S_OK;
}

void CBldMartial::Serialize(CBXArchive& ar)
{
    CBuilding::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_fBannerHP;
        if (m_pGarrison && m_pGarrison->IsBuilt()) m_pGarrison->Serialize(ar);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version >= 4) ar >> m_fBannerHP;
    if (version == 2)
    {
        uint32_t count = 0;
        ar >> count;
        m_pGarrison = NewGarrison();
        for (DWORD i = 0; i < kMaxGarrison; ++i)
        {
            uint32_t crid = 0;
            ar >> crid;
            if (crid != 0xFFFFFFFFu && m_pGarrison) m_pGarrison->AttachObj(crid);
        }
    }
    if (version >= 3 && m_pGarrison && m_pGarrison->IsBuilt()) m_pGarrison->Serialize(ar);
}
