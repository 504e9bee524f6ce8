// The player data's requests to the server: each one small pack through the system message queue.

#include <cfloat>
#include <cstring>
#include <vector>

#include "base/packs/PackHeader.h"
#include "base/tables/ExcelTableMng.h"
#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "system/command/GameCommand.h"
#include "system/core/IConsole.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
constexpr WORD kReqNone = 0xFFFF;

// A request body of little-endian 32-bit values.
class CRequestBody
{
public:
    CRequestBody& Put(uint32_t v)
    {
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
        m_Bytes.insert(m_Bytes.end(), b, b + 4);
        return *this;
    }
    CRequestBody& PutFloat(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return Put(v);
    }
    CRequestBody& PutPos(const SPDItemPos& pos)
    {
        return Put(static_cast<uint32_t>(pos.nPanel)).Put(pos.byX).Put(pos.byY);
    }
    void Send(WORD id, WORD p1 = kReqNone, WORD p2 = kReqNone, WORD p3 = kReqNone) const
    {
        SYS_Message(id, p1, p2, p3, m_Bytes.data(), static_cast<WORD>(m_Bytes.size()));
    }

private:
    std::vector<uint8_t> m_Bytes;
};

void SendBare(WORD id, WORD p1 = kReqNone, WORD p2 = kReqNone, WORD p3 = kReqNone)
{
    SYS_Message(id, p1, p2, p3, nullptr, 0);
}

// Positions are flushed in packs of at most this many bytes once reached.
constexpr size_t kPosFlushBytes = 454;
constexpr size_t kDepotPasswordMax = 16;  // a password is shorter
}  // namespace

// ---- Items and panels ----

void CPlayerData::SendGetPDItemInfoMsgToServer(int panel, int all, int x, int y)
{
    if (panel < 0 || panel > 51) return;
    if (all)
    {
        if (m_nPanelRequested[panel]) return;
        m_nPanelRequested[panel] = 1;
        SendBare(4278, static_cast<WORD>(panel), 1);
        return;
    }
    CRequestBody().Put(static_cast<uint32_t>(x)).Put(static_cast<uint32_t>(y)).Send(4278, static_cast<WORD>(panel), 0);
}

void CPlayerData::SendInitPlayerDataMsgToServer()
{
    for (int panel = 4; panel <= 8; ++panel) SendBare(4278, static_cast<WORD>(panel), 1);
    for (int panel = 4; panel <= 8; ++panel) SendGetPDItemInfoMsgToServer(panel, 1, 0, 0);
}

void CPlayerData::SendUpdatePosBody(const std::vector<uint8_t>& body, int count)
{
    SYS_Message(4212, static_cast<WORD>(count), 0, 0, body.data(), static_cast<WORD>(body.size()));
}

void CPlayerData::SendUpdatePDItemPosMsgToServer()
{
    if (!m_nUpdatePosSwitch) return;
    std::vector<uint8_t> body;
    int count = 0;
    for (DWORD i = 0; i < m_PosChangeList.GetLength(); ++i)
    {
        auto* item = static_cast<SPDItem*>(m_PosChangeList.GetPointer(i));
        if (!item) continue;
        SPDItemPos& server = item->GetServerPos();
        const SPDItemPos& cur = item->GetConstCurPos();
        if (server.nPanel == cur.nPanel && server.byX == cur.byX && server.byY == cur.byY) continue;
        const int32_t entry[6] = {server.nPanel, server.byX, server.byY, cur.nPanel, cur.byX, cur.byY};
        const auto* raw = reinterpret_cast<const uint8_t*>(entry);
        body.insert(body.end(), raw, raw + sizeof(entry));
        server = cur;
        ++count;
        if (body.size() >= kPosFlushBytes)
        {
            SendUpdatePosBody(body, count);
            body.clear();
            count = 0;
        }
    }
    if (count > 0) SendUpdatePosBody(body, count);
    m_PosChangeList.RemoveAllPointer();
}

void CPlayerData::SetUpdatePDItemPosMsg(int on)
{
    if (!on)
    {
        SendUpdatePDItemPosMsgToServer();
        m_nUpdatePosSwitch = 0;
        return;
    }
    m_nUpdatePosSwitch = on;
    SendUpdatePDItemPosMsgToServer();
}

