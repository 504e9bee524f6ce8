#include "rules/data/items/ItemPacks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kItemPacksSource = "KVRandom";
constexpr DWORD kItemPacksItemWarning = 0x50010000u;
constexpr int kMaxPackDepth = 30;
constexpr int kMaxPackEntries = 20;
constexpr int kMaxDropPacks = 20;

// The tick count `ms` from now, wrapping as the tick count does.
int TickAfter(int ms)
{
    return static_cast<int>(GetTickCount() + static_cast<DWORD>(ms));
}

bool IsInvalidType(int type)
{
    return type == ITT_NONE || type == ITT_NO_TABLE_99;
}
}  // namespace

int ExpandItemPack(int id, int depth)
{
    if (depth > kMaxPackDepth || id == 0 || id == -1) return -1;
    const int type = GetItemTableTypeByItemID(id);
    if (IsInvalidType(type)) return -1;
    if (type != ITT_DROP_PACK) return id;
    const int row = g_DropItemGroupTable.FindLn(1, id);
    if (row < 0) return -1;

    int count = -1;
    g_DropItemGroupTable.Get(row, 3, count, -1);
    if (count > kMaxPackEntries) count = kMaxPackEntries;
    DWORD entries[kMaxPackEntries] = {};
    int found = 0;
    for (int col = 4; col <= 23 && found < count; ++col)
    {
        DWORD entry = 0xFFFFFFFFu;
        g_DropItemGroupTable.Get(row, col, entry, 0xFFFFFFFFu);
        if (entry != 0xFFFFFFFFu && entry != 0) entries[found++] = entry;
    }
    if (found < count)
        OutputWarning(kItemPacksItemWarning, kItemPacksSource, __LINE__,
                      "道具包指定的道具数量不够！道具包ID<%d>应有数量<%d>现有数量<%d>", id, count, found);
    if (count <= 0) return -1;

    for (int last = count - 1; last >= 0;)
    {
        const int index = RandomInRange(0, last);
        const int entry = static_cast<int>(entries[index]);
        const int entryType = GetItemTableTypeByItemID(entry);
        if (!IsInvalidType(entryType)) return entryType == ITT_DROP_PACK ? ExpandItemPack(entry, depth + 1) : entry;
        OutputWarning(kItemPacksItemWarning, kItemPacksSource, __LINE__,
                      "道具包里存在无效的道具ID！道具包ID<%d>道具ID<%d>", id, entry);
        for (int i = index; i < last; ++i) entries[i] = entries[i + 1];
        --last;
    }
    return -1;
}

void DropPackItemsToRoom(const int* packs, const int* counts, int n, CKVObject* dead, CKVObject* room,
                         CKVObject* killer)
{
    if (!packs || !counts || n > kMaxDropPacks || n < 1) return;
    if (!room || room->GetType() != KV_TYPE_ROOM) return;
    if (!dead || (dead->GetType() != KV_TYPE_PERSON && dead->GetType() != KV_TYPE_PLAYER)) return;
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) sum += counts[i];
    if (sum < 1) return;
    int total = sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
    if (total > gFormulaParaSet.MaxNpcGroupDropItemNumber)
    {
        OutputWarning(0x50010002u, kItemPacksSource, __LINE__, "NPC死亡掉落物品有误，数量太多。NUM=<%d>，NPC别名<%s> ",
                      total, dead->GetAlias());
        total = gFormulaParaSet.MaxNpcGroupDropItemNumber;
    }
    const float radius = total < 10 ? 1.0f : std::sqrt(static_cast<float>(total) * gFormulaParaSet.ItemDropRandArea);

    std::vector<CKVItem*> dropped;
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < counts[i] && j < total; ++j)
        {
            const int id = ExpandItemPack(packs[i], 1);
            if (id == -1 || id == 0)
            {
                OutputError(0xE0010000u, kItemPacksSource, __LINE__, "从道具包里得到一个道具失败！道具包ID<%d>",
                            packs[i]);
                continue;
            }
            CKVItem* item = CreateItemFromTable(id, CREATE_ITEM_AD_BY_ODDS, 1, 1, 1);
            if (!item || item->GetType() != KV_TYPE_ITEM) continue;
            room->AddChild(item->ID());
            item->SetParent(room->ID());
            item->SetInt(4, static_cast<int>(GetTickCount()));
            if (item->GetInt(41) == 1) item->SetInt(25, item->GetWearMax());
            if (killer && killer->GetType() == KV_TYPE_PLAYER)
            {
                item->SetInt(101, static_cast<CKVPlayer*>(killer)->IDGlobal());
                item->SetInt(102, TickAfter(gFormulaParaSet.ItemLimitPickTime));
                item->SetInt(77, 1);
            }
            dropped.push_back(item);
        }
    }
    std::sort(dropped.begin(), dropped.end(),
              [](const CKVItem* a, const CKVItem* b) { return a->GetInt(78) > b->GetInt(78); });

    if (gpKVCmdCentral)
    {
        int radiusBits = 0;
        std::memcpy(&radiusBits, &radius, sizeof(radiusBits));
        for (CKVItem* item : dropped)
        {
            int appear[1] = {item->ID()};
            gpKVCmdCentral->SendMessageA(MSG_SCOPE(4), 1003, appear, 1, nullptr, -1);
            int drop[4] = {item->ID(), dead->ID(), room->GetInt(1), radiusBits};
            gpKVCmdCentral->SendMessageA(MSG_SCOPE(4), 1008, drop, 4, nullptr, -1);
        }
    }
    const int precious = std::min({total, static_cast<int>(dropped.size()), gFormulaParaSet.PreciousItemCount});
    for (int i = 0; i < precious; ++i)
        dropped[static_cast<size_t>(i)]->SetInt(102, TickAfter(gFormulaParaSet.PreciousItemLimitProtectedTime));
}
