// Soldier-soul jewelry sets: rolling their two appends and strengthening them.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/ItemSubRecords.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/forge/KVFunc_JewelrySets.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/functions/player/KVFunc_PointCharge.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kJewelrySource = "KVOperatorMng";
constexpr WORD kJewelryResultPack = 13257;
constexpr int kJewelryTopLevel = 4;
constexpr auto kJewelryLogUse = static_cast<ENUM_OPERA_LOG_TYPE>(50028);
constexpr auto kJewelryLogLost = static_cast<ENUM_OPERA_LOG_TYPE>(50029);

#pragma pack(push, 1)
// The result record: the piece's place as the client named it, then its appends.
struct SJewelrySetsResult
{
    uint32_t dwPanel;
    uint32_t dwExcelID;
    uint32_t dwColumn;
    uint32_t dwRow;
    SJewelrySets_Appends sets;
};
#pragma pack(pop)
static_assert(sizeof(SJewelrySetsResult) == 73);
static_assert(offsetof(SJewelrySetsResult, sets) == 16);

// One append's row values at its level.
struct SJewelryStep
{
    bool found = false;
    DWORD next = 0;
    float chance = 0.0f;
    DWORD initial = 0;
};

SJewelryStep JewelryStepOf(DWORD effectID, int level)
{
    SJewelryStep step;
    const int row = g_JewelrySetsEffectTable.FindLn(0, static_cast<int>(effectID));
    if (row < 0) return step;
    step.found = true;
    g_JewelrySetsEffectTable.Get(row, 3 + 2 * level, step.next, 0u);
    g_JewelrySetsEffectTable.Get(row, 4 + 2 * level, step.chance, 0.0f);
    g_JewelrySetsEffectTable.Get(row, 2, step.initial, 0u);
    return step;
}

// An append rolled from a table row: (effect ID, initial value, level 0).
void JewelryRollAppend(SJewelrySets_Appends& sets, int which, int row)
{
    DWORD id = 0;
    DWORD initial = 0;
    if (row >= 0)
    {
        g_JewelrySetsEffectTable.Get(row, 0, id, 0u);
        g_JewelrySetsEffectTable.Get(row, 2, initial, 0u);
    }
    sets.dwValue[2 * which] = id;
    sets.dwValue[2 * which + 1] = initial;
    sets.wLevel[which] = 0;
}

void JewelryReset(SJewelrySets_Appends& sets, int which, const SJewelryStep& step)
{
    sets.wLevel[which] = 0;
    if (sets.byValue[which] == 1) sets.dwValue[2 * which + 1] = step.initial;
}

void JewelryRaise(SJewelrySets_Appends& sets, int which, const SJewelryStep& step)
{
    sets.wLevel[which] = static_cast<WORD>(sets.wLevel[which] + 1);
    sets.dwValue[2 * which + 1] = step.next;
}

float JewelryChance(const float (&list)[4], int level)
{
    return level >= 0 && level < 4 ? list[level] : 0.0f;
}

enum EJewelryOutcome
{
    JEWELRY_STRENGTHENED,
    JEWELRY_REFUSED_LEVEL,
    JEWELRY_REFUSED_NO_APPEND,
};

