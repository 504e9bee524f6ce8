#include "rules/records/KVMonsterMaster.h"

#include <new>

#include "rules/front/ICmdCentral.h"
#include "rules/front/KVRoom.h"

int CKVMonsterMaster::RecruitMonster(CKVRoom*, int)
{
    return 0;
}

void CKVMonsterMaster::IncreaseMonsterMasterSettings(int count, float delay, int enable, int onRadar, float dir,
                                                     float randRange, int autoDisable, int birthOnStartPoint)
{
    m_nMaxNum += count;
    m_fDelay = delay;
    m_bEnable = enable;
    m_bAllwaysOnRadar = onRadar;
    m_fDir = dir;
    m_fRandRange = randRange;
    m_bAutoDisable = autoDisable;
    m_bAllwaysBirthOnStartPoint = birthOnStartPoint;
}

CKVTAMonsterMaster::CKVTAMonsterMaster(int travelAreaID, CKvRoomMonsterMaster* owner)
    : m_nTravelAreaID(travelAreaID), m_pRoomMaster(owner)
{
    CKVRoom* room = owner ? owner->GetRoom() : nullptr;
    if (gpKVCmdCentral && room)
    {
        int params[4];
        params[0] = room->GetInt(1);
        params[1] = travelAreaID;
        SetHostParamAddress(&params[2], &m_fAcreage);
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, MSG_ASK_AREA_VALUE, params, 4, nullptr, -1);
    }
    if (!(m_fAcreage >= 0.0f)) m_fAcreage = -1.0f;  // NaN too
    if (m_fAcreage > 1048576.0f) m_fAcreage = 1048576.0f;
}

CKvRoomMonsterMaster::CKvRoomMonsterMaster(CKVRoom* room)
    : m_apTravelAreaMasters(TRAVEL_AREA_SLOTS, nullptr), m_pRoom(room)
{
}

CKvRoomMonsterMaster::~CKvRoomMonsterMaster()
{
    for (CKVTAMonsterMaster* master : m_apTravelAreaMasters) delete master;
}

CKVTAMonsterMaster* CKvRoomMonsterMaster::MakeTravelAreaMaster(int travelAreaID)
{
    if (travelAreaID < 0 || travelAreaID >= static_cast<int>(m_apTravelAreaMasters.size())) return nullptr;
    CKVTAMonsterMaster*& slot = m_apTravelAreaMasters[static_cast<size_t>(travelAreaID)];
    if (!slot)
    {
        slot = new (std::nothrow) CKVTAMonsterMaster(travelAreaID, this);
        if (slot) ++m_nNumTravelAreaMasters;
    }
    return slot;
}

CKVTAMonsterMaster* CKvRoomMonsterMaster::GetMonsterMaster(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(m_apTravelAreaMasters.size())) return nullptr;
    return m_apTravelAreaMasters[static_cast<size_t>(slot)];
}

const CKVTAMonsterMaster* CKvRoomMonsterMaster::GetMonsterMaster(int slot) const
{
    return const_cast<CKvRoomMonsterMaster*>(this)->GetMonsterMaster(slot);
}

HRESULT CKVMonsterMaster::ReduceMonsterNumber()
{
    if (m_nCurNum < 1) return E_FAIL;
    --m_nCurNum;
    return S_OK;
}
