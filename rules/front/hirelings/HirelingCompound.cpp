#include "rules/front/hirelings/HirelingCompound.h"

#include <cmath>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_HousecarlCompound.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kCompoundSource = "HirelingCompound";
constexpr int kCompoundPanel = 12;
constexpr int kEffectSlots = 32;

CKVItem* HirelingSlot(CKVPlayer* player, int slot)
{
    return CKVOperatorMng::GetItemByPanelPos(player, HIRELING_PANEL, slot, 0);
}

DWORD ExcelOf(const CKVItem* item)
{
    return static_cast<DWORD>(item->GetInt(3));
}

// The item's hireling record, set up first when it has none.
SKVItemHirelInfo RecordOf(CKVItem* item)
{
    if (!item) return {};
    KV_InitHousecarlItemLevel(item);
    const SKVItemHirelInfo* record = item->GetItemHirelInfo();
    return record ? *record : SKVItemHirelInfo{};
}

int SymbolRole(int symbolRow)
{
    int found = 0;
    const int role = GetExcelTextTableDataIntByRow(ETT_HOUSECARL_SYMBOL, symbolRow, 6, &found);
    return found ? role : -1;
}

void SendCompoundReply(CKVPlayer* player, WORD p2, WORD p3, const void* body = nullptr, WORD length = 0)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), HIRELING_PACK_REPLY, 9, p2, p3, body, length);
}

DWORD CollectionOf(const CKVItem* item)
{
    const BYTE byte = item->GetCollEquid();
    return byte ? byte : static_cast<DWORD>(item->GetInt(98));
}

// The main item's collection value from the pair (material, main).
void SetCollectionFrom(CKVItem* target, const DWORD* pair)
{
    DWORD result = 0;
    if (GetRulebyItem(result, pair, 2)) target->SetCollEquid(static_cast<unsigned char>(result));
}

void LogOpera(int type, CKVPlayer* player, CKVItem* item)
{
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(type), player, item, kCompoundSource, __LINE__, 0);
}

// The same kind of effect in both slots.
bool SameEffectKind(const SKVSubEffect* a, const SKVSubEffect* b)
{
    return a && b && a->nEffectType == b->nEffectType;
}

// v = material attribute x T; the share of it that passes.
float RedTransferRatio(float v)
{
    const int r = msvc_rand();
    if (v > 600.0f) return 0.55f + static_cast<float>(r * 0.1 / 32767);
    if (v > 500.0f) return 0.62f + static_cast<float>(r * 0.08 / 32767);
    if (v > 400.0f) return 0.68f + static_cast<float>(r * 0.07 / 32767);
    const auto range = [r](float lo, float hi) { return lo + static_cast<float>(r * (hi - lo) / 32767.0); };
    if (v > 300.0f) return range(0.73f, 0.78f);
    if (v > 200.0f) return range(0.76f, 0.85f);
    return range(0.82f, 0.90f);
}
}  // namespace

void DeleteHirelingPanelItem(CKVPlayer* player, CKVItem* item)
{
    if (!player || !item) return;
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guid[37];
    ItemGuidText(item->GetItemGUID(), guid);
    OutPutloseItemLog(0xE0010015u, kCompoundSource, __LINE__,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                      static_cast<int>(player->IDUser()), 0, excelID, guid);
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
}

int KV_Housecarl_IsHireSymbol(DWORD excelID)
{
    return excelID == HIRELING_SYMBOL_COMPOUND ? 1 : 0;
}

int KV_Housecarl_IsScoreSymbol(DWORD excelID)
{
    return excelID == HIRELING_SYMBOL_SCORE ? 1 : 0;
}

int KV_Housecarl_IsRedComSymbol(DWORD excelID)
{
    return excelID == HIRELING_SYMBOL_RED ? 1 : 0;
}

int IsCompoundItem(DWORD excelID)
{
    return excelID == HIRELING_AWAKEN_ITEM ? 1 : 0;
}

int IsCompoundItemEx(DWORD excelID)
{
    return excelID == HIRELING_AWAKEN_ITEM_EX ? 1 : 0;
}

