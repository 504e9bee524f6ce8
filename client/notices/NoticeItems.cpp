// Item, equipment-upgrade and gift notices.

#include <cstdint>

#include "client/common/CaptionTexts.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/boards/PresentMng.h"
#include "client/items/forge/ItemStrengthenResult.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIEquipCombineDlg.h"
#include "client/items/forge/NUIEquipConsolidateDlg.h"
#include "client/items/forge/NUIEquipDecomposeDlg.h"
#include "client/items/forge/NUIEquipRefineDlg.h"
#include "client/items/forge/NUIEquipStilettoDlg.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIFuWenShengJiDlg.h"
#include "client/items/forge/NUIFuWenXiangQianDlg.h"
#include "client/items/forge/NUIFuWenZhaoHuanDlg.h"
#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/forge/NUISoldEffectInherit.h"
#include "client/items/forge/NUISoldierIntensify.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/notices/Notice.h"
#include "client/notices/UIWindowMng.h"
#include "objects/playerdata/PlayerData.h"

namespace
{
constexpr int kUpgradeChatChannel = 9;
constexpr int32_t kSkillItemKind = 41;

template <class T, class F>
void IfDlg(F call)
{
    if (T* dlg = T::GetInstance()) call(*dlg);
}

// A result for the dialog that started the operation: its three parameter words.
template <class T>
void ForwardResult(const SNotice& n)
{
    IfDlg<T>([&](T& d) { d.OnNotice(n.p1, n.p2, n.p3); });
}

// The same, only as the answer to a request the dialog sent: a result nobody asked for shows
// nothing.
template <class T>
void ForwardAskedResult(const SNotice& n)
{
    IfDlg<T>(
        [&](T& d)
        {
            if (d.Awaited().Take()) d.OnNotice(n.p1, n.p2, n.p3);
        });
}

void OnEquipUpgrade(const SNotice& n)
{
    switch (n.p1)
    {
        case 1:
            AddChatChannelText(CaptionText(kCaptionUpgraded, u"升级成功"), kUpgradeChatChannel);
            break;
        case 2:
            AddChatChannelText(CaptionText(kCaptionUpgradeUnfit, u"该位置装备不满足合成条件或合成材料不足..."),
                               kUpgradeChatChannel);
            break;
        case 3:
            AddChatChannelText(CaptionText(kCaptionUpgradeNoItem, u"所选位置无装备"), kUpgradeChatChannel);
            break;
        case 4:
            ShowPlainMsgBall(CaptionText(kCaptionUpgradeFailed, u"装备升级失败！！！"));
            break;
        case 5:
            ShowPlainMsgBall(CaptionText(kCaptionNoPointCard, u"点卡不足"));
            break;
        default:
            break;
    }
}

void OnItemStateEnded(const SNotice& n)
{
    if (n.p1 != 0 || !n.Has(4)) return;
    CPlayerData* data = CPlayerData::GetPlayerData();
    SPDItem* item = data ? data->GetPDItemByKVID(static_cast<int32_t>(n.D(0))) : nullptr;
    if (!item || item->GetType() != kSkillItemKind) return;
    const int32_t state = item->GetState();
    if (state != 1 && state != 7 && state != 8) return;
    item->SetState(0, 0.0f);
    data->RefreshUIItemState(item);
}
}  // namespace

