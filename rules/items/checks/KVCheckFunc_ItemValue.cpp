#include "rules/items/checks/KVCheckFunc_ItemValue.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/KVFunc_ScoreArithmetic.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr int kPriceCol = 31;
constexpr int kStackCol = 32;
constexpr int kFirstPropCol = 72;  // property, value pairs for slots 0 to 7
constexpr int kPropSlots = 8;

// The value of an effect kind before rounding; 0 for an unknown kind.
float KindValue(int kind, int n, signed char seed, float base, float growth)
{
    switch (kind)
    {
        case -1:
            return static_cast<float>(n);
        case 0:
        case 2:
            return static_cast<float>(n) * base;
        case 1:
        case 3:
            return (0.05f * static_cast<float>(n) + 1.0f) * growth * static_cast<float>(seed) * (1.0f / 127.0f) +
                   static_cast<float>(n) * base;
        default:
            return 0.0f;
    }
}

// A double held as a float; beyond the float range it becomes an infinity.
float ToFloat(double value)
{
    if (value > FLT_MAX) return INFINITY;
    if (value < -FLT_MAX) return -INFINITY;
    return static_cast<float>(value);
}

float RoundForProp(int kind, int prop, float value)
{
    if (kind == 0 || kind == 1 || !IsIntegerEffectProp(prop)) return value;
    return static_cast<float>(RoundFloatToInt(value));
}
}  // namespace

int IsIntegerEffectProp(int prop)
{
    switch (prop)
    {
        case 40:
        case 41:
        case 42:
        case 43:
        case 60:
        case 61:
        case 62:
        case 78:
        case 110:
        case 111:
            return 1;
        default:
            return 0;
    }
}

float CalculateEffectValue(int kind, int n, signed char seed, float base, float growth, int prop, int slotCode,
                           int subEffectID, unsigned char heroStars, unsigned long)
{
    float value = RoundForProp(kind, prop, KindValue(kind, n, seed, base, growth));
    if (heroStars >= 1 && heroStars <= 30 && slotCode >= 16 && slotCode <= 20)
        value = ToFloat(value + SynthHeroStar(slotCode - 15, subEffectID, heroStars));
    return value;
}

float CalculateEffectValueEx(int kind, int n, signed char seed, float base, float growth, int prop, int score)
{
    float value = KindValue(kind, n, seed, base, growth);
    if (kind >= -1 && kind <= 3) value = KV_Score_ArithmeticChose(value, score, prop);
    return RoundForProp(kind, prop, value);
}

int KVD_CalcItemMoney(DWORD itemID, DWORD flags, int count, int wear, int wearMax, int fullStackWear, float rate,
                      int calcType)
{
    if (itemID == 0xFFFFFFFFu) return 1;
    rate = std::max(rate, 0.001f);
    count = std::max(count, 1);
    wear = std::max(wear, 0);

    const int id = static_cast<int>(itemID);
    CExcelTableMng* table = GetItemTableByItemID(id);
    const int row = table ? table->FindLn(1, id) : -1;
    if (row < 0) return 1;
    float price = 0.0f;
    int stack = -1;
    table->Get(row, kPriceCol, price, 0.0f);
    table->Get(row, kStackCol, stack, -1);
    price = std::max(price, 0.0f);
    stack = std::max(stack, 1);

    if (GetItemTableTypeByItemID(id) == ITT_ITEM_7 &&
        (calcType == ITEMVALUECALC_NPC_SELL || calcType == ITEMVALUECALC_NPC_BUY))
        return TruncToInt32(static_cast<float>(count) * price / static_cast<float>(stack) + 0.5f);

    // Single-precision arithmetic, as the stored parameters and cells.
    const float c1 = gFormulaParaSet.CalcItemPrice_C1;
    const DWORD marks = flags >> 16;
    int present = 0;
    float s = 0.0f;
    for (int i = 0; i < kPropSlots; ++i)
    {
        int prop = -1;
        int value = -1;
        table->Get(row, kFirstPropCol + 2 * i, prop, -1);
        table->Get(row, kFirstPropCol + 2 * i + 1, value, -1);
        if (prop != -1 && value > 0) ++present;
        // A marked slot without a value adds nothing.
        if ((marks >> i & 1u) && value != 0) s += c1 / static_cast<float>(value);
    }

    const float v = ((1.0f - static_cast<float>(present) * c1) + s * 1000000.0f) * price;
    const float buy = gFormulaParaSet.CalcItemPrice_NPCSell * v * rate + 0.5f;
    float ratio = 1.0f;
    if (fullStackWear > 0)
    {
        ratio = static_cast<float>(wear) / static_cast<float>(fullStackWear);
        count = stack;
    }
    const int unit = std::max(TruncToInt32(ratio * v * gFormulaParaSet.CalcItemPrice_NPCBuy + 0.5f), 1);
    const float sell = static_cast<float>(count) * static_cast<float>(unit) / static_cast<float>(stack);
    const float wearRatio = wearMax > 0 ? static_cast<float>(wear) / static_cast<float>(wearMax) : 1.0f;

    float money = v;
    switch (calcType)
    {
        case ITEMVALUECALC_NPC_SELL:
            money = std::max(buy, sell);
            break;
        case ITEMVALUECALC_NPC_BUY:
            money = sell;
            break;
        case ITEMVALUECALC_MEND:
            money = (1.0f - wearRatio) * gFormulaParaSet.CalcItemPrice_Mend * price * rate + 0.5f;
            break;
        default:
            break;
    }
    return std::max(TruncToInt32(money), 1);
}

int EX_GetItemContainNum(int wear, int fullStackWear, int count)
{
    if (fullStackWear < 0) return count;
    if (wear < 1) return 0;
    if (count < 2) return 1;
    // A stack whose full wear is 0 keeps all its pieces.
    if (fullStackWear == 0) return count;
    return TruncToInt32(static_cast<double>(wear) * count / fullStackWear + 0.999999);
}

int GetClientWear(int wear)
{
    return static_cast<int>((static_cast<int64_t>(wear) + 99) / 100);
}

int GetItemSonLevel(int marks)
{
    if (marks == 5) return 3;
    if (marks == 4) return 2;
    return marks >= 1 && marks <= 3 ? 1 : 0;
}

int GetItemSonLevelByFlag(DWORD flags)
{
    return GetItemSonLevel(std::popcount(static_cast<uint32_t>((flags >> 16) & 0xFFu)));
}