void CPlayerData::SendUsePDItemMsgToServer(const SPDItem* item)
{
    if (!item || item->GetType() != 0) return;
    SendUpdatePDItemPosMsgToServer();
    uint32_t crid = 0xFFFFFFFFu;
    float x = -1.0f;
    float z = -1.0f;
    if (CChecker* checker = CChecker::GetChecker())
    {
        if (const CSceneObj* unit = checker->GetBeActiveUnit())
        {
            crid = checker->GetBeActiveUnitCRID();
            x = unit->GetPos()->x;
            z = unit->GetPos()->z;
        }
    }
    const SPDItemPos& pos = item->GetConstCurPos();
    CRequestBody().Put(crid).PutFloat(x).PutFloat(z).Send(4218, static_cast<WORD>(pos.nPanel), pos.byX, pos.byY);
}

void CPlayerData::SendInlayStoneToServer(const SPDItem* first, const SPDItem* second)
{
    if (!first || !second) return;
    SendUpdatePDItemPosMsgToServer();
    CRequestBody().PutPos(second->GetConstCurPos()).PutPos(first->GetConstCurPos()).Send(4378);
}

void CPlayerData::SendUniteItemToServer(const SPDItem* first, const SPDItem* second)
{
    if (!first || !second) return;
    SendUpdatePDItemPosMsgToServer();
    CRequestBody().PutPos(first->GetConstCurPos()).PutPos(second->GetConstCurPos()).Send(4325);
}

void CPlayerData::SendSplitItemToServer(const SPDItem* item, int panel, int x, int y, int count)
{
    if (!item) return;
    SendUpdatePDItemPosMsgToServer();
    CRequestBody()
        .PutPos(item->GetConstCurPos())
        .Put(static_cast<uint32_t>(panel))
        .Put(static_cast<uint32_t>(x))
        .Put(static_cast<uint32_t>(y))
        .Put(static_cast<uint32_t>(count))
        .Send(4323);
}

void CPlayerData::SendCompoundItemToServer()
{
    SendUpdatePDItemPosMsgToServer();
    SendBare(4319);
}

void CPlayerData::SendShortCutPosToServer(const SPDItem* item, int flag)
{
    if (!item) return;
    const SPDItemPos& cur = item->GetConstCurPos();
    if (cur.nPanel < 5 || cur.nPanel > 8) return;
    const SPDItemPos& server = item->GetConstServerPos();
    uint8_t body[11] = {static_cast<uint8_t>(flag ? 1 : 0),
                        static_cast<uint8_t>(cur.nPanel),
                        cur.byX,
                        cur.byY,
                        static_cast<uint8_t>(server.nPanel),
                        server.byX,
                        server.byY};
    const DWORD excelID = item->GetExcelID();
    for (int i = 0; i < 4; ++i) body[7 + i] = static_cast<uint8_t>(excelID >> (8 * i));
    SYS_Message(4302, 1, kReqNone, kReqNone, body, sizeof(body));
}

void CPlayerData::SendItemActiveState(int kvid, int p1, int x, int y, int p2)
{
    CRequestBody()
        .Put(static_cast<uint32_t>(kvid))
        .Put(static_cast<uint32_t>(x))
        .Put(static_cast<uint32_t>(y))
        .Send(4519, static_cast<WORD>(p1), static_cast<WORD>(p2));
}

void CPlayerData::SendChangetemActiveState(const SPDItem* item)
{
    if (!item) return;
    const SPDItemPos& pos = item->GetConstCurPos();
    CRequestBody()
        .Put(static_cast<uint32_t>(item->GetKVID()))
        .Put(pos.byX)
        .Put(pos.byY)
        .Send(4519, static_cast<WORD>(pos.nPanel), item->IsActive() ? 0 : 1);
}

void CPlayerData::SendSkillSwitchActiveState()
{
    uint32_t active = 0;
    uint32_t on = 0;
    for (int i = 0; i < 20; ++i)
    {
        const SPDItem& item = m_SkillItems[i];
        if (!item.IsValid()) continue;
        if (item.IsActive()) active |= 1u << i;
        if (item.GetState() == 1) on |= 1u << i;
    }
    CRequestBody().Put(active).Put(on).Send(4385);
}

// ---- Depot and money ----

void CPlayerData::SendTellerDepotMoneyMsgToServer(int flag, int amount)
{
    CRequestBody().Put(static_cast<uint32_t>(amount)).Send(4261, flag == 0 ? 1 : 0);
}

void CPlayerData::SendCloseDepotMsgToServer()
{
    SendBare(4260);
}

