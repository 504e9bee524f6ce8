#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogOutputHelp.h"
#include "base/log/OperaLog.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/ChildItems.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kCopyCheckSource = "KVPlayerCopyCheck.cpp";
constexpr DWORD kCopyCheckCode = 0xe0010000;
constexpr DWORD kCopyLoseCode = 0xe0010015;
constexpr WORD kMsgBanCharacter = 1067;
constexpr WORD kDelAllPieces = 65535;
constexpr auto kGmLogCopy = static_cast<ENUM_GMCMD_LOG_TYPE>(2003);
constexpr auto kOperaLogGemGone = static_cast<ENUM_OPERA_LOG_TYPE>(10026);
constexpr auto kOperaLogCopy = static_cast<ENUM_OPERA_LOG_TYPE>(50002);
constexpr auto kOperaLogCopyLater = static_cast<ENUM_OPERA_LOG_TYPE>(50003);

constexpr int kLightCheckPanels[] = {1, 16, 17, 18, 32, 2, 3, 9, 19, 20, 21, 0, 12, 13, 15, 23, 24, 33, 37};

// Every panel 0 .. 51 but 10, panel 31 after 36.
std::vector<int> FullCheckPanels()
{
    std::vector<int> panels;
    for (int p = 0; p <= 51; ++p)
        if (p != 10 && p != 31) panels.push_back(p);
    panels.insert(std::find(panels.begin(), panels.end(), 37), 31);
    return panels;
}

struct SCopyRecord
{
    int nItemID;
    int nGlobalID;
    DWORD dwUserID;
    int nNetID;
    int nParentID;  // the item holding an inlaid gem, else -1
};

struct SCopyGuidLess
{
    bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// The table ID the logs name: the lost item's for a placeholder.
int CopyLogExcelID(const CKVItem* item)
{
    const int id = item->GetInt(3);
    return static_cast<DWORD>(id) == gFormulaParaSet.ItemInvalidExcelID ? item->GetInt(100) : id;
}

void CopyLoseLine(const CKVItem* item, int userID)
{
    char guid[37];
    ItemGuidText(item->GetItemGUID(), guid);
    OutPutloseItemLog(kCopyLoseCode, kCopyCheckSource, __LINE__,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", userID, 0,
                      CopyLogExcelID(item), guid);
}

// Takes a gem out of the item that holds it.
void TakeOutGem(CKVItem* gem)
{
    if (gpKVObjList) gpKVObjList->RemoveFromParent(gem);
    gem->SetParent(-1);
}

class CCopyCheck
{
public:
    CCopyCheck() : m_pMng(CKVOperatorMng::m_pKVOperatorMng), m_nKick(gFormulaParaSet.CopyItemKick) {}

    void Walk(CKVPlayer* player)
    {
        for (int number : FullCheckPanels())
            for (int id : PanelChildIDs(player, number))
            {
                CKVItem* item = CKVOperatorMng::GetItemByID(id);
                if (item) Visit(player, number, item);
            }
    }

