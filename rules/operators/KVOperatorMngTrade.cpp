// The operator manager's side of trades and stalls: the database point locks and the player
// updates that trades call.

#include <cstdio>
#include <vector>

#include "base/log/LogOutputHelp.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/P2PTradeRecords.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/PointTradeRecords.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kStallLockRefusedMsg = 13128;
constexpr WORD kStallLockSameUser = 11;
constexpr WORD kStallLockNone = 0xFFFF;
constexpr WORD kMngMoneyMsg = 13012;
constexpr int kMngMoneyAttr = 156;
constexpr int kMngDepotMoneyAttr = 169;

bool PointOfferInRange(int points)
{
    return points >= 0 && static_cast<int64_t>(points) <= static_cast<int64_t>(gFormulaParaSet.MaxPointInTrade);
}
}  // namespace

namespace
{
constexpr WORD kPointCmdHead = 319;
constexpr DWORD kPointSubTransfer = 106;
constexpr DWORD kPointSubLock = 110;
constexpr DWORD kPointSubUnlock = 112;
constexpr int kPointLockBytes = 36;
constexpr int kPointUnlockBytes = 16;
constexpr DWORD kPointLogErr = 0xE0010000u;
constexpr const char* kPointLogSource = "KVOperatorMng";

void SendPointWorldCmd(const DWORD* words, int bytes)
{
    if (!gpKVCmdCentral) return;
    const WORD header[4] = {kPointCmdHead, static_cast<WORD>(bytes), 0, 0};
    gpKVCmdCentral->SendWorldServerCmd(words, bytes, header, 0);
}

bool PointLockFailed(DWORD lockID)
{
    return lockID == 0 || lockID == 0xFFFFFFFFu;
}
}  // namespace

void CKVOperatorMng::SendPointLock(CKVPlayer* payer, CKVPlayer* receiver, int points, int subKind)
{
    ++m_nRequestSerial;
    const DWORD words[9] = {static_cast<DWORD>(kPointLockBytes),
                            static_cast<DWORD>(m_nRequestSerial),
                            kPointSubLock,
                            payer->IDUser(),
                            static_cast<DWORD>(payer->IDGlobal()),
                            receiver->IDUser(),
                            static_cast<DWORD>(receiver->IDGlobal()),
                            static_cast<DWORD>(points),
                            static_cast<DWORD>(gFormulaParaSet.Optimize.ChangeGoldSwitch)};
    SendPointWorldCmd(words, kPointLockBytes);
    char text[64];
    std::snprintf(text, sizeof(text), "%d\t%d", m_nRequestSerial, points);
    OutputOptLog(40101, subKind, static_cast<DWORD>(payer->IDGlobal()), payer->GetName(),
                 static_cast<DWORD>(receiver->IDGlobal()), receiver->GetName(), text);
}

int CKVOperatorMng::LockTradePoint(CKVPlayer* a, CKVPlayer* b, int pointsA, int pointsB)
{
    if (!a || !b || !PointOfferInRange(pointsA) || !PointOfferInRange(pointsB)) return -1;
    if (pointsA == pointsB) return -2;
    if (pointsA > pointsB)
        SendPointLock(a, b, pointsA - pointsB, 0);
    else
        SendPointLock(b, a, pointsB - pointsA, 0);
    return 0;
}

int CKVOperatorMng::StallTradeDBLockPoint(CKVPlayer* buyer, CKVPlayer* renter, int points, int itemID)
{
    if (!buyer || !renter || itemID == -1 || !PointOfferInRange(points)) return -1;
    if (points == 0) return -2;
    if (renter->IDUser() == buyer->IDUser())
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, buyer->IDNet(), kStallLockRefusedMsg, kStallLockSameUser,
                                           kStallLockNone, kStallLockNone, nullptr, 0);
        return 0;
    }
    SendPointLock(buyer, renter, points, 1);
    m_PointLockList.push_back({static_cast<DWORD>(buyer->IDGlobal()), itemID});
    return 0;
}

