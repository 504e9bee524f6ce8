#include "objects/net/SendInfoCmd.h"

#include "objects/net/WireEncoding.h"

using objwire::Io;
using objwire::IoCoord;
using objwire::IoHundredths;
using objwire::IoPlaceFloat;
using objwire::IoTurn;
using objwire::IoVersion;

namespace
{
constexpr uint32_t kCmdRecordVersion = 1000;
constexpr uint32_t kSoulRecordVersion = 1001;
}  // namespace

int CIdleInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint8_t>(ar, 0);
    IoCoord(ar, m_fX);
    IoCoord(ar, m_fZ);
    return 1;
}

int CMoveInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, 0);
    IoCoord(ar, m_fX);
    IoCoord(ar, m_fZ);
    IoCoord(ar, m_fDestX);
    IoCoord(ar, m_fDestZ);
    uint8_t state = static_cast<uint8_t>((m_bRunning ? 0x80 : 0) | (m_nLogic & 0x7F));
    Io(ar, state);
    if (ar.IsLoading())
    {
        m_bRunning = (state >> 7) & 1;
        m_nLogic = state & 0x7F;
    }
    Io(ar, m_dwTargetCRID);
    Io(ar, m_nAttackObjID);
    IoHundredths(ar, m_fAttackTimer);
    return 1;
}

int CBeatBackInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, 0);
    objwire::IoUByte(ar, m_nBeHitKind);
    IoTurn(ar, m_fDir);
    Io(ar, m_fValue);
    return 1;
}

int CUseKvItemInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, 0);
    Io(ar, m_dwUsedObjID);
    return 1;
}

int CDoAttackInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint8_t>(ar, 0);
    objwire::IoSByte(ar, m_nTargetLogic);
    IoTurn(ar, m_fDir);
    Io(ar, m_byAttackFlags);
    IoCoord(ar, m_fX);
    IoCoord(ar, m_fZ);
    IoCoord(ar, m_fTargetX);
    IoCoord(ar, m_fTargetZ);
    Io(ar, m_dwSkillID);
    Io(ar, m_dwAttackStep);
    Io(ar, m_dwTargetCRID);
    Io(ar, m_nAttackObjID);
    IoHundredths(ar, m_fAttackTimer);
    return 1;
}

int CSetPosInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    if (!IoPlaceFloat(ar, m_fX)) return 0;
    return IoPlaceFloat(ar, m_fZ) ? 1 : 0;
}

int CDeathInfo::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CSetPosInfo::Serialize(ar, dwPara)) return 0;
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    Io(ar, m_fDeathValue);
    return 1;
}

int CSetDirInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    if (!IoPlaceFloat(ar, m_fX) || !IoPlaceFloat(ar, m_fZ)) return 0;
    return IoPlaceFloat(ar, m_fDir) ? 1 : 0;
}

int CMuRectifyInfo::Serialize(CBXArchive& ar, DWORD)
{
    uint8_t bytes[3] = {};
    if (ar.IsStoring())
    {
        const uint32_t word =
            (static_cast<uint32_t>(m_wUnitX & 0x3FF) << 4) | (static_cast<uint32_t>(m_wUnitZ & 0x3FF) << 14);
        bytes[0] = static_cast<uint8_t>(word);
        bytes[1] = static_cast<uint8_t>(word >> 8);
        bytes[2] = static_cast<uint8_t>(word >> 16);
        ar.Write(bytes, 3);
    }
    else
    {
        ar.Read(bytes, 3);
        const uint32_t word =
            bytes[0] | (static_cast<uint32_t>(bytes[1]) << 8) | (static_cast<uint32_t>(bytes[2]) << 16);
        m_wUnitX = static_cast<uint16_t>((word >> 4) & 0x3FF);
        m_wUnitZ = static_cast<uint16_t>((word >> 14) & 0x3FF);
    }
    return 1;
}

int CSoulInfo::Serialize(CBXArchive& ar, DWORD)
{
    const uint32_t version = IoVersion<uint32_t>(ar, kSoulRecordVersion);
    Io(ar, m_dwSoulTargetID);
    Io(ar, m_fLockTime);
    if (version > 1000) Io(ar, m_dwSoulTargetCRID);
    return 1;
}

int CChangeEquipmentInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    Io(ar, m_nPart);
    Io(ar, m_dwItemID);
    Io(ar, m_nWeaponUseState);
    return 1;
}

int CChangeRideEquipInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    Io(ar, m_nPart);
    Io(ar, m_dwItemID);
    return 1;
}

int CRideInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    Io(ar, m_dwRideID);
    Io(ar, m_nRideState);
    return 1;
}

int CFootballInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    Io(ar, m_dwBallCRID);
    return 1;
}

int CDoActionInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoVersion<uint32_t>(ar, kCmdRecordVersion);
    Io(ar, m_dwActionIndex);
    Io(ar, m_dwTargetCRID);
    Io(ar, m_bApplyPlayer);
    float* places[] = {&m_fOwnX, &m_fOwnZ, &m_fOwnDir, &m_fTargetX, &m_fTargetZ, &m_fTargetDir};
    for (float* place : places)
        if (!IoPlaceFloat(ar, *place)) return 0;
    return 1;
}