// Strengthens the appends: code 1-4 and the outcome text; `destroyed` when the piece goes.
EJewelryOutcome JewelryStrengthen(SJewelrySets_Appends& sets, bool careful, int& code, std::string& outcome,
                                  bool& destroyed)
{
    const int l1 = sets.wLevel[0];
    const int l2 = sets.wLevel[1];
    if (l1 >= kJewelryTopLevel || l2 >= kJewelryTopLevel) return JEWELRY_REFUSED_LEVEL;
    if (sets.dwValue[0] == 0) return JEWELRY_REFUSED_NO_APPEND;
    const SJewelryStep first = JewelryStepOf(sets.dwValue[0], l1);
    SJewelryStep second;
    if (sets.dwValue[2] != 0) second = JewelryStepOf(sets.dwValue[2], l2);
    const auto& params = gFormulaParaSet;
    const float r = RandomFloatInRange(0.0f, 1.0f);
    const bool pass1 = r < first.chance;
    const bool pass2 = r < second.chance;
    if (sets.dwValue[2] == 0)
    {
        if (pass1)
        {
            JewelryRaise(sets, 0, first);
            code = 1;
            outcome = "强化成功激活一条附加属性：";
            return JEWELRY_STRENGTHENED;
        }
        const float z = RandomFloatInRange(0.0f, 1.0f);
        const float v = RandomFloatInRange(0.0f, 1.0f);
        bool reset = false;
        if (!careful)
        {
            if (v < JewelryChance(params.UpdateFailureVanishProbability_common, l1))
                destroyed = true;
            else
                reset = z < JewelryChance(params.UpdateFailureZeroProbability_common, l1);
        }
        else
        {
            reset = z < JewelryChance(params.UpdateFailureZeroProbability, l1);
        }
        if (destroyed)
        {
            code = 3;
        }
        else if (reset)
        {
            JewelryReset(sets, 0, first);
            code = 2;
            outcome = "强化失败属性归为初始值：";
        }
        else
        {
            code = 4;
            outcome = "强化失败属性值不变：";
        }
        return JEWELRY_STRENGTHENED;
    }
    if (pass1 && pass2)
    {
        JewelryRaise(sets, 0, first);
        JewelryRaise(sets, 1, second);
        code = 1;
        outcome = "强化成功属性值：";
        return JEWELRY_STRENGTHENED;
    }
    if (pass1 != pass2)
    {
        code = 2;
        const int failed = pass1 ? 1 : 0;
        const int failedLevel = pass1 ? l2 : l1;
        const float z = RandomFloatInRange(0.0f, 1.0f);
        bool reset = false;
        if (!careful)
        {
            const float v = RandomFloatInRange(0.0f, 1.0f);
            if (v < JewelryChance(params.UpdateFailureVanishProbability_common, failedLevel))
            {
                destroyed = true;
                code = 3;
            }
            else
            {
                reset = z < JewelryChance(params.UpdateFailureZeroProbability_common, failedLevel);
            }
        }
        else
        {
            reset = z < JewelryChance(params.UpdateFailureZeroProbability, failedLevel);
        }
        const std::string text = pass1 ? "强化只激活第一条属性初始值：" : "强化只激活第二条属性初始值：";
        if (reset)
        {
            JewelryReset(sets, failed, failed == 0 ? first : second);
            outcome = text + text;
        }
        else
        {
            JewelryRaise(sets, 1 - failed, failed == 0 ? second : first);
            outcome = text;
        }
        return JEWELRY_STRENGTHENED;
    }
    const int level = std::max(l1, l2);
    const float z = RandomFloatInRange(0.0f, 1.0f);
    const float v = RandomFloatInRange(0.0f, 1.0f);
    bool reset = false;
    if (!careful)
    {
        if (v < JewelryChance(params.UpdateFailureVanishProbability_common, level))
            destroyed = true;
        else
            reset = z < JewelryChance(params.UpdateFailureZeroProbability_common, level);
    }
    else
    {
        reset = z < JewelryChance(params.UpdateFailureZeroProbability, level);
    }
    if (destroyed)
    {
        code = 3;
    }
    else if (reset)
    {
        JewelryReset(sets, 0, first);
        JewelryReset(sets, 1, second);
        code = 2;
        outcome = "强化失败属性归为初始值：";
    }
    else
    {
        code = 4;
        outcome = "强化失败属性值不变：";
    }
    return JEWELRY_STRENGTHENED;
}

void JewelrySendResult(CKVPlayer* player, WORD kind, WORD code, const SJewelrySetsResult& result)
{
    if (!gpKVCmdCentral) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kJewelryResultPack, kind, code, 0xFFFF, &result,
                                       static_cast<WORD>(sizeof(result)));
}
}  // namespace

