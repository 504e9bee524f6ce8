// NPCs: the travel area and walk/run switch, and the function NPC: its looks from the NPC
// table, its brain and travel area, and its init record.
#include "objects/battle/NPC.h"

#include <cmath>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendObjInitData.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObject.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/BaseBrain.h"
#include "system/env/RandIntBetween.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"

namespace
{
constexpr DWORD kNpcPlaceError = 0x60010000u;
constexpr ENUM_EXCELTEXTTABLETYPE kNpcTable = static_cast<ENUM_EXCELTEXTTABLETYPE>(10);
constexpr float kNpcInitMoveMin = 0.3f;

int NpcTableInt(DWORD id, int column)
{
    int found = 0;
    return GetExcelTextTableDataInt(kNpcTable, id, column, &found);
}

float NpcTableFloat(DWORD id, int column)
{
    int found = 0;
    return GetExcelTextTableDataFloat(kNpcTable, id, column, &found);
}

DWORD NpcTableDWORD(DWORD id, int column)
{
    int found = 0;
    return GetExcelTextTableDataDWORD(kNpcTable, id, column, &found);
}
}  // namespace

void CNPC::Serialize(CBXArchive& ar)
{
    CBattleUnit::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << uint32_t{0} << m_nTravelAreaID;
        return;
    }
    uint32_t version = 0;
    int32_t area = 0;
    ar >> version >> area;
    m_nTravelAreaID = area;
}

void CNPC::SwitchRunState(int running)
{
    if (!IsServer())
    {
        SetRunning(running);
        return;
    }
    if (!gpKVCmdCentral) return;
    int data[2] = {static_cast<int>(GetCRID()), running ? 1 : 0};
    gpKVCmdCentral->SendMessageA(static_cast<MSG_SCOPE>(5), 2031, data, 2, nullptr, -1);
}

// --- function NPC

HRESULT CFuncNPC::Build()
{
    const HRESULT hr = CBattleUnit::Build();
    if (hr < 0 || GetObjType() != 1152) return hr;
    return CNPC::Init(nullptr);
}

void CFuncNPC::Serialize(CBXArchive& ar)
{
    CNPC::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << uint32_t{0};
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

void CFuncNPC::OnAfterChangeExcelID()
{
    const DWORD id = GetExcelID();
    SPedestal& pedestal = Pedestal();
    pedestal.m_fSpeed1 = KVF_Attrib_Calc_MoveSpeed(NpcTableInt(id, 34));
    pedestal.m_fSpeed0 = KVF_Attrib_Calc_MoveSpeed(NpcTableInt(id, 33));
    pedestal.m_fTurnSpeed = KVF_Attrib_Calc_TurnSpeed(NpcTableInt(id, 43));
    pedestal.SetMoveModeByEnumMoveMode(NpcTableInt(id, 42) & 0xFF);

    SetLevel(NpcTableDWORD(id, 9));
    SetProfession(static_cast<int>(NpcTableDWORD(id, 4)));
    SetCountry(-1);
    SetNameID(NpcTableDWORD(id, 2));
    SetPortraitID(GetAttrib() ? GetAttrib()->m_dwPortraitID : 0xFFFFFFFFu);
    const float maxHP = NpcTableFloat(id, 15);
    SetMaxHP(maxHP);
    SetMaxHP0(0.0f);
    SetHP(maxHP);
    const float maxMana = NpcTableFloat(id, 85);
    SetMaxMana(maxMana);
    SetMaxMana0(0.0f);
    SetMana(maxMana);
    SetSkillInnerStateFlags(0, 0, 0, 0);
    SetSkillExteriorStateFlags(0, 0, 0, 0);
    SetLawman(NpcTableInt(id, 97) == 1 ? 1 : 0);
    CBattleUnit::OnAfterChangeExcelID();
}

void CFuncNPC::OnKvObjectAttached()
{
    CBattleUnit::OnKvObjectAttached();
    CreateBrain();
    if (const CKVObject* rules = GetKVObject()) m_nTravelAreaID = rules->GetInt(42);
}

HRESULT CFuncNPC::SwitchTravelAreaTo(int area, DWORD param)
{
    CNPC::SwitchTravelAreaTo(area, param);
    if (GetDynamicState() != 0) AbortMove();
    if (GetBrain())
    {
        SAIEvent event(4);
        event.m_dwParam[0] = static_cast<uint32_t>(area);
        event.m_dwParam[1] = param;
        OnAIEvent(&event);
    }
    return 0;
}

uint8_t CFuncNPC::IdleMeshIndex(float idleAfter) const
{
    if (!(GetLogicTimer() > idleAfter) || GetBattleUnitState() == BUS_ATTACK) return 2;
    const int r = RandIntBetween(0, 100);
    if (r < 3) return 3;
    if (r < 6) return 4;
    if (r < 9) return 5;
    if (r < 12) return 6;
    if (r < 15) return 7;
    return 2;
}

uint8_t CFuncNPC::CalcMeshIndex(ENUM_BATTLEUNIT_STATE state)
{
    if (state == BUS_MOVE) return IsRunning() ? 1 : 0;
    return IdleMeshIndex(GetSafeAttrib()->m_fMinBemusementTime * 0.5f);
}

int CFuncNPC::FillInitScriptEffects(SInitScriptEffect* effects) const
{
    int count = 0;
    for (const EffectPropInfo& slot : m_ScriptEffect)
    {
        if (slot.m_dwEffectID == 0xFFFFFFFFu) continue;
        effects[count].m_byKind = static_cast<uint8_t>(slot.m_wSingPlace & 0xFF);
        effects[count].m_byLevel = static_cast<uint8_t>(slot.m_wLinkType & 0xFF);
        effects[count].m_dwEffectID = slot.m_dwEffectID;
        ++count;
    }
    return count;
}

void CFuncNPC::ApplyInitScriptEffects(int count, const SInitScriptEffect* effects)
{
    EffectPropInfo slots[kScriptEffects];
    const int used = count < 0 ? 0 : count > kScriptEffects ? kScriptEffects : count;
    for (int i = 0; i < kScriptEffects; ++i)
    {
        if (i < used)
        {
            slots[i].m_wSingPlace =
                static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(effects[i].m_byKind)));
            slots[i].m_wLinkType =
                static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(effects[i].m_byLevel)));
            slots[i].m_dwEffectID = effects[i].m_dwEffectID;
        }
        else
        {
            slots[i] = EffectPropInfo{0, 0, 0xFFFFFFFFu};
        }
    }
    ClientUpdateScriptEffect(slots);
}