WORD KV_Housecarl_Optimize(CKVPlayer* player, const int32_t* values)
{
    if (!player) return 137;
    CKVItem* symbol = HirelingSlot(player, 5);
    if (!symbol) return 137;
    const DWORD id = ExcelOf(symbol);
    if (KV_Housecarl_IsScoreSymbol(id)) return DoHousecarlScore(player, values);
    if (KV_Housecarl_IsHireSymbol(id)) return DoHousecarlHireCompound(player, values);
    if (KV_Housecarl_IsRedComSymbol(id)) return DoHousecarlRedCompound(player, values);
    return 0;
}

int KV_IsCanCompound(CKVItem* item)
{
    if (!item) return 0;
    const SKVItemHirelInfo r = RecordOf(item);
    return r.state != 1 && r.state != 2 ? 1 : 0;
}

WORD KV_IsCanScore(CKVItem* main, CKVItem* material)
{
    if (!main || !material) return 134;  // a missing hireling is not awakened
    const SKVItemHirelInfo m = RecordOf(main);
    if (m.state == 1 || m.state == 2) return 119;
    return m.awakened && RecordOf(material).awakened ? 131 : 134;
}

int KV_Attrib_Housecarl_FitHousecarl(int mainPhase, int materialPhase)
{
    if (mainPhase == 0) return 1;
    if (mainPhase >= 1 && mainPhase <= 5) return materialPhase == 1 ? 1 : 0;
    if (mainPhase >= 6 && mainPhase <= 10) return materialPhase == 2 ? 1 : 0;
    if (mainPhase >= 11 && mainPhase <= 14) return materialPhase == 3 ? 1 : 0;
    return 0;
}

int KV_Attrib_Housecarl_MixIsOK(CKVItem* main, CKVItem* material)
{
    if (!main || !material) return 0;
    const DWORD phase = RecordOf(main).phase;
    if (phase >= 15) return 0;
    if (sFormulaParamenter_HC_MixHireFlag) return 1;
    static constexpr int kWindows[15][2] = {{1, 100}, {1, 100}, {1, 100}, {1, 100}, {6, 95},
                                            {11, 90}, {16, 85}, {53, 85}, {16, 80}, {26, 80},
                                            {31, 80}, {36, 80}, {6, 45},  {31, 65}, {31, 60}};
    const int r = RandomInRange(1, 100);
    return r >= kWindows[phase][0] && r <= kWindows[phase][1] ? 1 : 0;
}

int KV_Attrib_Housecarl_MixProbability(CKVItem* main)
{
    if (!main)
    {
        OutputError(0xE0010000u, kCompoundSource, __LINE__, "侍卫合成(KV_Attrib_Housecarl_MixProbability) 形参为空!");
        return 0;
    }
    const SKVItemHirelInfo r = RecordOf(main);
    const DWORD phase = r.phase == 0 ? 1 : r.phase;
    const DWORD q = static_cast<DWORD>(r.level) / phase;
    if (q >= 7) return RandomInRange(1, 10) > 2 ? 3 : 2;
    if (q >= 2)
    {
        const int draw = RandomInRange(1, 10);
        if (draw <= 2) return 3;
        return draw == 3 || draw > 8 ? 1 : 2;
    }
    const int draw = RandomInRange(1, 100);
    if (draw <= 2) return 3;
    return draw <= 30 ? 2 : 1;
}

int KV_Attrib_Housecarl_MixHire(CKVItem* main, CKVItem* material)
{
    if (!main || !material) return 0;
    SKVItemHirelInfo m = RecordOf(main);
    const SKVItemHirelInfo f = RecordOf(material);
    const int tier = KV_Attrib_Housecarl_MixProbability(main);
    static constexpr float kShares[4] = {0.0f, 0.1f, 0.5f, 1.0f};
    if (tier < 1 || tier > 3) return 0;
    const float share = sFormulaParamenter_HC_MixProbability * kShares[tier];
    m.baseStrength += share * f.strength;
    m.baseWisdom += share * f.wisdom;
    m.baseConstitution += share * f.constitution;
    m.baseAgility += share * f.agility;
    m.strength = m.baseStrength;
    m.wisdom = m.baseWisdom;
    m.constitution = m.baseConstitution;
    m.agility = m.baseAgility;
    main->SetItemHirelInfo(&m);
    return tier;
}

