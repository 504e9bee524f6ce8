#include "netclient/UIMsgProcess.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/packs/PackHeader.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "netclient/WorldMessages.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/ConsoleUI.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "ui/core/ModuleBase.h"
#include "win32/clock.h"

CUIMsgProcess* CUIMsgProcess::m_pUIMsgProcess = nullptr;

CUIMsgProcess::CUIMsgProcess()
{
    if (!m_pUIMsgProcess) m_pUIMsgProcess = this;
}

CUIMsgProcess::~CUIMsgProcess()
{
    if (m_pUIMsgProcess == this) m_pUIMsgProcess = nullptr;
}

namespace
{
// The received messages a player-data handler takes; -1 when the id is none of them.
static_assert(sizeof(SEquipNeedAttChange) == 28);

int ExplainPlayerDataMsg(CPlayerData& data, const BYTE* pack, int total)
{
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    const BYTE* body = pack + HPACK_HEADER_SIZE;
    const int bodyLength = total - static_cast<int>(HPACK_HEADER_SIZE);
    const int p1 = header.wPara[1];
    const int p2 = header.wPara[2];
    const int p3 = header.wPara[3];
    switch (header.wPara[0])
    {
        case 13012:
            if (bodyLength >= 8)
            {
                data.SetDepotMoney(NetReadU32(body, bodyLength, 0));
                data.SetMoney(NetReadU32(body, bodyLength, 4));
            }
            break;
        case 13013:
            data.ReceiveSkillLevelUp(p1, p2, p3, body, bodyLength);
            break;
        case 13017:
            data.ReceiveEndInquiryMsg();
            break;
        case 13122:
            data.ReceiveEnterDepotPasswordMsg(body);
            break;
        case 13123:
            data.ReceiveDepotPasswordMsg(p1, p2, body);
            break;
        case 13124:
            data.OnMsgFormServer(pack, total);
            if (p1 != 0) data.ReceiveOpenDepotMsg(body);
            break;
        case 13174:
            data.ReceiveSetSkillState(body, bodyLength);
            break;
        case 13177:
            data.ReceiveUpdateLeftSkillMsg(body, bodyLength);
            break;
        case 13178:
            data.ReceiveInitPlayerDataMsg(body, bodyLength);
            break;
        case 13253:
            data.ReceiveUnBind(&header);
            break;
        case 13324:
            data.ReceiveUpdatePDItemMsg(pack, total);
            break;
        case 13325:
            // The count is p1 and p2 together; the entries start at p3.
            data.ReceiveUpdatePDItemPosMsg(pack + 4, total - 4);
            break;
        case 13326:
            data.ReceiveUpdatePDItemWearMsg(p1, p2, p3, body, bodyLength);
            break;
        case 13327:
        {
            // The count (p1) is moved into p3's word, where the entries' data begins.
            std::vector<BYTE> copy(pack + 8, pack + total);
            std::memcpy(copy.data(), &header.wPara[1], 2);
            data.ReceiveRemovePDItemMsg(p2, copy.data(), static_cast<int>(copy.size()));
            break;
        }
        case 13329:
            data.ReceiveUpdatePDItemContainMsg(p1, p2, p3, body, bodyLength);
            break;
        case 13343:
            data.SetRollMessage(p1, nullptr, 0, -1);
            break;
        case 13360:
            data.ReceiveUpdateSkillListMsg(p1, body, bodyLength);
            break;
        case 13363:
            data.ReceiveShortCutPosMsg(p1, body, bodyLength);
            break;
        case 13365:
            data.SetEquip(static_cast<uint32_t>(p1));
            break;
        case 13367:
            data.ReceiveRelivePosition(p1, p2, body, bodyLength);
            break;
        case 13368:
            data.ReceiveUpdataBeAttackList(p1, p2, body, bodyLength);
            break;
        case 13372:
            data.ReceiveItemMsg(pack, total);
            break;
        case 13393:
            data.ReceiveCompoundItemMsg(p1, p2, body, bodyLength);
            break;
        case 13526:
            data.ReceiveCooldownItem();
            data.OnMsgFormServer(pack, total);
            break;
        case 13542:
            data.ReceiveUseItem(p1, p2, p3);
            break;
        case 13546:
            data.ReceiveSkillSwitchActiveState(body, bodyLength);
            data.OpenShortCutPanel();
            break;
        case 13547:
            if (bodyLength >= static_cast<int>(sizeof(SEquipNeedAttChange)))
            {
                SEquipNeedAttChange change;
                std::memcpy(&change, body, sizeof(change));
                data.SetEquipNeedAttChange(&change);
            }
            data.OnMsgFormServer(pack, total);
            break;
        case 13707:
            data.ReceiveItemActiveState(pack, total);
            break;
        case 13730:
            // The bags in hand, or the safe depot's bags; the count is p2's low byte.
            if (p1 == 1 || p1 == 16 || p1 == 17 || p1 == 18 || p1 == 32)
                data.SetNumBagInHand(static_cast<BYTE>(p2));
            else if (p1 == 9 || p1 == 19 || p1 == 21 || p1 == 33)
                data.SetNumSafeDepotBag(static_cast<BYTE>(p2));
            break;
        case 13803:
            data.SetAutoSortState(0);
            break;
        case 13175:
            // The general handler first; then the trade requests or their answers.
            data.OnMsgFormServer(pack, total);
            if (p1 == 0 || p1 == 1)
                data.ReceiveApply(header.wPara[0], p1, p2, p3, body, bodyLength);
            else if (p1 == 2 || p1 == 3)
                data.ReceiveApplyReturn(header.wPara[0], p1, p2, p3, body, bodyLength);
            break;
        case 13347:
            data.UpdateAllFriend(pack, total);
            break;
        case 13348:
            if (bodyLength >= 4)
            {
                const DWORD globalID = NetReadU32(body, bodyLength, 0);
                if (p3 == 1)
                    data.DelEnemy(globalID);
                else if (p3 == 2)
                    data.DelLayfolk(globalID);
                else
                    data.DelFriend(globalID);
            }
            break;
        case 13517:
            data.ReceiveGotoOtherServer(p1, p2, body, bodyLength);
            break;
        case 13173:
        case 13356:
        case 13518:
            data.ReceiveApply(header.wPara[0], p1, p2, p3, body, bodyLength);
            break;
        case 13311:
            data.ReceiveChatMsg(pack, total);
            break;
        case 13313:
            data.ReceiveGetOtherPlayerData(p1, p3, body, bodyLength);
            break;
        case 13349:
        case 13359:
        case 13519:
            data.ReceiveApplyReturn(header.wPara[0], p1, p2, p3, body, bodyLength);
            break;
        case 13810:
            data.ReceiveApplyReturn(header.wPara[0], p1, p2, p3, body, bodyLength);
            data.OnMsgFormServer(pack, total);
            break;
        case 13351:
            data.ReceiveTeamInfo(p1, p2, p3, body, bodyLength);
            break;
        case 13357:
            data.ReceiveDissmissTeam(p1);
            break;
        case 13362:
            data.ReceiveFriendOnLine(p1, body, bodyLength);
            break;
        case 13370:
            data.ReceiveApplyLeaveGame(body, bodyLength);
            break;
        case 13381:
            data.ReceiveDeleteFriend(p3, body, bodyLength);
            break;
        case 13364:
            data.ReceiveUpdateTaskList(p1, p2, body, bodyLength);
            data.OnMsgFormServer(pack, total);
            break;
        case 13382:
            data.ReceiveTeamChange(p1, p2, p3, body, bodyLength);
            break;
        case 13549:
            data.ReceiveTeamNumberPos(p1, body, bodyLength);
            data.OnMsgFormServer(pack, total);
            break;
        default:
            return -1;
    }
    return 0;
}
// The server's country relations of one scene.
void ExplainRoomRelation(WORD sceneID, const BYTE* body, int bodyLength)
{
    CSceneMng* scenes = CSceneMng::GetSceneMng();
    CScene* scene = scenes ? scenes->FindSceneByID(sceneID) : nullptr;
    if (!scene || bodyLength < static_cast<int>(sizeof(SRoomCountryRelation))) return;
    SRoomCountryRelation relation;
    std::memcpy(&relation, body, sizeof(relation));
    scene->SetRoomCountryRelation(relation);
}

// Every skill state of the local player's unit is switched off.
void ClearLocalSkillStates()
{
    const CChecker* checker = CChecker::GetChecker();
    auto* unit = checker ? dynamic_cast<CBattleUnit*>(checker->GetCurrentPlayer()) : nullptr;
    if (!unit) return;
    for (DWORD state = 0; state < 256; ++state) unit->EnableSkillState(state, 0, 0);
}
}  // namespace