int CFuncNPC::PlaceFromInitData(DWORD sceneID, float x, float z, float dir, const SPlaceTexts& texts)
{
    const auto report = [&](int line, const char* format)
    {
        OutputBadlyError(kNpcPlaceError, texts.source, line, format, static_cast<unsigned>(sceneID),
                         static_cast<unsigned>(GetCRID()), static_cast<unsigned>(GetActorID()));
    };
    if (sceneID == GetSceneID())
    {
        CScene* scene = GetScene();
        if (!scene)
        {
            report(texts.noSceneLine, texts.noScene);
            Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            return E_FAIL;
        }
        ClampIntoSceneRect(scene, x, z);
        SetDir(dir, 0);
        JumpToPos(x, z, 0);
        return 0;
    }
    CSceneMng* mng = CSceneMng::GetSceneMng();
    CScene* target = mng ? mng->FindSceneByID(sceneID) : nullptr;
    if (!target)
    {
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return E_FAIL;
    }
    if (CScene* old = GetScene()) old->DetachObj(GetCRID());
    ClampIntoSceneRect(target, x, z);
    SetPos(x, z, 0);
    SetDir(dir, 1);
    if (target->AttachObj(GetCRID(), static_cast<ECurrentState>(2)) < 0)
    {
        report(texts.attachLine, texts.attach);
        Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return E_FAIL;
    }
    return 0;
}

void CFuncNPC::MoveToInitDest(float destX, float destZ)
{
    if (!GetGameMap()) return;
    if (std::fabs(GetPos()->x - destX) + std::fabs(GetPos()->z - destZ) >= kNpcInitMoveMin)
        StartMove(destX, destZ, -1.0f, nullptr, nullptr, 1);
}

int CFuncNPC::GetInitData(void* buffer, DWORD* length)
{
    if (!buffer || !length) return E_FAIL;
    CFuncNPCInitData record;
    record.m_dwSceneID = GetSceneID();
    record.m_fX = GetPos()->x;
    record.m_fZ = GetPos()->z;
    record.m_fDir = GetDir();
    record.m_fDestX = IsMoving() ? GetDestX() : GetPos()->x;
    record.m_fDestZ = IsMoving() ? GetDestZ() : GetPos()->z;
    record.m_nGameSide = GetGameSide();
    CKVObject* rules = GetKVObject();
    record.m_fScaling = rules ? rules->GetFloat(2) : 1.0f;
    record.m_bRadarVip = m_bRadarVip;
    record.m_nRadarIconType = m_nRadarIconType;
    FillInitScriptEffects(record.m_ScriptEffects);
    record.m_dwHirerCRID = GetHirerCRID();
    if (IsKVPersonObject(rules))
    {
        m_dwHirerCRID = static_cast<uint32_t>(rules->GetInt(128));
        if (m_dwHirerCRID != 0xFFFFFFFFu)
        {
            record.m_fMaxHP = rules->GetFloat(5);
            record.m_fMaxMana = rules->GetFloat(7);
            record.m_fHP = rules->GetFloat(4);
            record.m_fMana = rules->GetFloat(6);
        }
    }
    const int saved = record.SaveToBuffer(buffer, *length);
    if (saved < 0) return E_FAIL;
    *length = static_cast<DWORD>(saved);
    return 0;
}

int CFuncNPC::SetInitData(DWORD excelID, const void* buffer, DWORD length)
{
    CFuncNPCInitData record;
    if (!buffer || record.LoadFromBuffer(buffer, length) < 0) return E_FAIL;
    SetExcelID(excelID, 1);
    m_bRadarVip = record.m_bRadarVip;
    m_nRadarIconType = record.m_nRadarIconType;
    static const SPlaceTexts kTexts = {
        "FuncNPC",
        349,
        "CFuncNPC::SetInitData GetScene() = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
        320,
        "CFuncNPC::SetInitData Failed to attach a kv unit to scene, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
    };
    const int placed = PlaceFromInitData(record.m_dwSceneID, record.m_fX, record.m_fZ, record.m_fDir, kTexts);
    if (placed < 0) return placed;
    SetPlayAni(BUS_IDLE);
    MoveToInitDest(record.m_fDestX, record.m_fDestZ);
    SetGameSide(record.m_nGameSide);
    SetKvScaling(record.m_fScaling);
    int count = 0;
    while (count < kInitScriptEffectSlots && record.m_ScriptEffects[count].m_dwEffectID != 0xFFFFFFFFu) ++count;
    ApplyInitScriptEffects(count, record.m_ScriptEffects);
    SetHirerCRID(record.m_dwHirerCRID);
    if (record.m_dwHirerCRID != 0xFFFFFFFFu)
    {
        SetMaxHP(record.m_fMaxHP);
        SetMaxMana(record.m_fMaxMana);
        SetHP(record.m_fHP);
        SetMana(record.m_fMana);
    }
    RequestBillboard();
    return 0;
}
