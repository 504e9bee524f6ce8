// Compounds without a recipe: optimisation and enchantment of one piece of equipment with a
// material, and the fusion of materials by the forge smithing table.

#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/compound/CompoundScan.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr const char* kForgeCompoundSource = "KVOperatorMng";
constexpr DWORD kForgeCompoundErr = 0xE0010000u;
constexpr WORD kForgeExplodeMsg = 1085;
constexpr ENUM_OPERA_LOG_TYPE kForgeMaterialLog = static_cast<ENUM_OPERA_LOG_TYPE>(10052);
constexpr ENUM_OPERA_LOG_TYPE kForgeGemLog = static_cast<ENUM_OPERA_LOG_TYPE>(10057);
constexpr ENUM_OPERA_LOG_TYPE kForgeCreatedLog = static_cast<ENUM_OPERA_LOG_TYPE>(10019);
constexpr int kForgeMaxAdditives = 20;

using compound_rules::SPanelRecord;

// The record's row of the forge material table; false without one.
bool ReadForgeMaterial(SPanelRecord& record)
{
    const int row = g_ForgeMaterialTable.FindLn(0, static_cast<int>(record.dwID));
    if (row < 0) return false;
    g_ForgeMaterialTable.Get(row, 1, record.nLevel, -1);
    g_ForgeMaterialTable.Get(row, 2, record.nKind, -1);
    g_ForgeMaterialTable.Get(row, 3, record.nConsumedOnSuccess, -1);
    g_ForgeMaterialTable.Get(row, 4, record.nConsumedOnFailure, -1);
    g_ForgeMaterialTable.Get(row, 5, record.nGroup, -1);
    g_ForgeMaterialTable.Get(row, 6, record.fOdds, 0.0f);
    return true;
}

// A refusal with its code, or the preview's answer.
int Refuse(CKVPlayer* player, int code, int preview, int previewResult = compound_rules::kPreviewRefused)
{
    if (preview) return previewResult;
    CKVOperatorMng::SendItemCompoundMsg(player, code, -1);
    return 1;
}

// The explosion of a failed optimisation or fusion: its code, else the plain failure code.
void ExplodeOrFail(CKVPlayer* player, int explodeCode, int failCode)
{
    CKVNewSkill* skill = nullptr;
    if (DiceProbability(gFormulaParaSet.CompoundExplodeRate) && gFormulaParaSet.CompoundExplodeSkillID != 0xFFFFFFFFu &&
        CKVSkillNewMng::m_pKVSkillNewMng)
        skill = CKVSkillNewMng::m_pKVSkillNewMng->GetSkillByExcelID(gFormulaParaSet.CompoundExplodeSkillID);
    if (!skill)
    {
        CKVOperatorMng::SendItemCompoundMsg(player, failCode, -1);
        return;
    }
    CKVOperatorMng::SendItemCompoundMsg(player, explodeCode, -1);
    if (gpKVCmdCentral)
    {
        int words[2] = {player->GetActorCRID(), skill->ID()};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kForgeExplodeMsg, words, 2, nullptr, -1);
    }
}

int EnchantErrorCode(int error, int detail)
{
    const bool second = detail == 2;
    switch (error)
    {
        case 10:
            return second ? 56 : 57;
        case 11:
            return second ? 58 : 59;
        case 12:
            return second ? 60 : 61;
        case 13:
            return second ? 62 : 63;
        case 14:
            return second ? 64 : 65;
        case 22:
            return 66;
        case 26:
            return 73;
        case 27:
            return second ? 67 : 68;
        case 28:
            return 74;
        default:
            return 0;
    }
}

// The material check of an optimisation: false when this equipment does not take it.
bool TakesOptimiser(CKVItem* equip, DWORD material)
{
    const int id = equip->GetInt(3);
    const bool class6 = equip->GetInt(7) == 6;
    const int kind = GetItemKindByExcelID(id);
    if (kind >= 30 && kind <= 33) return material == (class6 ? 423372u : 423300u);
    if (compound_rules::In(static_cast<DWORD>(id), 293096, 293119) ||
        compound_rules::In(static_cast<DWORD>(id), 283121, 283144))
        return material == 421009 || material == 421010 || material == 423300;
    if (class6) return material == 423372;
    return material != 421009 && material != 421010;
}