WORD DoHousecarlHireCompound(CKVPlayer* player, const int32_t*)
{
    CKVItem* main = HirelingSlot(player, 0);
    CKVItem* material = HirelingSlot(player, 3);
    CKVItem* guard = HirelingSlot(player, 4);
    CKVItem* symbol = HirelingSlot(player, 5);
    if (!main) return 101;
    if (!material) return 102;
    if (!symbol) return 114;
    if (!KV_IsCanCompound(main)) return 119;
    if (!main->IsTalismanItem()) return 103;
    if (!material->IsTalismanItem()) return 104;
    const DWORD guardID = guard ? ExcelOf(guard) : 0;
    if (guard && guardID != HIRELING_GUARD_MAIN && guardID != HIRELING_GUARD_BOTH) return 113;
    if (!KV_Housecarl_IsHireSymbol(ExcelOf(symbol))) return 113;
    const SHirelingWeights mainRow = ReadHirelingWeights(main->GetInt(3));
    const SHirelingWeights materialRow = ReadHirelingWeights(material->GetInt(3));
    if (mainRow.symbolRow < 0) return 108;
    if (materialRow.symbolRow < 0) return 109;
    const SKVItemHirelInfo m = RecordOf(main);
    const SKVItemHirelInfo f = RecordOf(material);
    if (m.phase >= 15) return 122;
    if (!KV_Attrib_Housecarl_FitHousecarl(static_cast<int>(m.phase), static_cast<int>(f.phase))) return 115;
    if (static_cast<int64_t>(m.level) < static_cast<int64_t>(m.phase) * sFormulaParamenter_HC_LevelLimitOfCom)
        return 140;
    if (SymbolRole(mainRow.symbolRow) == 2) return 105;
    if (SymbolRole(materialRow.symbolRow) == 1) return 106;
    if (m.state == 2) return 111;
    if (f.state == 2) return 112;

    const int ok = KV_Attrib_Housecarl_MixIsOK(main, material);
    if (ok)
    {
        SKVItemHirelInfo up = m;
        up.compoundCount += 1;
        up.compoundTimes += 1;
        up.phase = static_cast<DWORD>(up.compoundCount + 1);
        up.compoundCleared = 0;
        up.exp = 0;
        up.level = 1;
        main->SetItemHirelInfo(&up);
        const int tier = KV_Attrib_Housecarl_MixHire(main, material);
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), HIRELING_PACK_REPLY, 4,
                                           static_cast<WORD>(tier), 0, nullptr, 0);
        KV_Attrib_Housecarl_UpdateInfo(main, player);
    }
    const DWORD pair[2] = {CollectionOf(material), CollectionOf(main)};
    SetCollectionFrom(main, pair);
    SendHirelingItemUpdate(player->IDNet(), main, HIRELING_PANEL);

    if (ok)
    {
        DeleteHirelingPanelItem(player, symbol);
        DeleteHirelingPanelItem(player, material);
        if (guardID == HIRELING_GUARD_BOTH) DeleteHirelingPanelItem(player, guard);
        LogOpera(10038, player, main);
        return 100;
    }
    DeleteHirelingPanelItem(player, symbol);
    if (guardID == HIRELING_GUARD_BOTH)
    {
        DeleteHirelingPanelItem(player, guard);
        return 121;
    }
    if (guardID == HIRELING_GUARD_MAIN)
    {
        DeleteHirelingPanelItem(player, guard);
        DeleteHirelingPanelItem(player, material);
        return 110;
    }
    DeleteHirelingPanelItem(player, material);
    DeleteHirelingPanelItem(player, main);
    return 110;
}

