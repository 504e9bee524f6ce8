#include "brelix/BXArchive.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "objects/world/SmokeEffect.h"
#include "system/command/CmdCenter.h"
#include "system/scene/Scene.h"
#include "vantor/MeshAni.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kBumperMoveCmd = 112;
constexpr DWORD kBumperFoldCmd = 174;
constexpr ECurrentState kBumperAttachState = static_cast<ECurrentState>(2);
}  // namespace

HRESULT CBumperBuilding::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    FillSiegeBuildingMoveCommand(cmd, para, GetCRID());
    return 0;
}

void CBumperBuilding::Expanding()
{
    if (!m_pBumper) return;
    m_pBumper->SetLiving(1);
    m_pBumper->SetHP(GetHP());
    if (CScene* scene = GetScene())
    {
        scene->AttachObj(m_pBumper->GetCRID(), kBumperAttachState);
        scene->DetachObj(GetCRID());
    }
    m_pBumper->Expand(0, 0, 0, m_pBumper->GetDir(), nullptr, nullptr);
}

HRESULT CBumperBuilding::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead()) return 0;
    if (cmd.m_dwCmdID == kBumperMoveCmd)
    {
        TerminateCurrentCachedCmd();
        Expanding();
        if (m_pBumper) CCmdCenter::FilterCmdDefault(m_pBumper->GetCRID(), cmd);
    }
    else if (cmd.m_dwCmdID == kBumperFoldCmd)
        TerminateCurrentCachedCmd();
    return 0;
}

HRESULT CBumperBuilding::FrameMove()
{
    const HRESULT hr = CBuilding::FrameMove();
    if (FAILED(hr)) return hr;
    CMeshAni* ani = GetCurrentAni();
    if (!ani || ani->GetFrameIndex() != kSmokeFrame) return hr;
    D3DXVECTOR3 at = *GetPos();
    switch (m_eGridDir)
    {
        case GRIDOBJ_DIR_1:
            at.x += 1.0f;
            break;
        case GRIDOBJ_DIR_2:
            at.z -= 1.0f;
            break;
        case GRIDOBJ_DIR_3:
            at.x -= 1.0f;
            break;
        default:
            at.z += 1.0f;
            break;
    }
    const float size = 0.5f + static_cast<float>(msvc_rand()) / 32767.0f;
    Effect_BirthSmoke(EFFECT_SMOKE_PLAIN, m_pScene, &at, size, 3, 2.0f, 1.0f, 1.0f, -1.0f, nullptr);
    return hr;
}

void CBumperBuilding::Serialize(CBXArchive& ar)
{
    CBuilding::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

// --- bridge site and ladder bridge

void CBridgeSiteGrid::Serialize(CBXArchive& ar)
{
    CBuilding::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

CBldLadderBridge::~CBldLadderBridge() = default;

HRESULT CBldLadderBridge::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    FillSiegeBuildingMoveCommand(cmd, para, GetCRID());
    return 0;
}

void CBldLadderBridge::Release()
{
    if (m_bOwnsCar && m_pLadderCar)
    {
        m_pLadderCar->SetBldLadderBridge(nullptr);
        FreeSiegeObj(m_pLadderCar);
    }
    m_pLadderCar = nullptr;
    m_bOwnsCar = 0;
    CBldMartial::Release();
}

int CBldLadderBridge::HaveSomeUnit() const
{
    const SGridObjForm* form = GetCurrentForm();
    if (!form) return 0;
    constexpr uint16_t kBridgeDeck = (1u << 5) | (1u << 6);
    for (DWORD i = 0; i < form->GetNumTags(); ++i)
    {
        const SMapUnitTAG* tag = const_cast<SGridObjForm*>(form)->GetTag(i);
        if ((tag->flag & kBridgeDeck) != kBridgeDeck) continue;
        int x = 0, z = 0;
        MUTAG_TagPosToMapPos(x, z, tag->x, tag->y, 1, 1, m_eGridDir, GetMapPosX(), GetMapPosZ());
        const CPointerArray* found = const_cast<CBldLadderBridge*>(this)->GetDynamicUnitByMU(x, z);
        for (DWORD k = 0; found && k < found->GetNumber(); ++k)
        {
            const auto* obj = static_cast<const CSceneObj*>((*found)[k]);
            if (obj && obj != this && obj->IsDynamicObj()) return 1;
        }
    }
    return 0;
}

void CBldLadderBridge::Expanding()
{
    if (HaveSomeUnit() || !m_pLadderCar) return;
    CLadderCar* car = m_pLadderCar;
    car->InShrinking(1);
    car->SetLiving(1);
    car->SetHP(GetHP());
    car->SetPos(GetPos(), 1);
    car->SetRooted(0);
    if (CScene* scene = GetScene())
    {
        scene->AttachObj(car->GetCRID(), kBumperAttachState);
        scene->DetachObj(GetCRID());
    }
    car->Expand(0, 1, 0, car->GetDir(), nullptr, nullptr);
}

HRESULT CBldLadderBridge::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead()) return 0;
    if (cmd.m_dwCmdID == kBumperMoveCmd || cmd.m_dwCmdID == kBumperFoldCmd)
    {
        TerminateCurrentCachedCmd();
        Expanding();
        if (cmd.m_dwCmdID == kBumperMoveCmd) m_SavedCmd = cmd;
    }
    return 0;
}

HRESULT CBldLadderBridge::LogicFrame()
{
    const HRESULT hr = CBldMartial::LogicFrame();
    if (FAILED(hr) || m_pLadderCar) return hr;
    if (auto* car = dynamic_cast<CLadderCar*>(NewSiegeEngineFor(1301, *this)))
    {
        car->AdoptBldLadderBridge(this);
        m_pLadderCar = car;
        m_bOwnsCar = 1;
    }
    return hr;
}

void CBldLadderBridge::Serialize(CBXArchive& ar)
{
    CBldMartial::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}
