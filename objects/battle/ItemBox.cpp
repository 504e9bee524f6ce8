// The item box: its box state on both sides of the wire, its map record and its init record.
#include "objects/battle/ItemBox.h"

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendObjInitData.h"
#include "rules/front/KVObject.h"
#include "system/command/NetUpdateRecords.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObjRecords.h"

namespace
{
constexpr DWORD kItemBoxPlaceError = 0x60010000u;
constexpr const char* kItemBoxSource = "ItemBox";
}  // namespace

HRESULT CItemBox::Build()
{
    const HRESULT hr = CBattleUnit::Build();
    if (hr < 0 || GetObjType() != 1158) return hr;
    return Init(nullptr);
}

void CItemBox::Serialize(CBXArchive& ar)
{
    CNPC::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

uint8_t CItemBox::CalcMeshIndex(ENUM_BATTLEUNIT_STATE state)
{
    if (m_nBoxState == ITEMBOX_OPENED || m_nBoxState == ITEMBOX_SHOWN_OPEN) return 1;
    return CNPC::CalcMeshIndex(state);
}

void CItemBox::SetItemBoxState(int state)
{
    m_nBoxState = state;
    if (IsServer())
        ChangeProp(kBoxStateProp);
    else if (state == ITEMBOX_OPENED)
        SetBattleUnitLogic(BUL_DEATH);
}

void CItemBox::InitChangePropArray()
{
    CNPC::InitChangePropArray();
    AddProp(kBoxStateProp);
}

int CItemBox::FillPropValue(SNetUpdatePropInfo* info)
{
    const int result = CNPC::FillPropValue(info);
    if (info && info->m_wPropID == kBoxStateProp && GetKVObject())
    {
        const int32_t state = m_nBoxState;
        info->SetPropA(&state, static_cast<int>(sizeof(state)));
    }
    return result == -1 ? result : 1;
}

int CItemBox::ReceivePropValue(const SNetUpdatePropHeader* header)
{
    const int result = CNPC::ReceivePropValue(header);
    if (!header || header->m_wPropID != kBoxStateProp || header->GetPropSize() < sizeof(int32_t))
        return result == -1 ? result : 1;
    int32_t value = 0;
    header->ReadData(&value, sizeof(value));
    if (value == ITEMBOX_CLOSED || value == ITEMBOX_OPENED) SetItemBoxState(value);
    return 1;
}

int CItemBox::GetInitData(void* buffer, DWORD* length)
{
    if (!buffer || !length) return E_FAIL;
    CItemBoxInitData record;
    record.m_dwSceneID = GetSceneID();
    record.m_fX = GetPos()->x;
    record.m_fZ = GetPos()->z;
    record.m_fDir = GetDir();
    const CKVObject* rules = GetKVObject();
    record.m_dwNameTextID = rules ? static_cast<uint32_t>(rules->GetInt(28)) : 0xFFFFFFFFu;
    record.m_nBoxState = m_nBoxState;
    const int saved = record.SaveToBuffer(buffer, *length);
    if (saved < 0) return E_FAIL;
    *length = static_cast<DWORD>(saved);
    return 0;
}

int CItemBox::SetInitData(const void* buffer, DWORD length)
{
    return SetInitData(GetExcelID(), buffer, length);
}

int CItemBox::SetInitData(DWORD excelID, const void* buffer, DWORD length)
{
    CItemBoxInitData record;
    if (!buffer || record.LoadFromBuffer(buffer, length) < 0) return E_FAIL;
    SetExcelID(excelID, 1);
    if (SSceneObjAttrib* attrib = GetObjAttrib()) attrib->m_dwNameID = record.m_dwNameTextID;
    static constexpr SInitPlaceErrors kPlaceErrors = {
        kItemBoxPlaceError,
        kItemBoxSource,
        260,
        "CItemBox::SetInitData GetScene() = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
        243,
        "CItemBox::SetInitData pScene = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
        234,
        "CItemBox::SetInitData Failed to attach a kv unit to scene, scene id=%u, Obj CRID=%u, Obj Actor id=%u"};
    if (PlaceByInitRecord(*this, record.m_dwSceneID, record.m_fX, record.m_fZ, record.m_fDir, false, kPlaceErrors) < 0)
        return E_FAIL;
    SetItemBoxState(record.m_nBoxState);
    RequestBillboard();
    return 0;
}