WORD DoHousecarlRedCompound(CKVPlayer* player, const int32_t*)
{
    CKVItem* main = HirelingSlot(player, 0);
    CKVItem* material = HirelingSlot(player, 3);
    CKVItem* symbol = HirelingSlot(player, 5);
    if (!main) return 101;
    if (!material) return 102;
    if (!symbol) return 114;
    const SKVItemHirelInfo m = RecordOf(main);
    const SKVItemHirelInfo f = RecordOf(material);
    if (!KV_IsCanCompound(main)) return 119;
    if (!m.awakened)
    {
        SendCompoundReply(player, 0, 6);
        return 146;
    }
    if (m.level < 150 || f.level < 150)
    {
        SendCompoundReply(player, 0, m.level < 150 ? 0 : 2);
        return 146;
    }
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const int resultID = mng ? mng->IsAccordOfCompound(main->GetInt(3), material->GetInt(3), symbol->GetInt(3)) : 0;
    if (resultID == 0) return 146;

    // The main item's occupied effects (at most eight), its seeds and extra-effect indexes.
    SKVSubEffect effects[8] = {};
    char seeds[kEffectSlots] = {};
    unsigned char indexes[8] = {};
    for (int slot = 0, kept = 0; slot < kEffectSlots && kept < 8; ++slot)
        if (const SKVSubEffect* e = main->GetItemEffect(slot)) effects[kept++] = *e;
    for (int slot = 0; slot < kEffectSlots; ++slot) seeds[slot] = main->GetEffectRandSeed(slot);
    for (int pos = 0; pos < 8; ++pos) indexes[pos] = main->GetAdEffectIndex(pos);

    // The result is made and placed first; the three inputs leave the panel for the try and
    // come back when it fails.
    CKVItem* made = CreateItemFromTable(resultID, CREATE_ITEM_PLAIN, 0, 1, 1);
    if (!made) return 146;
    CKVItem* inputs[3] = {main, symbol, material};
    CAutoPanel handle = player->GetItemPanel(HIRELING_PANEL);
    CKVChildren* panel = handle.get();
    if (panel)
        for (CKVItem* input : inputs) panel->RemoveChild(input->ID());
    const int placed = panel ? player->AutoItemPut(made, HIRELING_PANEL, nullptr) : 0;
    if (panel)
        for (CKVItem* input : inputs) panel->AddChild(input->ID());
    if (!placed)
    {
        DestroyObject(made);
        return 146;
    }
    const DWORD pair[2] = {CollectionOf(material), CollectionOf(main)};
    handle.SubRef();
    for (CKVItem* input : inputs) DeleteHirelingPanelItem(player, input);

    SKVItemHirelInfo r = m;
    const float t = sFormulaParamenter_HCRedCompound_TValue;
    const auto transfer = [t](float mainValue, float materialValue)
    {
        const float v = materialValue * t;
        return mainValue + RedTransferRatio(v) * v;
    };
    r.strength = transfer(m.strength, f.strength);
    r.wisdom = transfer(m.wisdom, f.wisdom);
    r.constitution = transfer(m.constitution, f.constitution);
    r.agility = transfer(m.agility, f.agility);
    made->CopyOtherItemEffect(effects, seeds, indexes, r.composeRank);

    // Red growth per attribute; a weight of 0 gives 0 for its attribute.
    const SHirelingWeights w = ReadHirelingWeights(made->GetInt(3));
    const double sum = static_cast<double>(w.strength) + w.wisdom + w.constitution + w.agility;
    const double normal = gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1;
    const auto red = [&](float value, float base, int weight)
    {
        const double divisor = static_cast<double>(r.level) * weight * normal;
        return divisor == 0.0 ? 0.0f : static_cast<float>((value - base) * sum / divisor);
    };
    r.redGrowthStrength = red(r.strength, r.baseStrength, w.strength);
    r.redGrowthWisdom = red(r.wisdom, r.baseWisdom, w.wisdom);
    r.redGrowthConstitution = red(r.constitution, r.baseConstitution, w.constitution);
    r.redGrowthAgility = red(r.agility, r.baseAgility, w.agility);
    float growth = 0.0f;
    for (float g : {r.redGrowthStrength, r.redGrowthWisdom, r.redGrowthConstitution, r.redGrowthAgility})
        if (g > growth) growth = g;
    r.growth = growth;
    r.redCompounded = 1;
    if (f.awakened)
    {
        r.score += f.score * sFormulaParamenter_HCRedCompound_ScoreTransfer;
        r.star = TruncToInt32(static_cast<double>(r.score) * 0.01);
    }
    made->SetItemHirelInfo(&r);
    SetCollectionFrom(made, pair);
    SendHirelingItemUpdate(player->IDNet(), made, HIRELING_PANEL);
    KV_Attrib_Housecarl_UpdateInfo(made, player);
    LogOpera(10041, player, made);
    return 145;
}