int CUIMsgProcess::UI_Explain(void* pack, int len)
{
    if (!pack || len < static_cast<int>(HPACK_HEADER_SIZE)) return -1;
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    // The header's total must lie within what was received. The network rows read what was
    // received (a joined message is longer than its header says); the player data reads what
    // the header counts.
    if (header.wPackSize < HPACK_HEADER_SIZE || header.wPackSize > len) return -1;
    const int total = header.wPackSize;
    const auto* data = static_cast<const BYTE*>(pack) + HPACK_HEADER_SIZE;
    const int dataLength = len - static_cast<int>(HPACK_HEADER_SIZE);
    CNewNetClient* client = CNewNetClient::m_pNewNetClient;
    switch (header.wPara[0])
    {
        case 13010:
        case 13721:
        case 13725:
            break;
        case NET_MSG_ENTER_GAME:
        {
            // Taken only as the answer to the client's enter-game command; a refusal ends it.
            if (!client || !client->IsEnterGameAsked()) break;
            const int accepted = header.wPara[1] == 1 ? 1 : 0;
            if (accepted)
                client->SetStatus(NET_STATUS_IN_GAME);
            else
                client->SetEnterGameAsked(0);
            if (CModuleBase* shell = GetUIModule(MODULE_SHELL)) shell->OnCmdMsg(accepted, header.wPara[2], 0, 0);
            break;
        }
        case 13567:
            if (WorldMessagesTaken())
                ExplainRoomRelation(header.wPara[1], data, total - static_cast<int>(HPACK_HEADER_SIZE));
            break;
        case 13739:
            if (WorldMessagesTaken()) ClearLocalSkillStates();
            break;
        case NET_MSG_PING_ECHO:
            if (client && dataLength >= 4)
            {
                client->m_dwPingTime = NetReadU32(data, dataLength, 0);
                client->m_bWaitPing = 0;
            }
            break;
        case NET_MSG_SERVER_TIME:
            if (client && dataLength >= 4)
            {
                client->m_dwServerTimeDiff = GetTickCount() - NetReadU32(data, dataLength, 0);
                client->m_bWaitServerTime = 0;
            }
            break;
        case NET_MSG_SERVER_VERSION:
            if (dataLength >= 8)
            {
                gFormulaParaSet.m_ServerVersion.dwFileVersionMS = NetReadU32(data, dataLength, 0);
                gFormulaParaSet.m_ServerVersion.dwFileVersionLS = NetReadU32(data, dataLength, 4);
                char version[64];
                gFormulaParaSet.m_ServerVersion.Print(version, sizeof(version));
                char16_t wide[64] = {};
                for (size_t i = 0; i + 1 < std::size(wide) && version[i]; ++i)
                    wide[i] = static_cast<char16_t>(version[i]);
                ComPrintf(u"GameServer's Version is %s", wide);
            }
            break;
        case NET_MSG_CONSOLE_TEXT:
            if (CConsoleUI* console = CConsoleUI::GetConsoleUI())
            {
                // The text is wide; the last unit of the buffer stays its terminator.
                char16_t text[1024] = {};
                const size_t n = std::min<size_t>(static_cast<size_t>(dataLength), sizeof(text) - sizeof(char16_t));
                std::memcpy(text, data, n);
                console->AddString(text);
            }
            break;
        default:
            // The player data's notices belong to the world: before the client asked to enter,
            // they change nothing.
            if (CPlayerData* player = CPlayerData::s_pPlayerData; player && WorldMessagesTaken())
            {
                // Ids with a handler of their own; every other pack goes to the general handler.
                if (ExplainPlayerDataMsg(*player, static_cast<const BYTE*>(pack), total) < 0)
                    player->OnMsgFormServer(pack, total);
            }
            break;
    }
    return -1;
}