bool HandleItemNotice(const SNotice& n)
{
    switch (n.id)
    {
        case 4789:
            IfDlg<CNUISoldierIntensify>([&](CNUISoldierIntensify& d) { d.OnNotice(n.p1); });
            return true;
        case 12002:
            IfDlg<CNUISoldEffectInherit>([&](CNUISoldEffectInherit& d) { d.OnInheritResult(n.p1); });
            return true;
        case 13252:
            OnEquipUpgrade(n);
            return true;
        case 13254:
            ShowPlainMsgBall(CaptionText(kCaptionItemUsed, u"正确使用道具"));
            return true;
        case 13257:
            // Only the answer to a strengthening asked: a server's result of none shows nothing.
            IfDlg<CNUIItem>(
                [&](CNUIItem& d)
                {
                    if (d.TakeStrengthenAnswer()) ShowItemStrengthenResult(n.p1, n.p2);
                });
            return true;
        case 13258:
            if (n.data && n.length == 4)
            {
                if (CPlayerData* data = CPlayerData::GetPlayerData())
                {
                    data->SetEquipShowSwitch(static_cast<int32_t>(n.D(0)));
                    IfDlg<CNUIEquip>([](CNUIEquip& d) { d.UpdateSlotTooltips(); });
                }
            }
            return true;
        case 13259:
            ShowPlainMsgBall(CaptionText(kCaptionStrengthRemoved, u"强化除成功"));
            IfDlg<CNUIJiangHunUpdateLevelDlg>([](CNUIJiangHunUpdateLevelDlg& d) { d.RefreshInfo(); });
            return true;
        case 13278:
            if (n.data && n.length == 4)
                if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetAuguryNum(static_cast<int32_t>(n.D(0)));
            return true;
        case 13280:
            IfDlg<CLookStarDlg>([&](CLookStarDlg& d) { d.OnDivineResult(n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13281:
            IfDlg<CStarPlateDlg>([&](CStarPlateDlg& d)
                                 { d.ShowStarSoulUpgradeResult(n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13516:
            IfDlg<CNUIItem>([&](CNUIItem& d) { d.OnNotice(13516, n.p1, n.p2, n.p3, nullptr); });
            return true;
        case 13547:
            IfDlg<CNUIEquip>([](CNUIEquip& d) { d.RefreshAll(); });
            return true;
        case 13561:
            OnItemStateEnded(n);
            return true;
        case 13726:
            if (!n.Has(4)) return true;
            IfDlg<CPresentMng>([&](CPresentMng& d) { d.RemoveGift(n.D(0), n.p1); });
            return true;
        case 13727:
            IfDlg<CPresentMng>(
                [&](CPresentMng& d)
                {
                    d.ClearGifts();
                    d.SetGiftList(n.p1, n.data, n.length);
                    d.ShowGiftNotices();
                });
            return true;
        case 13760:
            IfDlg<CPresentMng>([&](CPresentMng& d) { d.AddGifts(n.p1, n.data, n.length); });
            return true;
        case 13801:
            ForwardResult<CNUIEquipRefineDlg>(n);
            return true;
        case 13802:
            ForwardResult<CNUIEquipDecomposeDlg>(n);
            return true;
        case 13806:
            ForwardResult<CNUIEquipCombineDlg>(n);
            return true;
        case 13807:
            ForwardAskedResult<CNUIEquipConsolidateDlg>(n);
            return true;
        case 13808:
            ShowPlainMsgBall(CaptionText(kCaptionNoWearCooling, u"不掉耐久冷却时间未到不能再次使用"));
            return true;
        case 13811:
            ForwardResult<CNUIEquipStilettoDlg>(n);
            return true;
        case 13812:
            ForwardAskedResult<CNUIConSolBookDlg>(n);
            return true;
        case 13813:
            ForwardResult<CNUIFuWenZhaoHuanDlg>(n);
            return true;
        case 13814:
            ForwardResult<CNUIFuWenShengJiDlg>(n);
            return true;
        case 13815:
            ForwardResult<CNUIFuWenXiangQianDlg>(n);
            return true;
        case 13816:
            IfDlg<CNUIFuWenShengJiDlg>([&](CNUIFuWenShengJiDlg& d) { d.SetLevelCap(n.p1); });
            return true;
        case 13817:
            IfDlg<CNUIFuWenZhaoHuanDlg>([&](CNUIFuWenZhaoHuanDlg& d) { d.SetSummonCap(n.p1); });
            return true;
        case 13818:
            ForwardAskedResult<CNUIFaBaoDlg>(n);
            return true;
        default:
            return false;
    }
}
