#include "rules/rooms/KVRoom.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/boards/Callboard.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/front/ICmdCentral.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/rooms/KvRoomLogicFrameMng.h"
#include "rules/rooms/RadarVipInfoList.h"
#include "rules/services/DuplicateSceneMng.h"
#include "win32/clock.h"

BYTE CKVRoom::m_AttrTypeTable[CKVRoom::ATTR_COUNT] = {};

CKVRoom::CKVRoom() : m_pRadarVipInfoList(new CRadarVipInfoList)
{
    SetType(KV_TYPE_ROOM);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
    m_tCreateTime = static_cast<int32_t>(plat::Time());
    m_tCopySceneStart = m_tCreateTime;
}

CKVRoom::~CKVRoom()
{
    // A room freed while registered leaves the room logic frames with its master.
    if (m_pRoomMonsterMaster) GetKvRoomLogicFrameMng()->RemoveRoom(this);
    NationLogClose();
}

int CKVRoom::SetCountryRelation(int a, int b, ENUM_RELATION relation)
{
    int result = 0;
    if (SRoomCountryRelation::IsCountry(a) && SRoomCountryRelation::IsCountry(b))
    {
        m_CountryRelation.SetCountryRelation(a, b, relation);
        m_CountryRelation.SetCountryRelation(b, a, relation);
        result = 1;
    }
    SendRoomRelationToGS();
    return result;
}

void CKVRoom::SetCountryRelationActive(int active)
{
    m_CountryRelation.SetCountryRelationActive(active);
    SendRoomRelationToGS();
}

void CKVRoom::SendRoomRelationToGS()
{
    if (!gpKVCmdCentral) return;
    int params[3];
    SetHostParamAddress(params, &m_CountryRelation);
    params[2] = GetInt(1);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, MSG_ROOM_RELATION_TO_GS, params, 3, nullptr, -1);
}

int CKVRoom::AddToDuplicateSceneMng(unsigned int index)
{
    return CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().AddDuplicateScene(index, static_cast<DWORD>(GetInt(1)));
}

SSceneAttrib* CKVRoom::GetSceneAttrib()
{
    if (m_pSceneAttrib) return m_pSceneAttrib;
    int key = GetInt(1);
    if (static_cast<DWORD>(key) >= 1000)
    {
        // A dungeon room reads the attributes of its template scene.
        CExcelTableMng* table = GetExcelTextTableFromType(ETT_TEAM_SYSTEM, nullptr);
        if (!table || table->GetNumItems() == 0) return nullptr;
        const int row = table->FindLn(0, static_cast<int>(static_cast<DWORD>(key) / 1000));
        if (row >= 0) table->Get(row, 1, key, key);
    }
    int words[3] = {key, 0, 0};
    SetHostParamAddress(&words[1], &m_pSceneAttrib);
    SendHostMessage(KV_MSG_GET_SCENE_ATTRIB, words, 3);
    return m_pSceneAttrib;
}

bool IsOldNewPlayerTownSP(int scene)
{
    switch (scene)
    {
        case 90:
        case 91:
        case 103:
        case 104:
        case 105:
        case 106:
        case 116:
        case 117:
        case 118:
            return true;
        default:
            return false;
    }
}
