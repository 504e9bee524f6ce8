#include "rules/front/hirelings/MineTraitPick.h"

#include "base/log/ErrorReport.h"
#include "rules/data/schemas/TaskTables.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kMineTraitSource = "KVPerson";
}  // namespace

int LoadMineTraitPick(SMineTraitPick& pick, int key)
{
    pick.nKey = -1;
    const int row = g_MineTraitTable.FindLn(0, key);
    if (row < 0) return row;
    pick.nKey = key;
    int64_t total = 0;
    for (int k = 0; k < SMineTraitPick::PAIR_COUNT; ++k)
    {
        int value = -1;
        int weight = -1;
        g_MineTraitTable.Get(row, 2 * k + 1, value, -1);
        g_MineTraitTable.Get(row, 2 * k + 2, weight, -1);
        total += weight;
        pick.Pair[k].nValue = value;
        pick.Pair[k].nThreshold = static_cast<int32_t>(total);
    }
    pick.nTotal = static_cast<int32_t>(total);
    return key;
}

int DrawMineTrait(const SMineTraitPick& pick)
{
    if (pick.nKey == -1) return -1;
    const int high = msvc_rand();
    const int low = msvc_rand();
    const double r = static_cast<double>((high << 15) | low);
    const int point = static_cast<int>(static_cast<double>(pick.nTotal) * r / 1073741824.0);
    if (point >= 0 && point < pick.nTotal)
    {
        for (const auto& pair : pick.Pair)
            if (pair.nThreshold > point) return pair.nValue;
        return -1;
    }
    OutputWarning(0x50010002, kMineTraitSource, __LINE__, "试图取得矿点(%d)特征表的情况下，发现总的概率基数(%d)不大于0",
                  pick.nKey, pick.nTotal);
    if (point < 0)
        OutputError(0xE0010000, kMineTraitSource, __LINE__, "试图投掷双色子策略获得随机概率界点，发现点数(%d)小于0了",
                    point);
    else
        OutputError(0xE0010000, kMineTraitSource, __LINE__, "随即投掷点(%d)大于矿点概然基数(%d)", point, pick.nTotal);
    return -1;
}
