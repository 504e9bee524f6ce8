// The commands a game server host sends into the library (scope 5, IDs 2003-2036).

#include <cmath>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/commands/KvCmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/items/KVFunc_ItemGive.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/records/OptCommand.h"
#include "rules/records/SceneRecordStore.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr const char* kCmdCentralSource = "KvCmdCentral";
// Highest object ID a host command may name.
constexpr int kCmdCentralMaxObjectID = 0xFFEFF;

// A value of the friend-state block at a byte offset.
template <class T>
T CmdCentralWordAt(const int* words, int offset)
{
    T value{};
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(words) + offset, sizeof(T));
    return value;
}

void CmdCentralAppendInt(std::vector<uint8_t>& body, int32_t value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    body.insert(body.end(), bytes, bytes + sizeof(value));
}

const char* CmdCentralRoomIndexOf(DWORD sceneID)
{
    const CKVOperatorMng* manager = CKVOperatorMng::m_pKVOperatorMng;
    const char* index = manager ? GetKvRoomIndexBySceneID(manager->m_pSceneLib, sceneID) : nullptr;
    return index ? index : "";
}
}  // namespace

int CKvCmdCentral::SetKVObjectCRID(int objectID, int crid)
{
    if (objectID < 0 || objectID > kCmdCentralMaxObjectID || !gpKVObjList) return -1;
    if (static_cast<unsigned>(objectID) >= gpKVObjList->GetMaxMaxKvObjs()) return -1;
    CKVObject* object = gpKVObjList->GetByIndex(objectID);
    if (!object || object->ID() != objectID) return -1;
    object->SetActorCRID(crid);
    return 1;
}

int CKvCmdCentral::SetPlayerInExitFlag(int playerCRID, int flag)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(playerCRID);
    if (!player) return -1;
    player->InEnter(flag);
    return 1;
}

void CKvCmdCentral::OnFriendStateChange(const int* words)
{
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(CmdCentralWordAt<int32_t>(words, 58));
    if (!player) return;
    const int32_t friendID = CmdCentralWordAt<int32_t>(words, 167);
    char16_t name[SKVFriendInfo::NAME_LEN] = {};
    std::memcpy(name, reinterpret_cast<const uint8_t*>(words) + 72, sizeof(name));
    int nameLength = 0;
    while (nameLength < SKVFriendInfo::NAME_LEN && name[nameLength]) ++nameLength;

    SKVFriendInfo info;
    info.dwGlobleID = static_cast<DWORD>(friendID);
    info.dwUserID = 0xFFFFFFFFu;
    info.byKind = 0;
    info.fPrestige = 0.0f;
    std::memcpy(info.byName, name, static_cast<size_t>(nameLength) * sizeof(char16_t));
    player->GetFriendGroup().SetFriendInfo(&info);

    if (CmdCentralWordAt<int32_t>(words, 66) == 0) return;
    const DWORD mask = CmdCentralWordAt<DWORD>(words, 54);
    DWORD present = 0;
    std::vector<uint8_t> values;
    auto take = [&](DWORD bit) -> bool
    {
        if (!(mask & bit)) return false;
        present |= bit;
        return true;
    };
    if (take(0x1))
    {
        CmdCentralAppendInt(values, nameLength * 2);
        const auto* bytes = reinterpret_cast<const uint8_t*>(name);
        values.insert(values.end(), bytes, bytes + nameLength * 2);
    }
    if (take(0x2)) CmdCentralAppendInt(values, CmdCentralWordAt<uint8_t>(words, 149));
    if (take(0x8)) CmdCentralAppendInt(values, TruncToInt32(std::round(CmdCentralWordAt<float>(words, 264))));
    if (take(0x800000)) CmdCentralAppendInt(values, CmdCentralWordAt<uint8_t>(words, 218));
    if (take(0x1000000)) CmdCentralAppendInt(values, CmdCentralWordAt<uint16_t>(words, 152));
    if (take(0x2000000)) CmdCentralAppendInt(values, CmdCentralWordAt<int32_t>(words, 167));
    if (take(0x4000000)) CmdCentralAppendInt(values, CmdCentralWordAt<int32_t>(words, 175));
    if (take(0x8000000)) CmdCentralAppendInt(values, CmdCentralWordAt<uint8_t>(words, 239));
    if (take(0x10000000)) CmdCentralAppendInt(values, CmdCentralWordAt<int32_t>(words, 276));
    if (take(0x20000000))
    {
        CmdCentralAppendInt(values, CmdCentralWordAt<uint8_t>(words, 298));
        for (int i = 0; i < 4; ++i) CmdCentralAppendInt(values, CmdCentralWordAt<int32_t>(words, 280 + 4 * i));
        CmdCentralAppendInt(values, CmdCentralWordAt<uint16_t>(words, 296));
    }
    if (take(0x40000000)) CmdCentralAppendInt(values, CmdCentralWordAt<int32_t>(words, 300));

    std::vector<uint8_t> body;
    CmdCentralAppendInt(body, static_cast<int32_t>(present));
    CmdCentralAppendInt(body, friendID);
    body.insert(body.end(), values.begin(), values.end());
    const DWORD pair = CmdCentralWordAt<DWORD>(words, 62);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13313, static_cast<WORD>(pair & 0xFFFF), 1,
                                       static_cast<WORD>(pair >> 16), body.data(), static_cast<WORD>(body.size()));
}