int Optimise(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* equip, SPanelRecord& material, CKVItem* protection)
{
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    const int n = equip->GetInt(47);
    const int condition = KVF_Attrib_Calc_ItemOptimizeCondition(n);
    if (effects) effects->AddItemEffectToItem(equip, material.pItem, 1, 1);
    CKVItem* materialItem = material.pItem;
    if (equip->GetInt(46) >= condition)
    {
        equip->SetInt(47, n + 1);
        if (effects) effects->AddItemEffectToItem(equip, material.pItem, 0, 1);
        equip->SetInt(25, equip->GetWearMax());
        mng.SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, equip);
        if (material.nConsumedOnSuccess != 0)
            mng.DelCompoundPanelItemEx(player, 3, &materialItem, 1, equip, kForgeMaterialLog);
        CKVOperatorMng::SendItemCompoundMsg(player, 2, -1);
    }
    else
    {
        if (equip->GetInt(25) > 0) equip->SetInt(25, equip->GetInt(25) / 2);
        mng.SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, equip);
        if (material.nConsumedOnFailure != 0)
            mng.DelCompoundPanelItemEx(player, 3, &materialItem, 1, equip, kForgeMaterialLog);
        const int grade = equip->GetInt(24);
        if (!protection && grade >= 811 && grade <= 814) compound_rules::DeleteCompoundItem(player, equip, 0, __LINE__);
        ExplodeOrFail(player, 25, 22);
    }
    if (protection) compound_rules::DeleteCompoundItem(player, protection, 0, __LINE__);
    return 1;
}

int Enchant(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* equip, SPanelRecord& material)
{
    CKVItem* materialItem = material.pItem;
    if (!KVF_Attrib_Dice_CombineSucceed(material.fOdds))
    {
        if (material.nConsumedOnFailure != 0) mng.DelCompoundPanelItem(player, 3, &materialItem, 1);
        CKVOperatorMng::SendItemCompoundMsg(player, 26, -1);
        return 1;
    }
    if (CheckForFM(player, compound_rules::kPanel))
    {
        ShowRollMsg(player, u"请先用淬火石摘除附魔书!", MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13393, 70, 0xFFFF, 0xFFFF, nullptr, 0);
        return -1;
    }
    equip->SetDeductGem(0);
    if (CKVSubEffectNewMng::m_pSubEffectNewMng)
        CKVSubEffectNewMng::m_pSubEffectNewMng->AddItemEffectToItem(equip, material.pItem, 0, 1);
    if (equip->IsCanDeductGem())
    {
        CKVItem* gems[6] = {};
        int count = 6;
        if (player->UnBesetAllItem(equip, gems, count, 0) == 1)
            for (int i = 0; i < count && i < 6; ++i)
                if (gems[i] &&
                    compound_rules::PutOrDrop(mng, player, gems[i], static_cast<DWORD>(gems[i]->GetInt(3)), __LINE__))
                    CKVOperatorMng::OutputOperaLog(kForgeGemLog, player, gems[i], kForgeCompoundSource, __LINE__, 0);
    }
    mng.SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, equip);
    if (material.nConsumedOnSuccess != 0) mng.DelCompoundPanelItem(player, 3, &materialItem, 1);
    CKVOperatorMng::SendItemCompoundMsg(player, 4, -1);
    return 1;
}

