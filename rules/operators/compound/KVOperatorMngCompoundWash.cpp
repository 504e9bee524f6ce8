// Washes on the compound panel: the additional-effect wash with a wash material, the war-soul
// wash and levelling and the rune wash.

#include <string>

#include "quillet/Convert.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_EffectText.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "rules/items/checks/KVCheckFunc_RuneWash.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/compound/CompoundScan.h"

namespace
{
constexpr ENUM_OPERA_LOG_TYPE kWashMaterialLog = static_cast<ENUM_OPERA_LOG_TYPE>(10053);
constexpr ENUM_OPERA_LOG_TYPE kWashRecordLog = static_cast<ENUM_OPERA_LOG_TYPE>(10056);

std::string WashEffectText(CKVItem* item)
{
    std::u16string text;
    BuildItemAddEffectText(item, text);
    return quillet::Utf16ToGbk(text);
}

// Operation log 10056: the outcome, the text before and the text after.
void LogWash(CKVPlayer* player, CKVItem* item, bool success, const std::string& before)
{
    const std::string after = WashEffectText(item);
    const std::string text =
        success ? "成功-使用前：" + before + ", 使用后" + after : "失败-使用前：" + before + ", 使用后：" + after;
    CKVOperatorMng::OutputOperaLog(kWashRecordLog, player, item, text.c_str(), 0);
}

void ConsumeWashMaterial(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* material, CKVItem* target)
{
    const DWORD id = static_cast<DWORD>(material->GetInt(3));
    mng.DelCompoundPanelItemEx(player, 3, &id, 1, target, kWashMaterialLog);
}

void BindWashed(CKVItem* item, DWORD bind)
{
    item->SetInt(98, static_cast<int>(bind));
    item->SetCollEquid(static_cast<unsigned char>(bind));
}

// Column 4 of the material's row in the material item table, minus 1.
int WashOddsClass(DWORD materialID)
{
    int grade = 0;
    const int row = g_StuffTable.FindLn(1, static_cast<int>(materialID));
    if (row >= 0) g_StuffTable.Get(row, 4, grade, 0);
    return grade - 1;
}

bool IsUnwashable(DWORD id)
{
    return IsFaBao(id) || compound_rules::In(id, 431707, 431741) || IsBingHun(id) || IsSoldierJewerlySet(id) ||
           IsFeiXiEffect(id) || IsFuWenItem(id);
}

// The war-soul wash (or levelling): the roll's answer decides.
int WarSoulStep(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* soul, CKVItem* material, DWORD bind, bool level)
{
    if (gFormulaParaSet.ZhanHun.ZhanHunSwitch == 0)
    {
        ShowRollMsg(player, u"功能关闭!!!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
        return -90;
    }
    const std::string before = WashEffectText(soul);
    const DWORD materialID = static_cast<DWORD>(material->GetInt(3));
    const int answer = level ? UpgradeWarSoulItem(soul, materialID) : RollCompoundSpecialEffect(soul, materialID);
    if (answer == 0)
    {
        BindWashed(soul, bind);
        mng.SendUpdateOneItemInfoMsg(player, compound_rules::kPanel, soul);
        ConsumeWashMaterial(mng, player, material, soul);
        CKVOperatorMng::SendItemCompoundMsg(player, 3, -1);
        LogWash(player, soul, true, before);
        ShowRollMsg(player, u"洗练成功!!!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
        return 1;
    }
    if (answer == 2)
    {
        ConsumeWashMaterial(mng, player, material, soul);
        ShowRollMsg(player, level ? u"升级失败!!!" : u"洗练失败!!!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
        return 1;
    }
    ShowRollMsg(player, u"未知的错误!!!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    return -3;
}
}  // namespace

namespace compound_rules
{
bool IsWashFit(CKVItem* group, CKVItem* candidate)
{
    if (!group || !candidate) return false;
    const DWORD groupID = static_cast<DWORD>(group->GetInt(3));
    const int id = candidate->GetInt(3);
    if (IsScrollItem(groupID) && IsHaveClearGoodsForScroll(id)) return true;
    if (FuMoShu(groupID)) return true;
    return group->GetInt(7) == 6 ? IsHaveNewClearGoods(id) != 0 : IsHaveClearGoods(id) != 0;
}

int RunEffectWash(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, DWORD bind, int preview)
{
    CKVItem* group = scan.pGroup;
    CKVItem* material = scan.pWash;
    const DWORD groupID = static_cast<DWORD>(group->GetInt(3));
    if (IsUnwashable(groupID)) return 0;
    if (IsStampItem(groupID)) return -90;
    int position = 0;
    int odds = 0;
    if (mng.EqualId(material->GetInt(3), group, position, odds) == 0 || scan.nCount != 2) return kNotApplied;
    if (preview) return 1;
    const int grade = WashOddsClass(static_cast<DWORD>(material->GetInt(3)));
    const std::string before = WashEffectText(group);
    int rolled = 0;
    if (IsXuanTian(groupID) && IsGodYuForXuanTian(static_cast<DWORD>(material->GetInt(3))))
        rolled = mng.IsOddsItemEx(grade);
    else if (FuMoShu(groupID))
        rolled = mng.IsOddsItemFMS(grade);
    else
        rolled = mng.IsOddsItem(grade);
    if (!rolled)
    {
        mng.SendUpdateOneItemInfoMsg(player, kPanel, group);
        ConsumeWashMaterial(mng, player, material, group);
        CKVOperatorMng::SendItemCompoundMsg(player, 21, -1);
        LogWash(player, group, false, before);
        return 1;
    }
    if (mng.UpdateItem(group, position, scan.bHeroStarEquip) == 0) return kNotApplied;
    BindWashed(group, bind);
    mng.SendUpdateOneItemInfoMsg(player, kPanel, group);
    ConsumeWashMaterial(mng, player, material, group);
    CKVOperatorMng::SendItemCompoundMsg(player, 3, -1);
    LogWash(player, group, true, before);
    return 1;
}

int RunWarSoulAndRuneWashes(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, DWORD bind)
{
    if (scan.pWarSoul && scan.pWarSoulWash)
        return WarSoulStep(mng, player, scan.pWarSoul, scan.pWarSoulWash, bind, false);
    if (scan.pWarSoul && scan.pWarSoulLevel)
        return WarSoulStep(mng, player, scan.pWarSoul, scan.pWarSoulLevel, bind, true);
    if (scan.pRune && scan.pRuneWash)
    {
        CKVItem* rune = scan.pRune;
        CKVItem* material = scan.pRuneWash;
        const std::string before = WashEffectText(rune);
        if (WashRuneEffects(rune, static_cast<DWORD>(material->GetInt(3))) != 0)
        {
            BindWashed(rune, bind);
            mng.SendUpdateOneItemInfoMsg(player, kPanel, rune);
            ConsumeWashMaterial(mng, player, material, rune);
            CKVOperatorMng::SendItemCompoundMsg(player, 3, -1);
            LogWash(player, rune, true, before);
            return 1;
        }
        ConsumeWashMaterial(mng, player, material, rune);
        return -3;
    }
    return kNotApplied;
}
}  // namespace compound_rules