float KV_Housecarl_GetScoreByCompose(CKVItem* main, CKVItem* material)
{
    if (!main || !material) return 0.0f;
    const SKVItemHirelInfo m = RecordOf(main);
    const SKVItemHirelInfo f = RecordOf(material);
    const double rank = std::pow(static_cast<double>(1.05f), m.composeRank - 1);
    return static_cast<float>(rank * (f.score * 44.0 / (m.score * 0.46 + f.score * 0.26)));
}

WORD KV_Housecarl_AttributeMatching(CKVItem* main, CKVItem* material)
{
    if (!main || !material) return 0;
    bool used[kEffectSlots] = {};
    WORD count = 0;
    for (int i = 0; i < kEffectSlots; ++i)
    {
        const SKVSubEffect* a = main->GetItemEffect(i);
        if (!a) continue;
        for (int j = 0; j < kEffectSlots; ++j)
        {
            if (used[j] || !SameEffectKind(a, material->GetItemEffect(j))) continue;
            used[j] = true;
            ++count;
            break;
        }
    }
    return count;
}

int KV_Housecarl_AttributeLimit(CKVPlayer* player, CKVItem* main, CKVItem* material, WORD matching)
{
    if (!main || !material) return 0;
    const SKVItemHirelInfo m = RecordOf(main);
    const SKVItemHirelInfo f = RecordOf(material);
    const int mainLevel = m.level;
    const int fitLevel = f.level;
    const auto refuse = [player](int32_t a, int32_t b, int32_t c, int32_t d)
    {
        const int32_t body[4] = {a, b, c, d};
        if (player) SendCompoundReply(player, 0, 142, body, sizeof(body));
        return 0;
    };
    int band = 0;
    if (m.scored)
    {
        if (m.star < sFormulaParamenter_HC_StarLevel[0])
        {
            if (mainLevel >= sFormulaParamenter_HC_MainLevel[0] && fitLevel >= sFormulaParamenter_HC_FitLevel[0])
                return 1;
            return refuse(0, 0, sFormulaParamenter_HC_MainLevel[0], sFormulaParamenter_HC_FitLevel[0]);
        }
        band = 4;
        for (int k = 1; k <= 4; ++k)
            if (m.star < sFormulaParamenter_HC_StarLevel[k])
            {
                band = k - 1;
                break;
            }
    }
    else if (fitLevel >= sFormulaParamenter_HC_FitLevel[0] && mainLevel >= sFormulaParamenter_HC_MainLevel[0])
    {
        return 1;
    }
    if (matching >= sFormulaParamenter_HC_MatchingLimit[band] &&
        static_cast<float>(sFormulaParamenter_HC_ScoreLimit[band]) <= f.score &&
        mainLevel >= sFormulaParamenter_HC_MainLevel[band] && fitLevel >= sFormulaParamenter_HC_FitLevel[band])
        return 1;
    return refuse(sFormulaParamenter_HC_MatchingLimit[band], sFormulaParamenter_HC_ScoreLimit[band],
                  sFormulaParamenter_HC_MainLevel[band], sFormulaParamenter_HC_FitLevel[band]);
}