void CKVOperatorMng::LockTradePoint_R(const SPointLock_R* answer)
{
    if (!answer) return;
    CKVPlayer* payer = GetPlayerByGlobalID(static_cast<int>(answer->dwFromGlobleID));
    bool stall = false;
    int slot = -1;
    for (auto it = m_PointLockList.begin(); it != m_PointLockList.end(); ++it)
        if (it->dwBuyerGlobleID == answer->dwFromGlobleID)
        {
            stall = true;
            slot = it->nStallSlot;
            m_PointLockList.erase(it);
            break;
        }
    CP2PTradeDBLockReturnInfo info;
    info.nLockRef = static_cast<int32_t>(answer->dwMsgSerial);
    info.nLockID = static_cast<int32_t>(answer->dwResult);
    char text[64];
    if (!PointLockFailed(answer->dwResult))
    {
        std::snprintf(text, sizeof(text), "%d\t%d", static_cast<int>(answer->dwResult),
                      static_cast<int>(answer->dwMsgSerial));
        OutputOptLog(40103, stall ? 1 : 0, answer->dwFromGlobleID, u"", answer->dwToGlobleID, u"", text);
        if (!payer)
            UnLockTradPoint(info);
        else if (stall)
            payer->OnStallTradeDBLockReturn(1, info, slot);
        else
            payer->OnP2PTradeDBLockReturn(1, info);
        return;
    }
    if (payer)
    {
        if (stall)
            payer->OnStallTradeDBLockReturn(0, info, slot);
        else
            payer->OnP2PTradeDBLockReturn(0, info);
    }
    log_help::CLogOutputHelp()
        .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kPointLogSource, __LINE__)
        .ShowLog(kPointLogErr,
                 "锁定点卡失败，msgid <%d> from GlobleID<%u>, fromUserID<%u>, toGlobleID<%u>, toUserID<%u>",
                 static_cast<int>(answer->dwMsgSerial), answer->dwFromGlobleID, answer->dwFromUserID,
                 answer->dwToGlobleID, answer->dwToUserID);
    std::snprintf(text, sizeof(text), "%d\t%d", static_cast<int>(answer->dwResult),
                  static_cast<int>(answer->dwMsgSerial));
    OutputOptLog(40104, stall ? 1 : 0, answer->dwFromGlobleID, u"", answer->dwToGlobleID, u"", text);
}

void CKVOperatorMng::UnLockTradPoint(const CP2PTradeDBLockReturnInfo& lock)
{
    const DWORD words[4] = {static_cast<DWORD>(kPointUnlockBytes), static_cast<DWORD>(lock.nLockRef), kPointSubUnlock,
                            static_cast<DWORD>(lock.nLockID)};
    SendPointWorldCmd(words, kPointUnlockBytes);
    OutputOptLog(40102, 0, static_cast<DWORD>(lock.nLockID), u"", 0, u"", "");
}

void CKVOperatorMng::PointTRade2DB(const CP2PTradeDBLockReturnInfo& lock)
{
    const DWORD words[9] = {static_cast<DWORD>(kPointLockBytes),
                            static_cast<DWORD>(lock.nLockRef),
                            kPointSubTransfer,
                            0,
                            0,
                            0,
                            0,
                            static_cast<DWORD>(lock.nLockID),
                            static_cast<DWORD>(gFormulaParaSet.Optimize.ChangeGoldSwitch)};
    SendPointWorldCmd(words, kPointLockBytes);
    OutputOptLog(40103, 0, static_cast<DWORD>(lock.nLockID), u"", 0, u"", "");
}

void CKVOperatorMng::PointTrade_R(const SPointChange_R* answer)
{
    if (!answer) return;
    char text[64];
    std::snprintf(text, sizeof(text), "%d\t%d", static_cast<int>(answer->dwResult),
                  static_cast<int>(answer->dwMsgSerial));
    if (answer->dwResult != 0)
    {
        if (CKVPlayer* payer = GetPlayerByGlobalID(static_cast<int>(answer->dwFromGlobleID)))
            payer->SetReflushRemnantMoneyState(1);
        OutputOptLog(40105, 0, answer->dwFromGlobleID, u"", answer->dwToGlobleID, u"", text);
        return;
    }
    log_help::CLogOutputHelp()
        .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kPointLogSource, __LINE__)
        .ShowLog(kPointLogErr, "扣费失败，msgid <%d> from GlobleID<%u>, fromUserID<%u>, toGlobleID<%u>, toUserID<%u>",
                 static_cast<int>(answer->dwMsgSerial), answer->dwFromGlobleID, answer->dwFromUserID,
                 answer->dwToGlobleID, answer->dwToUserID);
    OutputOptLog(40106, 0, answer->dwFromGlobleID, u"", answer->dwToGlobleID, u"", text);
}

