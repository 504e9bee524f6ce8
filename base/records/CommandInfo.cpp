#include "base/records/CommandInfo.h"

#include "base/records/RecordIO.h"

using recio::Io;
using recio::IoFormat;
using recio::IoRaw;

int CDeleteNPCEffect::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nEffectID);
    return 1;
}

int CChangeNPCState::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nID);
    Io(ar, dwValue);
    return 1;
}

int CAttachNPCEffect::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nEffectID);
    Io(ar, nValue);
    Io(ar, nParam);
    return 1;
}

int CCommandNPCForceAttack::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nSkillID);
    Io(ar, fX);
    Io(ar, fY);
    return 1;
}

int CCommandNPCForceAttackAngle::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nSkillID);
    Io(ar, fAngle);
    return 1;
}

int CBuildingStateInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nID);
    Io(ar, nState);
    return 1;
}

int CModiSceneLinkState::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, dwSceneID);
    Io(ar, nLinkID);
    Io(ar, nState);
    return 1;
}

int CBuyGoodsInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nMoney);
    Io(ar, nGoodsID);
    Io(ar, nCount);
    return 1;
}

int CGetMoneyInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    for (int32_t& value : nValue) Io(ar, value);
    return 1;
}

int CChangeGoldInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, nID);
    Io(ar, dwGold);
    return 1;
}

int CKVRoomInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    for (int index : {0, 2, 1, 3, 5, 4, 6, 7}) Io(ar, nInfo[index]);
    IoRaw(ar, wszName, sizeof(wszName));
    return 1;
}

int CKVPlayerPKInfo::Serialize(CBXArchive& ar, DWORD)
{
    IoFormat(ar);
    Io(ar, dwInfo0);
    Io(ar, nInfo1);
    Io(ar, dwInfo3);
    Io(ar, nInfo2);
    Io(ar, nInfo4);
    Io(ar, nInfo5);
    Io(ar, nInfo6);
    Io(ar, nInfo7);
    IoRaw(ar, wszName, sizeof(wszName));
    return 1;
}