    void DeleteListed(CKVPlayer* first)
    {
        for (int id : m_DeleteIDs)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item) continue;
            CKVOperatorMng::OutputOperaLog(kOperaLogGemGone, first, item, 1, 0, kCopyCheckSource, __LINE__, 0);
            CopyLoseLine(item, 1001);
            // The copy goes from the player that holds it; with the holder gone it is destroyed.
            CKVObject* holder = gpKVObjList ? gpKVObjList->GetByID(item->GetParent()) : nullptr;
            if (holder && holder->GetType() == KV_TYPE_PLAYER && CKVItemMng::m_pKVItemMng)
                CKVItemMng::m_pKVItemMng->DelItem(static_cast<CKVPlayer*>(holder), item, kDelAllPieces);
            else
                DestroyObject(item);
        }
    }

    bool Ban()
    {
        std::sort(m_Bans.begin(), m_Bans.end(),
                  [](const SCopyRecord& a, const SCopyRecord& b)
                  { return static_cast<DWORD>(a.nGlobalID) < static_cast<DWORD>(b.nGlobalID); });
        m_Bans.erase(std::unique(m_Bans.begin(), m_Bans.end(),
                                 [](const SCopyRecord& a, const SCopyRecord& b) { return a.nGlobalID == b.nGlobalID; }),
                     m_Bans.end());
        if (m_nKick != 0)
            for (const SCopyRecord& r : m_Bans)
            {
                char text[256];
                std::snprintf(text, sizeof(text), "角色身上有GUID相同的道具，角色GlobleID<%d>,UserID<%d>，角色被封号。",
                              r.nGlobalID, static_cast<int>(r.dwUserID));
                OutputGMCmdLog(kGmLogCopy, 0, text, kCopyCheckSource, __LINE__, r.nGlobalID,
                               static_cast<int>(r.dwUserID));
                int words[4] = {r.nNetID, 0, 1, 7};
                SendHostMessage(kMsgBanCharacter, words, 4);
            }
        return !m_Bans.empty();
    }

private:
    SCopyRecord Record(CKVPlayer* player, const CKVItem* item, int parentID) const
    {
        return {item->ID(), player->IDGlobal(), player->IDUser(), player->IDNet(), parentID};
    }

    void Visit(CKVPlayer* player, int panel, CKVItem* item)
    {
        const SCopyRecord record = Record(player, item, -1);
        auto found = m_Seen.find(item->GetItemGUID());
        if (found == m_Seen.end())
        {
            m_Seen.emplace(item->GetItemGUID(), record);
            if (item->IsHaveBeset())
                for (int gemID : ChildIDs(*item))
                    if (CKVItem* gem = CKVOperatorMng::GetItemByID(gemID)) VisitGem(player, panel, item, gem);
            return;
        }
        const SCopyRecord earlier = found->second;
        if (m_nKick == 1)
        {
            m_Bans.push_back(record);
            m_Bans.push_back(earlier);
            const CKVItem* earlierItem = CKVOperatorMng::GetItemByID(earlier.nItemID);
            char guid[37];
            ItemGuidText(item->GetItemGUID(), guid);
            char text[512];
            std::snprintf(text, sizeof(text),
                          "角色们身上有两个GUID相同的道具[2],怀疑是使用不明手段获得的!角色GlobleID<%d:%d>,UserID<%d:%"
                          "d>,道具ID<%d><%d>, GUID<%s>",
                          record.nGlobalID, earlier.nGlobalID, static_cast<int>(record.dwUserID),
                          static_cast<int>(earlier.dwUserID), item->GetInt(3),
                          earlierItem ? earlierItem->GetInt(3) : -1, guid);
            log_help::CLogOutputHelp()
                .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kCopyCheckSource, __LINE__)
                .ShowLog(kCopyCheckCode, "%s", text);
            OutputGMCmdLog(kGmLogCopy, 0, text, kCopyCheckSource, __LINE__, record.nGlobalID,
                           static_cast<int>(record.dwUserID));
            return;
        }
        if (m_nKick != 2 && m_nKick != 3) return;
        if (m_nKick == 3) m_DeleteIDs.push_back(earlier.nItemID);
        CKVOperatorMng::OutputOperaLog(m_nKick == 3 ? kOperaLogCopyLater : kOperaLogCopy, player, item, 0, 0,
                                       kCopyCheckSource, __LINE__, 0);
        CKVPlayer* holder = CKVOperatorMng::GetPlayerByIDNet(earlier.nNetID);
        CKVItem* earlierItem = CKVOperatorMng::GetItemByID(earlier.nItemID);
        if (!holder || !earlierItem || earlierItem->GetInt(3) != item->GetInt(3)) return;
        CKVOperatorMng::OutputOperaLog(kOperaLogCopy, holder, earlierItem, 0, 0, kCopyCheckSource, __LINE__, 0);
        CopyLoseLine(earlierItem, static_cast<int>(holder->IDUser()));
        const int cellPanel = earlierItem->GetInt(108);
        const int column = earlierItem->GetInt(39);
        const int row = earlierItem->GetInt(40);
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(holder, earlierItem, kDelAllPieces);
        if (m_pMng) m_pMng->SendUpdateItemInfoMsg(holder, cellPanel, column, row, 1);
    }

    void VisitGem(CKVPlayer* player, int panel, CKVItem* item, CKVItem* gem)
    {
        auto found = m_Seen.find(gem->GetItemGUID());
        if (found == m_Seen.end())
        {
            m_Seen.emplace(gem->GetItemGUID(), Record(player, gem, item->ID()));
            return;
        }
        CKVOperatorMng::OutputOperaLog(kOperaLogGemGone, player, gem, 1, 0, kCopyCheckSource, __LINE__, 0);
        TakeOutGem(gem);
        DestroyObject(gem);
        if (m_pMng) m_pMng->SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
        const SCopyRecord& earlier = found->second;
        CKVItem* parent = CKVOperatorMng::GetItemByID(earlier.nParentID);
        CKVItem* earlierGem = CKVOperatorMng::GetItemByID(earlier.nItemID);
        if (!parent || !earlierGem || earlierGem->GetParent() != parent->ID()) return;
        CKVOperatorMng::OutputOperaLog(kOperaLogGemGone, player, earlierGem, 1, 0, kCopyCheckSource, __LINE__, 0);
        TakeOutGem(earlierGem);
        CKVPlayer* holder = CKVOperatorMng::GetPlayerByIDNet(earlier.nNetID);
        if (holder && m_pMng) m_pMng->SendUpdateItemInfoMsg(holder, parent->GetInt(108), -1, -1, 1);
    }

    CKVOperatorMng* m_pMng;
    int m_nKick;
    std::map<GUID, SCopyRecord, SCopyGuidLess> m_Seen;
    std::vector<int> m_DeleteIDs;
    std::vector<SCopyRecord> m_Bans;
};
}  // namespace