int OptimiseOrEnchant(CKVOperatorMng& mng, CKVPlayer* player, compound_rules::SScan& scan, SPanelRecord* equipRecord,
                      CKVItem* protection, int preview)
{
    CKVItem* equip = equipRecord->pItem;
    if (equip->GetInt(31) != 0) return Refuse(player, 50, preview);
    SPanelRecord* material = nullptr;
    int kind = -1;
    for (int i = 0; i < scan.nCount; ++i)
    {
        SPanelRecord& record = scan.Records[i];
        if (&record == equipRecord || record.pItem == protection) continue;
        if (!ReadForgeMaterial(record) || (record.nKind != 3 && record.nKind != 4)) return Refuse(player, 69, preview);
        if (kind != -1 && kind != record.nKind) return Refuse(player, 72, preview);
        if (material) return Refuse(player, 51, preview);
        material = &record;
        kind = record.nKind;
    }
    if (!material) return Refuse(player, 52, preview);
    if (equip->GetInt(23) > 6) return -555;
    if (kind == 3)
    {
        if (IsScrollItem(static_cast<DWORD>(equip->GetInt(3)))) return -555;
        if (!TakesOptimiser(equip, material->dwID)) return Refuse(player, 52, preview);
        if (GetClientWear(equip->GetInt(25)) < GetClientWear(equip->GetWearMax()))
            return Refuse(player, 55, preview, 1);
    }
    int error = 0;
    int detail = 0;
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (effects && effects->IsCanAddItemEffectToItem(equip, material->pItem, error, detail) == 0)
    {
        const int code = EnchantErrorCode(error, detail);
        if (code != 0) return Refuse(player, code, preview);
        if (preview) return compound_rules::kPreviewRefused;
        if (error == -2)
            OutputError(kForgeCompoundErr, kForgeCompoundSource, __LINE__, "效果指针为空");
        else
            OutputError(kForgeCompoundErr, kForgeCompoundSource, __LINE__,
                        "没有捕捉到的一个优化时候的错误(%d)： 该装备(%d)不用够用这种优化剂(%d)", error,
                        equip->GetInt(3), static_cast<int>(material->dwID));
        return -11;
    }
    if (preview) return 1;
    return kind == 3 ? Optimise(mng, player, equip, *material, protection) : Enchant(mng, player, equip, *material);
}

