#include "client/items/tooltips/ResultCodeText.h"

#include <map>
#include <string>

#include "brelix/BXSafeStr.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "win32/crt.h"

namespace
{
std::map<uint32_t, std::u16string>& ResultCodeTextOverrides()
{
    static std::map<uint32_t, std::u16string> table;
    return table;
}

char16_t g_ResultCodeTextBuffer[128];

// A row of codes that map one by one onto text ids.
struct SResultCodeRow
{
    uint32_t first, last, firstText;
};

constexpr SResultCodeRow kResultCodeRows[] = {
    {0x1F01, 0x1F01, 15404}, {0x1F03, 0x1F08, 15406}, {0x2100, 0x2109, 15412}, {0x2201, 0x2201, 26779},
    {0x2202, 0x2202, 2343},  {0xA102, 0xA112, 15318}, {0xA113, 0xA113, 31799}, {0xA114, 0xA114, 35603},
    {0xA115, 0xA121, 15335}, {0xA122, 0xA124, 26772}, {0xA125, 0xA125, 33014}, {0xA126, 0xA126, 35180},
    {0xA127, 0xA127, 35246}, {0xA201, 0xA205, 15348}, {0xA206, 0xA206, 35247}, {0xA301, 0xA306, 15353},
    {0xA410, 0xA416, 15359}, {0xA518, 0xA519, 15366}, {0xA520, 0xA529, 15368}, {0xA530, 0xA530, 15378},
    {0xA631, 0xA636, 15380}, {0xA637, 0xA637, 15379}, {0xA638, 0xA639, 15386}, {0xA640, 0xA640, 15388},
    {0xA740, 0xA740, 15389}, {0xA741, 0xA741, 26775}, {0xA742, 0xA748, 15390}, {0xA749, 0xA74A, 26776},
    {0xA808, 0xA808, 15403},
};

// The base text in the shared buffer with `argument` in placeholder n.
const char16_t* CombineResultText(uint32_t baseText, const char16_t* argument, int n)
{
    g_ResultCodeTextBuffer[0] = 0;
    BX_SafeStrCpyW(g_ResultCodeTextBuffer, 128, Quillet_GetStringW(baseText));
    Quillet_CombineStringW(g_ResultCodeTextBuffer, argument, n);
    return g_ResultCodeTextBuffer;
}
}  // namespace

const char16_t* GetResultCodeText(uint32_t code)
{
    const auto& overrides = ResultCodeTextOverrides();
    if (const auto it = overrides.find(code); it != overrides.end()) return it->second.c_str();

    for (const SResultCodeRow& row : kResultCodeRows)
        if (code >= row.first && code <= row.last) return Quillet_GetStringW(row.firstText + (code - row.first));

    if (code == 0x1FFF) return u"";
    if (code == 0x1F02)
    {
        char16_t number[16] = {};
        const CPlayerData* pd = CPlayerData::s_pPlayerData;
        _snwprintf(number, 15, u"%u", pd ? pd->GetAttribPoint() : 0u);
        return CombineResultText(15405, number, 1);
    }
    if (code == 0x2110)
    {
        char16_t level[64] = {};
        _snwprintf(level, 63, u"&2000255255%d&199", static_cast<int>(gFormulaParaSet.HaveHairLevel));
        return CombineResultText(26778, level, 1);
    }
    if (code >= 0xA800 && code <= 0xA807)
    {
        const uint32_t base = code <= 0xA803 ? 15397 : 15402;
        return CombineResultText(base, Quillet_GetStringW(15398 + (code - 0xA800) % 4), 2);
    }
    return nullptr;
}

void SetResultCodeText(uint32_t code, const char16_t* text)
{
    if (code == 0xFFFFFFFFu) return;
    if (text)
        ResultCodeTextOverrides()[code] = text;
    else
        ResultCodeTextOverrides().erase(code);
}

void ClearResultCodeTexts()
{
    ResultCodeTextOverrides().clear();
}