int CKVOperatorMng::SendSetMoneyMsg(CKVPlayer* player)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return 0;
    const int32_t body[2] = {player->GetInt(kMngDepotMoneyAttr), player->GetInt(kMngMoneyAttr)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMngMoneyMsg, kStallLockNone, kStallLockNone,
                                       kStallLockNone, body, sizeof(body));
    return 1;
}

namespace
{
// Every panel but the stall (10), in the walk order of the duplicate check.
std::vector<int> CopyCheckPanels()
{
    std::vector<int> panels;
    for (int p = 0; p <= 9; ++p) panels.push_back(p);
    for (int p = 11; p <= 30; ++p) panels.push_back(p);
    for (int p = 32; p <= 36; ++p) panels.push_back(p);
    panels.push_back(31);
    for (int p = 37; p <= 51; ++p) panels.push_back(p);
    return panels;
}

CKVItem* CopyCheckItem(int id)
{
    CKVObject* object = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
    return object && object->GetType() == KV_TYPE_ITEM ? static_cast<CKVItem*>(object) : nullptr;
}
}  // namespace

bool CKVOperatorMng::CheckCopyItem_OperatorMng(CKVPlayer** players, int count)
{
    if (gFormulaParaSet.OpenNewCheck == 0 || !players) return false;
    static const std::vector<int> kPanels = CopyCheckPanels();
    auto valid = [&](int i) -> CKVPlayer*
    {
        CKVPlayer* p = players[i];
        return p && p->GetType() == KV_TYPE_PLAYER ? p : nullptr;
    };
    const DWORD resetStart = GetTickCount();
    for (int i = 0; i < count; ++i)
        if (CKVPlayer* player = valid(i))
            for (int panel : kPanels)
            {
                CAutoPanel children = player->GetItemPanel(panel);
                if (!children.get()) continue;
                for (POSITION pos = children->GetHeadPosChild(); pos;)
                    if (CKVItem* item = CopyCheckItem(children->GetNextChild(pos))) item->SetHaveChecked(false);
            }
    const DWORD resetTime = GetTickCount() - resetStart;
    const DWORD checkStart = GetTickCount();
    bool found = false;
    for (int i = 0; i < count; ++i)
    {
        CKVPlayer* player = valid(i);
        if (!player) continue;
        for (int panel : kPanels)
        {
            CAutoPanel children = player->GetItemPanel(panel);
            if (!children.get()) continue;
            for (POSITION pos = children->GetHeadPosChild(); pos;)
            {
                const POSITION at = pos;
                CKVItem* item = CopyCheckItem(children->GetNextChild(pos));
                if (!item) continue;
                if (!item->IsHaveChecked())
                {
                    item->SetHaveChecked(true);
                    continue;
                }
                log_help::CLogOutputHelp()
                    .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kPointLogSource, __LINE__)
                    .ShowLog(kPointLogErr, "发现有被置为TRUE的道具，怀疑产生复制了！！玩家GlobalID为：%d,道具ID为：%d",
                             player->IDGlobal(), item->GetInt(3));
                OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50009), player, item, 0, 0);
                children->RemoveChild(at);
                found = true;
            }
            if (found) SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
        }
    }
    log_help::CLogOutputHelp()
        .SetFilePos(log_help::CLogOutputHelp::LOG_INFORMATION, kPointLogSource, __LINE__)
        .ShowLog(0x60010004u, "道具检测，重置共消耗%d，检测共消耗%d", static_cast<int>(resetTime),
                 static_cast<int>(GetTickCount() - checkStart));
    return found;
}