int Fuse(CKVOperatorMng& mng, CKVPlayer* player, compound_rules::SScan& scan, SPanelRecord* equipRecord, int markerA,
         int markerB, DWORD bind, int preview)
{
    CKVItem* equip = equipRecord ? equipRecord->pItem : nullptr;
    const DWORD equipID = equip ? static_cast<DWORD>(equip->GetInt(3)) : compound_rules::kNone;
    SPanelRecord* base = nullptr;
    SPanelRecord* second = nullptr;
    std::vector<SPanelRecord*> additives;
    for (int i = 0; i < scan.nCount; ++i)
    {
        SPanelRecord& record = scan.Records[i];
        if (equip && record.dwID == equipID) continue;
        if (!ReadForgeMaterial(record)) return Refuse(player, 44, preview);
        if (record.nKind == 0)
        {
            if (base) return Refuse(player, 45, preview);
            base = &record;
        }
        else if (record.nKind == 1)
        {
            if (second) return Refuse(player, 46, preview);
            second = &record;
        }
        else if (record.nKind == 2)
        {
            if (static_cast<int>(additives.size()) >= kForgeMaxAdditives) return -4;
            additives.push_back(&record);
        }
        else
        {
            return Refuse(player, 44, preview);
        }
    }
    if (!base) return Refuse(player, 53, preview);
    if (!second) return Refuse(player, 54, preview);
    for (size_t a = 0; a < additives.size(); ++a)
        for (size_t b = a + 1; b < additives.size(); ++b)
            if (additives[a]->nGroup != -1 && additives[a]->nGroup == additives[b]->nGroup)
                return Refuse(player, 47, preview);
    if ((base->nLevel != -1) == (second->nLevel != -1)) return Refuse(player, 48, preview);
    const int key1 = base->nLevel != -1 ? base->nLevel : second->nLevel;
    const int key2Base = base->pItem->GetInt(18);
    const int key2Second = second->pItem->GetInt(18);
    if ((key2Base != 0) == (key2Second != 0)) return Refuse(player, 48, preview);
    const int key2 = key2Base != 0 ? key2Base : key2Second;

    int row = -1;
    DWORD resultID = compound_rules::kNone;
    DWORD failureID = compound_rules::kNone;
    const int rows = static_cast<int>(g_ForgeSmithingTable.GetNumItems());
    if ((markerA || markerB) && !equip) return Refuse(player, 48, preview);
    for (int i = 0; i < rows && row < 0; ++i)
    {
        DWORD result = compound_rules::kNone;
        int k1 = -1;
        int k2 = -1;
        g_ForgeSmithingTable.Get(i, 0, result, compound_rules::kNone);
        g_ForgeSmithingTable.Get(i, 1, k1, -1);
        g_ForgeSmithingTable.Get(i, 3, k2, -1);
        if (k1 != key1 || k2 != key2) continue;
        if (markerA &&
            GetItemKindByExcelID(static_cast<int>(result)) != GetItemKindByExcelID(static_cast<int>(equipID)))
            continue;
        if (markerB && result != equipID) continue;
        row = i;
        resultID = result;
        g_ForgeSmithingTable.Get(i, 2, failureID, compound_rules::kNone);
    }
    if (row < 0) return Refuse(player, 48, preview);
    if (preview) return 1;

    if (KVF_Attrib_Dice_CombineSucceed(base->fOdds))
    {
        CKVItem* result = CreateItemFromTable(static_cast<int>(resultID), CREATE_ITEM_PLAIN, 0, 1, 1);
        if (!result) return -7;
        CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
        for (SPanelRecord* additive : additives)
            if (effects) effects->AddItemEffectToItem(result, additive->pItem, 0, 1);
        if (markerB)
        {
            for (int slot = 0; slot < 8; ++slot) result->ActiveItemEffect(slot, 1, equip->GetEffectRandSeed(slot), 0);
            for (int i = 0; i < CKVItem::AD_EFFECTS; ++i)
            {
                const int slot = 16 + i;
                if (const SKVSubEffect* effect = equip->GetItemEffect(slot)) result->SetItemEffect(slot, effect);
                result->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, i, equip->GetAdEffectIndex(i), 0);
                result->SetEffectRandSeed(slot, equip->GetEffectRandSeed(slot));
            }
            result->SetInt(66, equip->GetInt(66));
        }
        else
        {
            if (markerA) result->SetInt(104, equip->GetInt(104));
            result->ActiveItemAdEffect(SET_AD_EFFECT_BY_ODDS, 1);
        }
        std::vector<CKVItem*> kept;
        for (int i = 0; i < scan.nCount; ++i)
            if (&scan.Records[i] != equipRecord && scan.Records[i].nConsumedOnSuccess == 0)
                kept.push_back(scan.Records[i].pItem);
        mng.DelCompoundPanelItem(player, 1, kept.data(), static_cast<int>(kept.size()));
        const int wearMax = result->GetWearMax();
        if (result->GetInt(25) > wearMax)
        {
            OutputError(kForgeCompoundErr, kForgeCompoundSource, __LINE__,
                        "合成时候，道具ID(%d)，最大耐久度(%d)小于当前耐久度(%d)", result->GetInt(3), wearMax,
                        result->GetInt(25));
            result->SetInt(25, wearMax);
        }
        result->SetInt(98, static_cast<int>(bind));
        result->SetCollEquid(static_cast<unsigned char>(bind));
        if (!compound_rules::PutOrDrop(mng, player, result, resultID, __LINE__)) return -8;
        CKVOperatorMng::SendItemCompoundMsg(player, 1, -1);
        CKVOperatorMng::OutputOperaLog(kForgeCreatedLog, player, result, kForgeCompoundSource, __LINE__, 0);
        return 1;
    }
    std::vector<CKVItem*> kept;
    for (int i = 0; i < scan.nCount; ++i)
        if (&scan.Records[i] != equipRecord && scan.Records[i].nConsumedOnFailure == 0)
            kept.push_back(scan.Records[i].pItem);
    mng.DelCompoundPanelItem(player, 1, kept.data(), static_cast<int>(kept.size()));
    if (failureID != compound_rules::kNone) mng.AddCompoundPanelItem(player, &failureID, 1, 0, 0, 255);
    ExplodeOrFail(player, 24, 21);
    return 1;
}
}  // namespace

namespace compound_rules
{
int RunNoRecipe(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, DWORD bind, int preview)
{
    int markerA = 0;
    int markerB = 0;
    CKVItem* protection = nullptr;
    SPanelRecord* equip = nullptr;
    for (int i = 0; i < scan.nCount; ++i)
    {
        SPanelRecord& record = scan.Records[i];
        if (record.dwID == 421026 || record.dwID == 421027)
        {
            if (markerA || markerB) return Refuse(player, 47, preview, -889);
            (record.dwID == 421026 ? markerA : markerB) = 1;
        }
        else if (record.dwID == 440579)
        {
            if (protection) return Refuse(player, 47, preview, -889);
            protection = record.pItem;
        }
        else if (GetItemTableTypeByItemID(static_cast<int>(record.dwID)) == ITT_EQUIP)
        {
            if (equip) return Refuse(player, 49, preview);
            equip = &record;
        }
    }
    if (equip && !markerA && !markerB) return OptimiseOrEnchant(mng, player, scan, equip, protection, preview);
    return Fuse(mng, player, scan, equip, markerA, markerB, bind, preview);
}
}  // namespace compound_rules