void CPlayerData::SendDepotPasswordMsgToServer(int mode, const char* password, const char* newPassword)
{
    const size_t length = password ? std::strlen(password) : 0;
    const size_t newLength = newPassword ? std::strlen(newPassword) : 0;
    char text[64] = {};
    size_t size = 0;
    auto refuse = [](uint32_t textID) { ComPrintf(u"%s", Quillet_GetStringW(textID)); };
    if (mode == 0)
    {
        if (length == 0) return refuse(4507);
        if (length >= kDepotPasswordMax) return refuse(4508);
        std::memcpy(text, password, length);
        size = length;
    }
    else
    {
        if (length == 0) return refuse(4503);
        if (length >= kDepotPasswordMax) return refuse(4504);
        if (newLength == 0) return refuse(4505);
        if (newLength >= kDepotPasswordMax) return refuse(4506);
        std::memcpy(text, password, length);
        text[length] = ' ';
        std::memcpy(text + length + 1, newPassword, newLength);
        size = length + 1 + newLength;
    }
    SYS_Message(4264, mode == 0 ? 1 : 0, kReqNone, kReqNone, text, static_cast<WORD>(size));
}

void CPlayerData::SendAskSafeDepotNumToServer(int panel)
{
    SendBare(4531, static_cast<WORD>(panel), 0, 0);
}

void CPlayerData::QueryCooldownItem()
{
    SendBare(4380);
    // Every drug starts cooling until the server's answer says otherwise.
    m_DrugUseStates.clear();
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_MEDIC, nullptr);
    if (!table) return;
    const CGameClock* clock = CGameClock::GetClock();
    const float now = clock ? clock->GetAppTime() : 0.0f;
    for (DWORD row = 0; row < table->GetMaxLn(); ++row)
    {
        int id = 0;
        table->Get(static_cast<int>(row), 1, id, 0);
        if (id < 410000 || id > 419999) continue;
        SPDItemSingleUseState state;
        state.nState = 2;
        state.fBeginTime = now;
        table->Get(static_cast<int>(row), 15, state.fDuration, 0.0f);
        state.dwExcelID = static_cast<DWORD>(id);
        int group = -1;
        table->Get(static_cast<int>(row), 17, group, -1);
        state.dwGroupID = static_cast<DWORD>(group);
        state.nByGroup = group != -1 ? 1 : 0;
        PDItemAddState(&state);
    }
}

// ---- Player state and actions ----

void CPlayerData::SendChangePlayerFightStateMsgToServer(int state)
{
    SendBare(4216, static_cast<WORD>(state));
}

void CPlayerData::SendChangePlayerPKSwitch(int value)
{
    m_nRefuse[4] = value;
    SendChangePlayerPKSwitch();
}

void CPlayerData::SendChangePlayerPKSwitch()
{
    SendBare(4357, static_cast<WORD>(m_nRefuse[4]));
}

void CPlayerData::SendChangePlayerLieDownStateMsgToServer(int state)
{
    m_nLieDownSent = state;
    SendBare(4374, static_cast<WORD>(state));
}

void CPlayerData::SendChangePlayerRunStateMsgToServer(int state)
{
    SendBare(4211, static_cast<WORD>(state));
}

void CPlayerData::SendAllotAttribPointMsgToServer(int a, int b, int c, int d)
{
    CRequestBody()
        .Put(static_cast<uint32_t>(a))
        .Put(static_cast<uint32_t>(b))
        .Put(static_cast<uint32_t>(c))
        .Put(static_cast<uint32_t>(d))
        .Send(4232);
}

void CPlayerData::SendAddSkillStepMsgToServer(int slot, int step)
{
    if (slot >= 20) return;
    CRequestBody().Put(static_cast<uint32_t>(slot)).Put(0).Send(4219, 4, static_cast<WORD>(step));
}

void CPlayerData::SendRelivePlayerToServer()
{
    SendBare(4309);
}

void CPlayerData::SendUpdateRelivePlayerToServer()
{
    SendBare(4312);
}

void CPlayerData::SendPlayerMiningCmdToServer(int id)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(4364);
}

void CPlayerData::SendGetStallItemListToServer(int stallID)
{
    SendBare(4233, static_cast<WORD>(stallID));
}

