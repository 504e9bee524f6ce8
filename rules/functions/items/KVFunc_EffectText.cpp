#include "rules/functions/items/KVFunc_EffectText.h"

#include <cmath>

#include "base/math/TruncToInt.h"
#include "quillet/TextRes.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "win32/crt.h"

namespace
{
constexpr size_t kEffectTextMax = 512;

const char16_t* EffectTextByID(int textID)
{
    return textID < 1 ? u"" : Quillet_GetStringW(static_cast<uint32_t>(textID));
}

// The format without its first '+'.
std::u16string WithoutPlus(const char16_t* format)
{
    std::u16string text(format);
    const size_t plus = text.find(u'+');
    if (plus != std::u16string::npos) text.erase(plus, 1);
    return text;
}
}  // namespace

int FormatEffectText(CFSDExcelTable* table, int row, float value, std::u16string& out)
{
    int suffixID = 0;
    int prefixID = 0;
    int kind = 0;
    int absolute = 0;
    int showValue = 0;
    if (table)
    {
        table->GetIntValue(row, 1, suffixID, 0);
        table->GetIntValue(row, 2, prefixID, 0);
        table->GetIntValue(row, 3, kind, 0);
        table->GetIntValue(row, 4, absolute, 0);
        table->GetIntValue(row, 5, showValue, 0);
    }
    const char16_t* prefix = EffectTextByID(prefixID);
    const char16_t* suffix = EffectTextByID(suffixID);
    if (absolute) value = std::fabs(value);
    float x = value;
    if (kind == 1)
        x = (value - 1.0f) * 100.0f;
    else if (kind == 2)
        x = value * 0.01f;
    else if (kind == 3)
        x = value * 0.000001f;

    char16_t buffer[kEffectTextMax] = {};
    if (showValue != 1)
    {
        _snwprintf(buffer, kEffectTextMax - 1, u"%s%s", prefix, suffix);
        out = buffer;
        return 1;
    }
    const float apart = std::fabs(x - std::trunc(x));
    const bool percent = kind == 1;
    if (apart < 0.005f || apart >= 0.995f)
    {
        const int n = TruncToInt32(x > 0.0f ? x + 0.5f : x - 0.5f);
        const char16_t* format =
            n >= 0 ? (percent ? u"%s +%d%% %s" : u"%s +%d %s") : (percent ? u"%s %d%% %s" : u"%s %d %s");
        const std::u16string chosen = absolute ? WithoutPlus(format) : std::u16string(format);
        _snwprintf(buffer, kEffectTextMax - 1, chosen.c_str(), prefix, n, suffix);
    }
    else
    {
        const char16_t* format = x > 0.0f   ? (percent ? u"%s +%.2f%% %s" : u"%s +%.2f %s")
                                 : x < 0.0f ? (percent ? u"%s %.2f%% %s" : u"%s %.2f %s")
                                            : u"%s %.2f %s";
        const std::u16string chosen = absolute ? WithoutPlus(format) : std::u16string(format);
        _snwprintf(buffer, kEffectTextMax - 1, chosen.c_str(), prefix, static_cast<double>(x), suffix);
    }
    out = buffer;
    return 1;
}

void BuildItemAddEffectText(CKVItem* item, std::u16string& out)
{
    std::u16string text;
    for (int slot = 16; item && slot < 24; ++slot)
    {
        const SKVSubEffect* effect = item->GetItemEffect(slot);
        if (!effect) continue;
        const int effectRow = g_SubEffectTable.FindLn(0, effect->nEffectID);
        if (effectRow < 0) continue;
        int kind = -1;
        float base = 0.0f;
        float growth = 0.0f;
        int prop = 0;
        g_SubEffectTable.GetIntValue(effectRow, 1, kind, -1);
        g_SubEffectTable.GetFloatValue(effectRow, 3, base, 0.0f);
        g_SubEffectTable.GetFloatValue(effectRow, 4, growth, 0.0f);
        g_SubEffectTable.GetIntValue(effectRow, 5, prop, 0);
        const float value = CalculateEffectValue(kind, effect->nParam, effect->cSeed, base, growth, prop, slot,
                                                 effect->nEffectID, item->GetHeroStar(), 0xFFFFFFFFu);
        const int textRow = g_EffectTooltipsTable.FindLn(0, effect->nEffectID);
        if (textRow < 0) continue;
        std::u16string line;
        FormatEffectText(&g_EffectTooltipsTable, textRow, value, line);
        text += line;
        text += u'\n';
    }
    out = text;
}
