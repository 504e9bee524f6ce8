// The object-list watch and census of the refresh manager's minute pass.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/records/KVRefreshMng.h"

namespace
{
constexpr DWORD kWatchErrorCode = 0xE0010000u;
constexpr const char* kWatchSource = "KVRefreshMng";
constexpr int kWatchObjectLimit = 0x100000;
constexpr int kWatchMaxObjectID = 0xFFF00;

int g_nWatchCountdown = 0;
int g_nWatchLastCensus = 0;

// IDs by count, largest count first (equal counts by ascending ID).
std::vector<std::pair<int, int>> WatchByCount(const std::map<int, int>& counts)
{
    std::vector<std::pair<int, int>> rows(counts.begin(), counts.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return rows;
}

void WatchBroadcast(int minutes)
{
    CKVChatCtrl* chat = CKVChatCtrl::m_pKVChatCtrl;
    if (!chat) return;
    SBroadcastMessage record;
    record.byType = 5;
    record.wDisplay = 1;
    std::u16string text = u"亲爱的玩家朋友们：本国服务器将要于 ";
    for (char c : std::to_string(minutes)) text.push_back(static_cast<char16_t>(c));
    text += u" 分钟内停机维护，请大家做好准备，及时下线。";
    if (text.size() > 1024) text.resize(1024);
    chat->ChatSystemMsg(&record, text.c_str(), 0, 0);
}
}  // namespace

void RefreshObjectCensus()
{
    if (!gpKVObjList) return;
    std::map<int, int> items;
    std::map<int, int> persons;
    const int slots = std::min(static_cast<int>(gpKVObjList->GetMaxMaxKvObjs()), kWatchMaxObjectID);
    for (int id = 0; id < slots; ++id)
    {
        CKVObject* object = gpKVObjList->GetByID(id);
        if (!object || object->ID() != id) continue;
        if (object->GetType() == KV_TYPE_ITEM)
            ++items[object->GetInt(3)];
        else if (object->GetType() == KV_TYPE_PERSON)
            ++persons[object->GetInt(28)];
    }
    for (const auto& [id, count] : WatchByCount(items))
        OutputError(kWatchErrorCode, kWatchSource, __LINE__, "道具数量(%d), ITEM_ID(%d)", count, id);
    for (const auto& [id, count] : WatchByCount(persons))
        OutputError(kWatchErrorCode, kWatchSource, __LINE__, "人物数量(%d), 人物名称文本ID(%d)", count, id);
}

void RefreshObjectListWatch()
{
    RefreshObjectListWatchCount(gpKVObjList ? gpKVObjList->Count() : -1);
}

void RefreshObjectListWatchCount(int n)
{
    if (g_nWatchCountdown == 0)
    {
        if (n < 0) return;
        if (n > kWatchObjectLimit)
        {
            OutputError(kWatchErrorCode, kWatchSource, __LINE__,
                        "KV_GetObjList() 长度大于上次升级的两倍(%d)，　先退出好了", n);
            RefreshObjectCensus();
            g_nWatchCountdown = 5;
        }
        else if (static_cast<int64_t>(n) >= static_cast<int64_t>(g_nWatchLastCensus) + g_nDebugIncCount)
        {
            RefreshObjectCensus();
            g_nWatchLastCensus = n;
        }
        return;
    }
    if (--g_nWatchCountdown == 0)
    {
        OutputError(kWatchErrorCode, kWatchSource, __LINE__, "KV_GetObjList() 长度大于上次升级的两倍，退出开始");
        return;
    }
    WatchBroadcast(g_nWatchCountdown);
}

void ResetRefreshObjectWatch()
{
    g_nWatchCountdown = 0;
    g_nWatchLastCensus = 0;
}