int CKVOperatorMng::doItemUpdate_JewelrySets(CKVPlayer* player, DWORD panel, DWORD excelID, int x, int y,
                                             DWORD materialPanel, DWORD materialExcelID, int materialX, int materialY)
{
    if (!player) return -1;
    const int p = static_cast<int>(panel);
    CKVItem* piece = GetItemByPanelPos(player, p, x, y);
    if (!piece) piece = GetItemByPanelPos(player, p, x - 1, y);
    if (!piece) piece = GetItemByPanelPos(player, p, x, y - 1);
    if (!piece) piece = GetItemByPanelPos(player, p, x - 1, y - 1);
    CKVItem* material = GetItemByPanelPos(player, static_cast<int>(materialPanel), materialX, materialY);
    if (!piece || !material || !piece->IsSoldiersoulSets() || static_cast<DWORD>(piece->GetInt(3)) != excelID ||
        static_cast<DWORD>(material->GetInt(3)) != materialExcelID)
        return -1;
    std::string log = "强化前属性：" + ItemAddEffectTextGbk(piece) + "，使用<";

    WORD kind = 1;
    int code = 1;
    SJewelrySets_Appends sets;
    piece->GetJewelrySets(sets);
    std::string outcome;
    bool destroyed = false;
    std::vector<int> weights;
    const int total = JewelrySetsTotalWeight(weights);
    switch (materialExcelID)
    {
        case 443676:
        {
            const int row = PickJewelrySetsRow(total);
            if (sets.byValue[0] == 1)
            {
                JewelryRollAppend(sets, 0, row);
                sets.dwValue[2] = 0;
                sets.dwValue[3] = 0;
                sets.wLevel[1] = 0;
            }
            break;
        }
        case 443677:
        {
            if (sets.byValue[0] != 1 || sets.byValue[1] != 1) break;
            const int first = PickJewelrySetsRow(total);
            int second = PickJewelrySetsRow(total);
            for (size_t tries = 0; second == first && tries < weights.size(); ++tries)
                second = PickJewelrySetsRow(total);
            JewelryRollAppend(sets, 0, first);
            JewelryRollAppend(sets, 1, second);
            break;
        }
        case 443678:
        case 443679:
        {
            const EJewelryOutcome result = JewelryStrengthen(sets, materialExcelID == 443679, code, outcome, destroyed);
            if (result == JEWELRY_REFUSED_LEVEL)
            {
                if (gpKVCmdCentral)
                    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kJewelryResultPack, 1, 0,
                                                       0xFFFF, nullptr, 0);
                return -1;
            }
            if (result == JEWELRY_REFUSED_NO_APPEND) return -1;
            kind = 2;
            break;
        }
        default:
            break;
    }
    log += std::to_string(materialExcelID) + ">" + outcome;

    if (!destroyed)
    {
        piece->SetJewelrySets(sets);
        ClearJewelrySetsSlots(piece);
        if (sets.wLevel[0] <= kJewelryTopLevel && sets.dwValue[0] != 0)
            SetJewelrySetsSlot(piece, 16, static_cast<int>(sets.dwValue[0]),
                               static_cast<float>(static_cast<int>(sets.dwValue[1])));
        if (sets.byValue[1] == 1 && sets.dwValue[2] != 0 && sets.wLevel[1] <= kJewelryTopLevel)
            SetJewelrySetsSlot(piece, 17, static_cast<int>(sets.dwValue[2]),
                               static_cast<float>(static_cast<int>(sets.dwValue[3])));
        SendUpdateItemInfoMsg(player, p, -1, -1, 1);
    }
    int one = 1;
    DeleteItemFromPerson(material, player, one);
    log += ItemAddEffectTextGbk(piece);
    OutputOperaLog_Sui_new(kJewelryLogUse, player, piece, nullptr, log.c_str(), "", 0);

    SJewelrySetsResult result{};
    result.dwPanel = panel;
    result.dwExcelID = excelID;
    result.dwColumn = static_cast<uint32_t>(x);
    result.dwRow = static_cast<uint32_t>(y);
    std::memcpy(static_cast<void*>(&result.sets), &sets, sizeof(sets));
    if (destroyed)
    {
        int gone = 1;
        DeleteItemFromPerson(piece, player, gone);
        JewelrySendResult(player, kind, static_cast<WORD>(code), result);
        OutputCustomLog(kJewelrySource, __LINE__, "玩家<%d>强化兵魂首饰套失败删除物品<%d>！", player->IDGlobal(),
                        static_cast<int>(excelID));
        OutputOperaLog_new(kJewelryLogLost, player, static_cast<int>(excelID), 0, 0, kJewelrySource, __LINE__, 0);
    }
    JewelrySendResult(player, kind, static_cast<WORD>(code), result);
    return 0;
}
