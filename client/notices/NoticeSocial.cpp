// Social, chat and announcement notices.

#include <cstdint>
#include <cstring>
#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/boards/UIAdvertisement.h"
#include "client/items/boards/UIDispMessage.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/notices/Notice.h"
#include "client/notices/NoticeRecords.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUIListFaction.h"
#include "client/social/friends/NUILeaveWord.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/social/friends/NUIProposeDlg.h"
#include "client/social/friends/NUIProposeReply.h"
#include "client/social/hirelings/NUIHireling.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/KvItemLookups.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBallMng.h"

namespace
{
template <class T, class F>
void IfSocialDlg(F call)
{
    if (T* dlg = T::GetInstance()) call(*dlg);
}

void OnBroadcast(const SNotice& n)
{
    std::u16string text;
    if (n.WideText(9, text)) AddChatChannelText(text.c_str(), 8);
}

void OnPublicAnnouncement(const SNotice& n)
{
    std::u16string text;
    if (n.p1 == 10)
    {
        if (!n.Has(4)) return;
        const char16_t* found = Quillet_GetStringW(n.D(0));
        text = found ? found : u"";
    }
    else if (n.p1 == 0)
    {
        if (!n.WideText(0, text)) return;
    }
    else
        return;
    if (n.p2 == 0 || n.p2 == 2) ShowDispMessage(1, text.c_str(), -1, -1, -1, nullptr, 0, n.p3, 1);
}

void OnAdvertisement(const SNotice& n)
{
    CUIAdvertisement* strip = CUIAdvertisement::GetInstance();
    if (!strip) return;
    switch (n.p1 & 0xFF)
    {
        case 0:
            strip->OnSubNotice0();
            break;
        case 1:
        case 2:
        {
            // The text's byte count p3 includes the two leading bytes; a count the data does
            // not hold drops the notice.
            if (n.p3 < 2 || !n.Has(n.p3)) return;
            std::u16string text(static_cast<size_t>((n.p3 - 2) / 2), u'\0');
            for (size_t i = 0; i < text.size(); ++i)
                text[i] = static_cast<char16_t>(n.data[2 + 2 * i] | (n.data[3 + 2 * i] << 8));
            strip->AddText(text.c_str(), n.p2, n.data[1], n.data[0], 0, 0);
            break;
        }
        case 3:
            strip->ClearList();
            strip->RequestList();
            break;
        case 4:
            strip->OnSubNotice4();
            break;
        default:
            break;
    }
}

constexpr int kItemChatChannel = 7;
constexpr uint32_t kMaxItemLinkBytes = 512;
constexpr int kItemLinePlus = 261;  // the plus data of a link of data kind 2, in units

std::u16string SocialText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// A text with its placeholders 1.. filled in order, as one chat line.
void AddItemChatLine(uint32_t textID, std::initializer_list<const char16_t*> values)
{
    char16_t line[512] = {};
    SocialText(textID).copy(line, 511);
    int n = 1;
    for (const char16_t* value : values) Quillet_CombineStringW(line, value, n++);
    AddChatChannelText(line, kItemChatChannel);
}

std::u16string WhiteName(const char16_t* name)
{
    char16_t code[12] = {};
    UI_D3DCOLOR_TO_CTRLSTR(code, 0xFFFFFFFF);
    return std::u16string(code) + name + u"&199";
}

void OnItemObtained(const SNotice& n)
{
    if (!n.Has(20)) return;
    const uint32_t linkBytes = n.D(4);
    const bool withLink = linkBytes <= kMaxItemLinkBytes;
    if (withLink && !n.Has(20 + static_cast<int64_t>(linkBytes))) return;
    IfSocialDlg<CNUITaskList>([](CNUITaskList& d) { d.RefreshIfShown(); });
    CSceneObj* player = GetLocalPlayer();
    if (!player) return;
    const int32_t item = static_cast<int32_t>(n.D(0));
    const bool mine = n.D(1) == player->GetCRID();
    if (GetItemExcelDataInt(item, 34, 0) == 1)
    {
        if (mine) ShowPlainMsgBallText(static_cast<uint32_t>(GetItemExcelDataInt(item, 3, 0)));
        return;
    }
    const uint32_t nameID = static_cast<uint32_t>(GetItemExcelDataInt(item, 2, 0));
    const int type = GetUIItemTypeByID(item);
    const std::u16string count = [&]
    {
        const std::string digits = std::to_string(type == 7 ? 1u : n.D(2));
        return std::u16string(digits.begin(), digits.end());
    }();
    const CNUITeammate* team = CNUITeammate::GetInstance();
    const char16_t* mate = !mine && team ? team->GetMemberName(n.D(1)) : nullptr;
    if (type == 5)
    {
        if (mine)
            AddItemChatLine(26478, {count.c_str()});
        else if (mate)
            AddItemChatLine(2400, {WhiteName(mate).c_str(), count.c_str()});
        return;
    }
    const std::u16string name = SocialText(IsRoleHairExcelID(static_cast<DWORD>(item)) ? 2405 : nameID);
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    // A link only for a line that is shown: one for every stranger's item would use up the slots.
    if (name.empty() || !links || (!mine && !mate)) return;
    const uint32_t link = links->CreateHyperlink();
    const std::u16string linkText(links->FormatHyperlink(link, name.c_str()).GetString());
    if (mine)
        AddItemChatLine(20276, {count.c_str(), linkText.c_str()});
    else
        AddItemChatLine(20275, {WhiteName(mate).c_str(), count.c_str(), linkText.c_str()});
    UIHyperlinkDesc desc;
    desc.dwData = 1;
    desc.nType = 2;
    desc.dwLinkColor = GetItemQualityColor(item, static_cast<int>(n.D(3)));
    if (withLink)
    {
        // The plus data copies its kind's whole size: the link bytes go into a zeroed block of
        // that size first, so nothing past the notice is read.
        char16_t plus[kItemLinePlus + 1] = {};
        std::memcpy(plus, n.data + 20, linkBytes);
        desc.SetPlusData(plus, 2);
    }
    links->SetHyperlinkDesc(link, desc);
}

const char16_t* MarriageErrorText(uint16_t code, uint16_t side)
{
    CSceneObj* player = GetLocalPlayer();
    const int sex = player ? static_cast<int>(player->GetSex()) : 0;
    switch (code)
    {
        case 1:
            return CaptionText(kCaptionMarryUnknown, u"结婚系统：未知错误");
        case 2:
            return CaptionText(kCaptionMarryNoPlayer, u"未找到玩家，可能当前不在本服务器！");
        case 3:
            return CaptionText(kCaptionMarrySameSex, u"不能向同性别的玩家求婚！");
        case 4:
            return CaptionText(kCaptionMarryAsked, u"您已经向该玩家求过婚！");
        case 5:
            if (side == 0)
                return sex == 0 ? CaptionText(kCaptionMarrySelfUnder18, u"您的年龄不足18岁，不能求婚！")
                                : CaptionText(kCaptionMarrySelfUnder16, u"您的年龄不足16岁，不能求婚！");
            return sex == 1 ? CaptionText(kCaptionMarryOtherUnder18, u"对方的年龄不足18岁，不能求婚！")
                            : CaptionText(kCaptionMarryOtherUnder16, u"对方的年龄不足16岁，不能求婚！");
        case 6:
            return CaptionText(kCaptionMarryNoMoney, u"对不起，您的金钱不足！");
        case 7:
            return side == 0 ? CaptionText(kCaptionMarrySelfEngaged, u"不能完成请求，因为您已经订婚！")
                             : CaptionText(kCaptionMarryOtherEngaged, u"不能完成请求，因为对方已经订婚！");
        case 8:
            return side == 0 ? CaptionText(kCaptionMarrySelfMarried, u"不能完成请求，因为您已经结婚！")
                             : CaptionText(kCaptionMarryOtherMarried, u"不能完成请求，因为对方已经结婚！");
        case 9:
            return CaptionText(kCaptionMarryBusy, u"服务器正在处理，请等待上一个操作完成...");
        case 10:
            return CaptionText(kCaptionMarryBadEffect, u"系统错误：特效不正确！");
        case 11:
            return CaptionText(kCaptionMarryBadScene, u"系统错误：场景不正确！");
        default:
            return nullptr;
    }
}

void OnMarriage(const SNotice& n)
{
    SProposeInfo info;
    switch (n.p1)
    {
        case 0:
            if (const char16_t* text = MarriageErrorText(n.p2, n.p3)) ShowPlainMsgBall(text);
            break;
        case 4:
            if (!LoadNoticeRecord(n.data, n.length, info)) return;
            IfSocialDlg<CNUIProposeReply>([&](CNUIProposeReply& d) { d.AddProposal(info); });
            break;
        case 5:
            IfSocialDlg<CNUIProposeDlg>([](CNUIProposeDlg& d) { d.ShowWindow(1); });
            break;
        case 7:
            if (!LoadNoticeRecord(n.data, n.length, info)) return;
            ShowProposeAnswer(info, n.p2);
            break;
        case 8:
            if (!LoadNoticeRecord(n.data, n.length, info)) return;
            IfSocialDlg<CSpouseTab>([&](CSpouseTab& d) { d.SetSpouseInfo(&info); });
            break;
        case 9:
            if (n.p2 == 1)
                ShowPlainMsgBall(CaptionText(kCaptionMarryMatchmaker, u"也许我该去找媒婆询问一下结婚相关事宜"));
            IfSocialDlg<CSpouseTab>([&](CSpouseTab& d) { d.SetMarriageState(n.p2); });
            break;
        default:
            break;
    }
}
}  // namespace