WORD DoHousecarlScore(CKVPlayer* player, const int32_t*)
{
    CKVItem* main = HirelingSlot(player, 0);
    CKVItem* material = HirelingSlot(player, 3);
    CKVItem* symbol = HirelingSlot(player, 5);
    if (!main) return 101;
    if (!material) return 132;
    if (!symbol) return 133;
    if (!main->IsTalismanItem()) return 136;
    if (!material->IsTalismanItem()) return 132;
    if (!KV_Housecarl_IsScoreSymbol(ExcelOf(symbol))) return 133;
    const SHirelingWeights mainRow = ReadHirelingWeights(main->GetInt(3));
    const SHirelingWeights materialRow = ReadHirelingWeights(material->GetInt(3));
    if (mainRow.symbolRow < 0) return 108;
    if (materialRow.symbolRow < 0) return 109;
    const WORD can = KV_IsCanScore(main, material);
    if (can != 131) return can;
    const WORD matching = KV_Housecarl_AttributeMatching(main, material);
    if (!KV_Housecarl_AttributeLimit(player, main, material, matching)) return 135;
    if (SymbolRole(mainRow.symbolRow) == 2) return 105;
    if (SymbolRole(materialRow.symbolRow) == 1) return 106;
    SKVItemHirelInfo m = RecordOf(main);
    if (m.state == 2) return 111;
    if (RecordOf(material).state == 2) return 112;

    m.score += KV_Housecarl_GetScoreByCompose(main, material);
    m.scored = 1;
    m.star = TruncToInt32(static_cast<double>(m.score) * 0.01);
    // Every material effect is taken once, by the first main effect of its kind.
    bool taken[kEffectSlots] = {};
    for (int i = 0; i < kEffectSlots; ++i)
    {
        SKVSubEffect* a = main->GetItemEffect(i);
        if (!a) continue;
        for (int j = 0; j < kEffectSlots; ++j)
        {
            if (taken[j] || !SameEffectKind(a, material->GetItemEffect(j))) continue;
            taken[j] = true;
            SKVSubEffect e = *a;
            e.fValue = CalculateEffectValueEx(e.nValueKind, e.nParam, e.cSeed, e.fBaseValue, e.fGrowthValue,
                                              e.nEffectType, m.star);
            main->SetItemEffect(i, &e);
        }
    }
    main->SetItemHirelInfo(&m);
    const DWORD pair[2] = {CollectionOf(material), CollectionOf(main)};
    SetCollectionFrom(main, pair);
    SendHirelingItemUpdate(player->IDNet(), main, HIRELING_PANEL);
    LogOpera(10040, player, main);
    DeleteHirelingPanelItem(player, symbol);
    DeleteHirelingPanelItem(player, material);
    return 131;
}

int KV_Housecarl_LevelLimitByDB(CKVItem* item, ENUM_HOUSECARL_OPTIMIZETYPE type)
{
    if (!item || !item->GetItemHirelInfo()) return 0;
    const SKVItemHirelInfo& r = *item->GetItemHirelInfo();
    int limit = 0;
    if (type == HOUSECARL_OPTIMIZE_COMPOUND)
        limit = sFormulaParamenter_HC_LevelLimitOfCom;
    else if (type == HOUSECARL_OPTIMIZE_SCORE)
        limit = sFormulaParamenter_HC_LevelLimitOfScore;
    else
        return 0;
    return static_cast<int64_t>(r.level) >= static_cast<int64_t>(r.phase) * limit ? 1 : 0;
}

int DoHousecarlCompoundEx(CKVPlayer* player, int hirelingID, int compoundID, int given, CKVItem* item,
                          unsigned collection)
{
    CKVItem* hireling = given ? item : nullptr;
    CKVItem* compound = nullptr;
    if (!given && player)
    {
        const CAutoPanel panel = player->GetItemPanel(kCompoundPanel);
        const CKVChildren* children = panel.get();
        for (POSITION pos = children ? children->GetHeadPosChild() : nullptr; pos;)
        {
            CKVItem* child = CKVOperatorMng::GetItemByID(children->GetNextChild(pos));
            if (!child) continue;
            if (child->GetInt(3) == compoundID) compound = child;
            if (child->GetInt(3) == hirelingID) hireling = child;
        }
        if (!compound) return -1;
    }
    if (!hireling) return -1;
    SKVItemHirelInfo r = RecordOf(hireling);
    if (r.phase < 5) return -88;
    if (static_cast<DWORD>(compoundID) == HIRELING_AWAKEN_ITEM && r.awakened) return -89;
    hireling->ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1);
    if (!r.awakened)
    {
        r.score = RandomFloatInRange(40.0f, 99.0f);
        r.awakened = 1;
    }
    hireling->SetItemHirelInfo(&r);
    if (!given) DeleteHirelingPanelItem(player, compound);
    if (collection) hireling->SetCollEquid(static_cast<unsigned char>(collection));
    if (player)
    {
        SendHirelingItemUpdate(player->IDNet(), hireling, 12);
        LogOpera(10039, player, hireling);
    }
    return 1;
}