int CKVPlayer::CheckItemCopy(CKVItem* item)
{
    if (!item || item->GetType() != KV_TYPE_ITEM) return 0;
    const GUID& guid = item->GetItemGUID();
    int result = 0;
    for (int number : kLightCheckPanels)
    {
        // Only read: the panel is walked in place.
        const CConstAutoPanel handle = GetItemPanel(number);
        const CKVChildren* panel = handle.get();
        for (POSITION pos = panel ? panel->GetHeadPosChild() : nullptr; pos;)
        {
            const CKVItem* held = CKVOperatorMng::GetItemByID(panel->GetNextChild(pos));
            if (!held || held == item || std::memcmp(&held->GetItemGUID(), &guid, sizeof(GUID)) != 0) continue;
            char text[37];
            ItemGuidText(guid, text);
            char line[512];
            std::snprintf(
                line, sizeof(line),
                "角色身上有两个GUID相同的道具[1],怀疑是使用不明手段获得的!角色GlobleID<%d>,UserID<%d>,道具ID<%"
                "d><%d>, GUID<%s>",
                IDGlobal(), static_cast<int>(IDUser()), held->GetInt(3), item->GetInt(3), text);
            OutputError(kCopyCheckCode, line, kCopyCheckSource, __LINE__);
            OutputGMCmdLog(kGmLogCopy, 0, line, kCopyCheckSource, __LINE__, IDGlobal(), static_cast<int>(IDUser()));
            result = 1;
        }
    }
    return result;
}

int CKVPlayer::CheckAllItemCopy_KVPlayer()
{
    CKVPlayer* self = this;
    return CheckCopyItemOfPlayers(&self, 1) ? 1 : 0;
}

bool CheckCopyItemOfPlayers(CKVPlayer** players, int count)
{
    if (!players || count <= 0) return false;
    CCopyCheck check;
    for (int i = 0; i < count; ++i)
        if (players[i]) check.Walk(players[i]);
    if (players[0]) check.DeleteListed(players[0]);
    return check.Ban();
}