namespace
{
// A shell result answers what the person has open: codes 1-8 the player's own trade request
// (slot 2 of the sent requests) or a trade, 9-11 a trade or a stall's goods being bought.
bool ShellResultAwaited(int code)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    const SApplyInfo* sent = data ? data->GetSentApply(2) : nullptr;
    const bool requested = sent && (sent->GetCRID() != 0xFFFFFFFFu || sent->GetGlobleID() != 0xFFFFFFFFu);
    const CPlayerTradeDlg* trade = CPlayerTradeDlg::GetInstance();
    const bool trading = requested || (trade && trade->IsShown());
    if (code >= 1 && code <= 8) return trading;
    const CStallBuyItemsDlg* stall = CStallBuyItemsDlg::GetInstance();
    if (code >= 9 && code <= 11) return trading || (stall && stall->IsShown());
    return false;
}
}  // namespace

bool HandleSocialNotice(const SNotice& n)
{
    switch (n.id)
    {
        case 7:
            OnBroadcast(n);
            return true;
        case 13128:
            if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg(); shell && ShellResultAwaited(n.p1))
                shell->ShowResultMsg(n.p1);
            return true;
        case 13256:
            OnPublicAnnouncement(n);
            return true;
        case 13384:
            IfSocialDlg<CNUICorps>([&](CNUICorps& d) { d.OnNotice(13384, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13388:
            IfSocialDlg<CNUIListFaction>(
                [](CNUIListFaction& d)
                {
                    if (!d.IsShown()) d.ShowWindow(1);
                });
            return true;
        case 13524:
            IfSocialDlg<CNUILeaveWord>([&](CNUILeaveWord& d)
                                       { d.OnNotice(13524, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13543:
        case 13708:
        case 13759:
            IfSocialDlg<CStateTab>([&](CStateTab& d)
                                   { d.OnNotice(static_cast<int>(n.id), n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13544:
            IfSocialDlg<CStateTab>([&](CStateTab& d) { d.OnNotice(13544, n.p1, n.p2, n.p3, n.data, n.length); });
            IfSocialDlg<CNUIOtherPlayerMng>([&](CNUIOtherPlayerMng& d)
                                            { d.OnTradePraise(13544, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13525:
            OnItemObtained(n);
            return true;
        case 13549:
            IfSocialDlg<CNUITeammate>([&](CNUITeammate& d) { d.OnTeamNotice(13549, n.p1, n.p2, n.p3, n.data); });
            return true;
        case 13703:
            OnAdvertisement(n);
            return true;
        case 13720:
            IfSocialDlg<CNUIMakeFriendDlg>([&](CNUIMakeFriendDlg& d)
                                           { d.OnNotice(13720, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13734:
        case 13735:
        case 13736:
        case 13755:
        case 13756:
        case 13757:
        case 13758:
            IfSocialDlg<CChatRoomDlg>([&](CChatRoomDlg& d)
                                      { d.OnNotice(static_cast<int>(n.id), n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13764:
            IfSocialDlg<CNUIHireling>(
                [&](CNUIHireling& d)
                {
                    d.SetHasHireling(n.p1);
                    d.ShowWindow(n.p1);
                });
            return true;
        case 13766:
            OnMarriage(n);
            return true;
        case 13790:
            IfSocialDlg<CHousecarlDlg>([&](CHousecarlDlg& d)
                                       { d.OnNotice(13790, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13791:
            IfSocialDlg<CNUIHCEducate>([&](CNUIHCEducate& d)
                                       { d.OnNotice(13791, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        default:
            return false;
    }
}