int CKvCmdCentral::RunHostCommand(CKVMsgItem* item)
{
    COptCommand* header = item->GetOptMsgHeader();
    const WORD id = header->m_wValue;
    if (id < HOST_CMD_FIRST || id > HOST_CMD_LAST) return 1;
    int p[FRIEND_STATE_WORDS];
    for (int& word : p) word = -1;
    const int count = OPT_getIntParams(header, p, FRIEND_STATE_WORDS);
    CKVOperatorMng* manager = m_pKVOperatorMng;

    switch (id)
    {
        case 2003:
            SetKVObjectCRID(p[0], p[1]);
            break;
        case 2004:
            SetPlayerInExitFlag(p[0], p[1]);
            break;
        case 2008:
        {
            int words[3] = {p[2], p[3], KVF_Fight_Dice_Hit(p[0], p[2])};
            if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1013, words, 3, nullptr, -1);
            break;
        }
        case 2009:
        {
            if (!manager) break;
            const int result = manager->DoPickItem(p[0], p[1]);
            if (result >= 0) break;
            const CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[0]);
            const CKVItem* pickedItem = CKVOperatorMng::GetItemByID(p[1]);
            OutputWarning(0x50010002u, kCmdCentralSource, __LINE__,
                          "检道具失败<1>：角色GlobleID<%d>;道具数据表ID<%d>,CRID<%d>;错误号<%d>",
                          player ? player->IDGlobal() : -911, pickedItem ? pickedItem->GetInt(3) : -44, p[1], result);
            break;
        }
        case 2010:
        {
            CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(item->m_nTarget);
            if (!player) break;
            SVariant32 block;
            std::memcpy(block.nWords, &p[4], sizeof(block.nWords));
            ChangeRoom(player, CmdCentralRoomIndexOf(static_cast<DWORD>(p[0])), p[1], p[2], &block, p[3], 0xFFFFFFFFu,
                       0);
            break;
        }
        case 2011:
            if (!manager) break;
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[0]))
            {
                manager->DoPlayerResurrect(player, p[1], static_cast<DWORD>(p[2]), static_cast<float>(p[3]),
                                           static_cast<float>(p[4]), static_cast<DWORD>(p[3]),
                                           static_cast<float>(p[5]));
            }
            break;
        case 2013:
            SceneRecordStore().EnsureBlock(p[0], p[1]);
            break;
        case 2014:
            if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(p[1])) person->OnBeginNPCInquiry(p[0], 1);
            break;
        case 2015:
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[1]))
                player->DealP2PTradeAction(2, p[0], 0xFFFF, 0xFFFF);
            break;
        case 2016:
        {
            CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[1]);
            CKVPerson* person = CKVOperatorMng::GetPersonByCRID(p[0]);
            if (player && person) OpenItemBox(player, person, 0xFFFFFFFFu);
            break;
        }
        case 2018:
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[1]))
            {
                CPersonStack current(player);
                player->RequestStall(p[0]);
            }
            break;
        case 2019:
        {
            if (count < 3) break;
            CKVRoom** out = GetHostParamAddress<CKVRoom*>(&p[1]);
            if (!out) break;
            CKVPlayer* player = CKVOperatorMng::GetPlayerByIDNet(item->m_nTarget);
            *out = LoadRoom(player, CmdCentralRoomIndexOf(static_cast<DWORD>(p[0])), static_cast<DWORD>(p[0]));
            break;
        }
        case 2020:
            if (count >= 2) InfoFromOtherServer(GetHostParamAddress<SCommandToGSInfo>(&p[0]));
            break;
        case 2021:
        {
            if (count < 3 || !CKVFriendMng::m_pKVFriendMng) break;
            const SFriendChangeRecord* record = GetHostParamAddress<SFriendChangeRecord>(&p[1]);
            if (!record) break;
            char16_t name[SFriendChangeRecord::NAME_LEN + 1] = {};
            for (int i = 0; i < SFriendChangeRecord::NAME_LEN && record->szName[i]; ++i) name[i] = record->szName[i];
            CKVFriendMng::m_pKVFriendMng->SendAllFriendMyChange(static_cast<DWORD>(record->nGlobalID), name, p[0]);
            break;
        }
        case 2026:
        {
            if (count < 2 || !CKVChatCtrl::m_pKVChatCtrl) break;
            SBroadcastMessage* message = GetHostParamAddress<SBroadcastMessage>(&p[0]);
            if (message) CKVChatCtrl::m_pKVChatCtrl->ChatSystemMsg(message, message->szText, 0, 0);
            break;
        }
        case 2027:
        {
            if (p[0] == -1) break;
            CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(p[0]));
            if (room && room->GetRoomMonsterMaster()) room->GetRoomMonsterMaster()->CheckAndRecruitMonster(0, 0);
            break;
        }
        case 2030:
            if (count >= FRIEND_STATE_WORDS) OnFriendStateChange(p);
            break;
        case 2031:
            if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(p[0]))
            {
                if (person->GetInt(50) == p[1]) break;
                person->SetInt(50, p[1]);
                int words[2] = {34, person->GetActorCRID()};
                if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1011, words, 2, nullptr, -1);
            }
            break;
        case 2032:
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[0]))
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, static_cast<WORD>(p[1]),
                                                   static_cast<WORD>(p[2]), static_cast<WORD>(p[3]), nullptr, 0);
            break;
        case 2033:
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(p[0]))
                player->GetFriendGroup().SetFriendPrestige(static_cast<DWORD>(p[1]), static_cast<float>(p[2]));
            break;
        case 2034:
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[0]))
                PersonKill(player, 2, nullptr);
            else
                OutputWarning(0x50010000u, kCmdCentralSource, __LINE__, "CMD_GSTOKV_SUICIDE消息，角色找不到！");
            break;
        case 2035:
            if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(p[1]))
            {
                if (p[0] == -1)
                    player->EndMining(1);
                else if (manager)
                    manager->PlayerDoMining(player, CKVOperatorMng::GetPersonByCRID(p[0]));
            }
            break;
        case 2036:
            if (manager) manager->LoadScene(static_cast<DWORD>(p[0]));
            break;
        default:
            break;
    }
    return 1;
}