void CPlayerData::SendPlayerAction(int action, int value)
{
    CChecker* checker = CChecker::GetChecker();
    if (action < 190 || action > 210 || !checker) return;
    SDefaultCommand cmd;
    cmd.m_dwCmdID = 32;
    cmd.m_dwExecutorCRID = checker->GetCurrentPlayerCRID();
    cmd.m_dwParam[0] = static_cast<uint32_t>(action);
    cmd.m_dwParam[1] = static_cast<uint32_t>(value);
    cmd.m_dwParam[2] = 1;
    checker->SendPlayerCmdToServer(&cmd);
}

void CPlayerData::CloseAllSkillSwitch()
{
    CChecker* checker = CChecker::GetChecker();
    if (!checker || !checker->GetCurrentPlayer()) return;
    for (int i = 0; i < 20; ++i)
    {
        SPDItem& item = m_SkillItems[i];
        if (!item.IsValid()) continue;
        const int type = item.GetSkillType();
        if (item.GetState() == 1 && (type == 1 || type == 7 || type == 8))
        {
            SDefaultCommand cmd;
            cmd.m_dwCmdID = 132;
            cmd.m_dwParam[0] = static_cast<uint32_t>(item.GetKVID());
            cmd.m_dwExecutorCRID = checker->GetCurrentPlayerCRID();
            if (checker->SendPlayerCmdToServer(&cmd) == 0)
            {
                item.SetState(0, FLT_MAX);
                const CGameClock* clock = CGameClock::GetClock();
                item.SetBeginStateTime(clock ? clock->GetAppTime() : 0.0f);
            }
        }
        item.SetActiveState(0);
    }
    CRequestBody().Put(0).Put(0).Send(4385);
}

// ---- NPC conversation and trade ----

void CPlayerData::SendSelectInquiryMsgToServer(const char* optionName)
{
    const char* npc = m_Inquiry.GetNpcName();
    if (!optionName || !*optionName || !npc || !*npc) return;
    // Both names are bounded by the conversation's record; the body is cut to one pack.
    char body[HPACK_MAX_BODY] = {};
    const size_t npcLength = strnlen(npc, sizeof(body));
    const size_t optionLength = strnlen(optionName, sizeof(body));
    if (npcLength + 1 + optionLength + 1 > sizeof(body)) return;
    std::memcpy(body, npc, npcLength);
    body[npcLength] = ' ';
    std::memcpy(body + npcLength + 1, optionName, optionLength);
    const size_t size = npcLength + 1 + optionLength + 1;
    SYS_Message(4277, kReqNone, kReqNone, kReqNone, body, static_cast<WORD>(size));
}

void CPlayerData::SendInquiryEndMsgToServer()
{
    CRequestBody().Put(0xFFFFFFFFu).Send(4273);
}

void CPlayerData::SendTradeEndMsgToServer()
{
    CRequestBody().Put(0xFFFFFFFFu).Send(4275);
}

void CPlayerData::SendRefuseTradeToServer(int id)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(4235, 3, 0, 0);
}

void CPlayerData::SendCanelTradeToServer(int id)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(4235, 1, 0, 0);
}

void CPlayerData::SendAcceptTradeToServer(int id)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(18204, 2, 0, 0);
}

void CPlayerData::SendTradeResultToServer(int id, int result)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(4393, static_cast<WORD>(result), 0, 0);
}

void CPlayerData::SendPKAskResultToServer(int id, int result)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(4259, static_cast<WORD>(result), 0, 0);
}

// ---- Team, friends and refusal switches ----

void CPlayerData::SendLeaveTeamToServer()
{
    SendBare(4237);
}

void CPlayerData::SendDismissTeamMemberToServer(DWORD crid, DWORD globalID)
{
    CRequestBody().Put(crid).Put(globalID).Send(4221, 0);
}

void CPlayerData::SendTransferTeamCaptainToServer(DWORD crid, DWORD globalID)
{
    CRequestBody().Put(crid).Put(globalID).Send(4222, 0);
}

void CPlayerData::SendSetTeamJoinStateToServer(int state)
{
    m_nRefuse[1] = state ? 0 : 1;
    SendBare(4238, 0, static_cast<WORD>(state));
}

void CPlayerData::SendSetTeamNameToServer(const char16_t* name)
{
    constexpr size_t kTeamNameUnits = 32;
    char16_t text[kTeamNameUnits] = {};
    size_t n = 0;
    while (name && n + 1 < kTeamNameUnits && name[n]) ++n;
    if (name) std::memcpy(text, name, n * sizeof(char16_t));
    const size_t units = n + 1;
    SYS_Message(4238, 1, static_cast<WORD>(units), kReqNone, text, static_cast<WORD>(units * sizeof(char16_t)));
}

void CPlayerData::QueryTeamNumberPos()
{
    SendBare(4361);
}

void CPlayerData::SendSetMakeFriendToServer(int allow)
{
    m_nRefuse[0] = allow ? 0 : 1;
    SendBare(4254, static_cast<WORD>(allow), 0, 0);
}

void CPlayerData::SendMakeFriendResultToServer(int id, int result, int p3)
{
    CRequestBody().Put(static_cast<uint32_t>(id)).Send(4256, static_cast<WORD>(result), 0, static_cast<WORD>(p3));
}

void CPlayerData::SendSetPKToServer(int allow)
{
    m_nRefuse[2] = allow ? 0 : 1;
    SendBare(4253, static_cast<WORD>(allow), 0, 0);
}

void CPlayerData::SendSetTradeToServer(int allow)
{
    m_nRefuse[3] = allow ? 0 : 1;
    SendBare(4252, static_cast<WORD>(allow), 0, 0);
}

void CPlayerData::SendCanBeRelivedByOthers(int allow)
{
    m_nRefuse[5] = allow ? 0 : 1;
    SendBare(4539, static_cast<WORD>(allow), 0, 0);
}

// ---- Other players and radar ----

void CPlayerData::QueryOtherPlayerInfo(DWORD id, int kind, int a, int b)
{
    auto bits = [](std::initializer_list<int> list)
    {
        uint32_t mask = 0;
        for (int bit : list) mask |= 1u << bit;
        return mask;
    };
    const WORD wa = static_cast<WORD>(a);
    const WORD wb = static_cast<WORD>(b);
    switch (kind)
    {
        case 0:
            m_OtherPlayerInfo.dwQueryState = 1;
            m_OtherPlayerInfo.dwQueryID = id;
            CRequestBody()
                .Put(bits({0, 1, 3, 22, 23, 24, 27, 28, 29, 30}))
                .Put(id)
                .Put(bits({0, 1, 2}))
                .Send(4395, 61, wa, 0);
            break;
        case 1:
            m_OtherPlayerInfo.dwQueryKind = 1;
            m_OtherPlayerInfo.dwQueryID = id;
            CRequestBody()
                .Put(bits({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 31}))
                .Put(id)
                .Put(bits({3}))
                .Send(4395, 61, wa, 1);
            break;
        case 2:
            CRequestBody().Put(bits({0, 1, 18, 19, 20, 21, 22, 23, 24, 25})).Put(id).Put(0).Send(4395, 62, wa, wb);
            break;
        case 3:
            CRequestBody().Put(bits({0, 1, 24})).Put(id).Put(0).Send(4395, 59, wa, wb);
            break;
        case 4:
            CRequestBody().Put(bits({0, 26})).Put(id).Put(0).Send(4395, 63, wa, wb);
            break;
        default:
            break;
    }
}

void CPlayerData::SendChangeChatChannelToServer(int a, int b, int c, int)
{
    if (b == 0) return;
    SendBare(4255, static_cast<WORD>(b), static_cast<WORD>(a), static_cast<WORD>(c));
}

void CPlayerData::QueryVipListToServer(int sceneID)
{
    SendBare(18207, static_cast<WORD>(sceneID), 0, 0);
}

void CPlayerData::SendChatToServer()
{
    constexpr int64_t kChatPackLimit = 475;  // a system message body holds at most 474 bytes
    CBXMemoryFile file;
    if (file.Create(256, 256) != S_OK) return;
    int ok = 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::store, 4096);
        ok = m_ChatSent.Serialize(ar);
        ar.Close();
    }
    catch (const std::exception&)
    {
        return;
    }
    if (!ok) return;
    if (file.GetLength() >= kChatPackLimit)
    {
        SetRollMessage(-1, Quillet_GetStringW(33011), 0, -1);
        return;
    }
    SYS_Message(4223, kReqNone, kReqNone, kReqNone, file.GetBuffer(), static_cast<WORD>(file.GetLength()));
}

void CPlayerData::SendChatMsgToServer(int channel, int, int, DWORD idB, DWORD idA, int, const char16_t* name,
                                      const char16_t* text)
{
    m_ChatSent.Clear();
    m_ChatSent.wChannel = static_cast<WORD>(channel);
    m_ChatSent.dwParam = idA;
    m_ChatSent.dwTarget = idB;
    m_ChatSent.SetChatName(name);
    m_ChatSent.SetChatText(text);
    SendChatToServer();
}
