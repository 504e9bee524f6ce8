// Combat, event, task and system notices.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/records/PushpinRecords.h"
#include "base/scene/SceneAttrib.h"
#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/common/OnlineTimeNotice.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIPushpinEdit.h"
#include "client/hud/map/NUIPushpinList.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/player/UIStimulate.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUICityBattleInfo.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/hud/team/NUITally.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/boards/NUIHuodongPaihang.h"
#include "client/items/boards/NUIPaiHangRenWuLingQuDlg.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/items/forge/NUISoul.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/notices/Notice.h"
#include "client/notices/NoticeRecords.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CompetitionData.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/rooms/CityBattleMng.h"
#include "system/actor/GraphicEffect.h"
#include "system/core/IConsole.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/ScreenMsg.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/text/UIMessageBallMng.h"

class CBXArchive;

namespace
{
constexpr uint32_t kNotClickable = 0xFFFFFFFF;

template <class T, class F>
void IfCombatDlg(F call)
{
    if (T* dlg = T::GetInstance()) call(*dlg);
}

std::u16string CombatText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

void ReplaceAll(std::u16string& text, const std::u16string& mark, const std::u16string& with)
{
    for (size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
}

// A name in the colour of a name-plate kind, back to the default colour after it.
std::u16string ColouredName(int kind, const std::u16string& name)
{
    char16_t code[12] = {};
    UI_D3DCOLOR_TO_CTRLSTR(code, GetBBNameColorByType(kind));
    return std::u16string(code) + name + u"&199";
}

void OnServerNotice(const SNotice& n)
{
    std::u16string text;
    std::u16string link;
    bool withLink = false;
    switch (n.p1)
    {
        case 0:
            if (!n.Has(8)) return;
            text = CombatText(n.D(0));
            link = CombatText(n.D(1));
            withLink = true;
            break;
        case 1:
            if (!n.WideText(4, text)) return;
            break;
        case 24:
            text = CombatText(35248);
            break;
        case 25:
            text = CombatText(35260);
            break;
        case 26:
            text = CombatText(35261);
            break;
        case 28:
            text = CombatText(38765);
            break;
        case 29:
            text = CaptionText(kCaptionWhipRideBag, u"骑乘物品栏有道具,请移除,才可使用此鞭.");
            break;
        default:
            return;
    }
    if (withLink)
        ShowMsgBall(text.c_str(), n.p2, n.p3, link.c_str(), static_cast<int32_t>(link.size()));
    else
        ShowMsgBall(text.c_str(), n.p2, n.p3, nullptr, -1);
}

void OnCommandTiming(const SNotice& n)
{
    if (!n.Has(static_cast<int64_t>(n.p1) * 20))
    {
        ComPrintf(u"错误的CMD时间测试信息\r\n");
        return;
    }
    for (int i = 0; i < n.p1; ++i)
    {
        const uint32_t count = n.D(5 * i + 1);
        const uint32_t total = n.D(5 * i + 4);
        const uint32_t average = count ? static_cast<uint32_t>(static_cast<double>(total) / count) : 0;
        ComPrintf(u"指令:%d   执行次数:%u   最长时间:%u毫秒   最短时间:%u毫秒   平均时间: %u毫秒\r\n",
                  static_cast<int>(n.D(5 * i)), count, n.D(5 * i + 2), n.D(5 * i + 3), average);
    }
}

void OnStimulate(const SNotice& n)
{
    CUIStimulate* stimulate = CUIStimulate::GetInstance();
    switch (n.p1)
    {
        case 0:
            if (n.p2 == 2) ShowPlainMsgBallText(34090);
            if (n.p2 == 3) ShowPlainMsgBallText(34091);
            if (n.p2 == 5) ShowPlainMsgBallText(34089);
            if (stimulate) stimulate->Close();
            break;
        case 1:
        {
            const std::u16string text = CombatText(31951) + u" %.0f " + CombatText(10980);
            if (CScreenMsg::s_pScreenMsg)
                CScreenMsg::s_pScreenMsg->ShowMessage(1, text.c_str(), static_cast<float>(n.p2));
            ShowPlainMsgBallText(31950);
            break;
        }
        case 2:
            if (stimulate)
            {
                stimulate->Open();
                stimulate->SetSecondNumber(n.p2);
            }
            break;
        case 3:
            if (stimulate)
            {
                stimulate->SetFirstNumber(n.p3);
                stimulate->SetSecondNumber(n.p2);
            }
            break;
        default:
            break;
    }
}

void OnResultText(const SNotice& n)
{
    switch (static_cast<int16_t>(n.p1))
    {
        case 0:
            ShowPlainMsgBallText(2410);
            break;
        case -1:
        case -10001:
            ShowPlainMsgBallText(2419);
            break;
        case -7:
            ShowPlainMsgBallText(2420);
            break;
        case -9:
            ShowPlainMsgBallText(2425);
            break;
        case -10000:
            ShowPlainMsgBallText(2426);
            break;
        case -10007:
            ShowPlainMsgBallText(2431);
            break;
        case -10009:
            ShowPlainMsgBallText(2436);
            break;
        default:
            break;
    }
}

void OnArena(const SNotice& n)
{
    CCompetitionData& data = GetCompetitionData();
    switch (n.id)
    {
        case 13577:
            data.OnTeamsRemoved(n.p1, n.data, n.length);
            break;
        case 13578:
            data.OnTeamsUpdated(n.p1, n.p2, n.data, n.length);
            break;
        case 13580:
            data.OnPlayersNotice(n.p1, n.p2, n.p3, n.data, n.length);
            break;
        case 13581:
            if (n.p1 == 0)
                IfCombatDlg<CNUIPKRoomCreate>([&](CNUIPKRoomCreate& d) { d.OnCreateRoomResult(n.p2 == 0 ? 1 : 0); });
            break;
        case 13582:
            data.SetTeamRelations(n.p1, n.data, n.length);
            break;
        default:
            break;
    }
}

void OnKillReport(const SNotice& n)
{
    CSceneObj* player = GetLocalPlayer();
    if (!player || !n.data) return;
    std::u16string killer;
    std::u16string message;
    uint32_t level = 0;
    if (n.p1 == 0)
    {
        if (!n.Has(8)) return;
        const int nameID = GetExcelTable10Value(static_cast<int>(n.D(1)));
        if (nameID == -1) return;
        killer = ColouredName(4, CombatText(static_cast<uint32_t>(nameID)));
    }
    else if (n.p1 == 1)
    {
        std::u16string name;
        if (!n.Has(4) || !n.WideText(8, name)) return;
        killer = ColouredName(0x80, name);
    }
    else if (n.p1 == 2)
    {
        std::u16string name;
        if (!n.WideText(0, name)) return;
        message = CombatText(31802);
        ReplaceAll(message, u"&001", ColouredName(0x80, name));
    }
    else
        return;
    if (n.p1 != 2)
    {
        const uint32_t victim = n.D(0);
        if (victim == player->GetCRID())
        {
            message = CombatText(31800);
            ReplaceAll(message, u"&001", killer);
            level = 9;
        }
        else
        {
            const CNUITeammate* team = CNUITeammate::GetInstance();
            const char16_t* name = team ? team->GetMemberName(victim) : nullptr;
            message = CombatText(31801);
            ReplaceAll(message, u"&002", killer);
            ReplaceAll(message, u"&001", ColouredName(0x800, name ? name : u""));
        }
    }
    if (message.empty()) return;
    if (CNUIReLive* relive = CNUIReLive::GetReLive()) relive->SetMessageText(message);
    ShowMsgBall(message.c_str(), level, kNotClickable, nullptr, -1);
}

void OnMarkers(const SNotice& n)
{
    if (n.p1 <= 2)
    {
        IfCombatDlg<CNUIPushpinEdit>([&](CNUIPushpinEdit& d) { d.OnPushpinNotice(n.p1, n.p2, n.p3); });
        return;
    }
    if (n.p1 != 3) return;
    std::vector<SPushpinRecord> records;
    DecodePushpinPack(n.data, static_cast<uint32_t>(n.length), records);
    CNUIPushpinList* list = CNUIPushpinList::GetInstance();
    const bool forList = list && list->IsOpenWhenLoaded();
    CNUIRadar* radar = CNUIRadar::GetInstance();
    for (const SPushpinRecord& record : records)
    {
        if (forList)
            list->AddPushpin(record, 0);
        else if (radar && static_cast<int32_t>(record.dwSection) == radar->GetMapView().sectionId)
            radar->AddPushpin(record);
    }
    if (forList) list->ShowWindow(1);
}

uint32_t ActiveSceneID()
{
    CScene* scene = GetActiveScene();
    return scene ? scene->GetSceneID() : 0xFFFFFFFF;
}

// A count of city-battle items read one after the other from one archive.
struct SCityBattleItems
{
    uint32_t count = 0;
    std::vector<SCityBattleItem> items;

    void Serialize(CBXArchive& ar)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            SCityBattleItem item;
            item.Serialize(ar);
            items.push_back(std::move(item));
        }
    }
};

void RefreshCityInfoIfShown(CNUICityBattleInfo& info)
{
    if (info.IsShown()) info.Refresh();
}

void OnCityBattle(const SNotice& n)
{
    SCityBattleInfo info;
    const bool hasInfo = n.Has(static_cast<int64_t>(sizeof(info)));
    if (hasInfo) std::memcpy(&info, n.data, sizeof(info));
    CNUICityBattleInfo* dialog = CNUICityBattleInfo::GetInstance();
    switch (n.p1)
    {
        case 0:
            if (hasInfo) PushDuringCityBattleMng(info);
            break;
        case 1:
            if (!hasInfo || ActiveSceneID() != (n.D(1) & 0xFFFF)) return;
            ShowPlainMsgBallText(36619);
            PushDuringCityBattleMng(info);
            break;
        case 2:
            if (!hasInfo || ActiveSceneID() != (n.D(1) & 0xFFFF)) return;
            if (n.p2 == 0) ShowPlainMsgBallText(36620);
            if (n.p2 == 1) ShowPlainMsgBallText(36630);
            PushDuringCityBattleMng(info);
            break;
        case 3:
        {
            SCityBattleItems read;
            read.count = 1;
            if (n.length <= 0 || !LoadNoticeRecord(n.data, n.length, read) || !dialog) return;
            dialog->SetHolder(read.items[0]);
            RefreshCityInfoIfShown(*dialog);
            break;
        }
        case 4:
        {
            SCityBattleItems read;
            read.count = n.p2;
            if (n.p2 == 0 || n.length == 0 || !LoadNoticeRecord(n.data, n.length, read) || !dialog) return;
            dialog->ClearCorps();
            for (const SCityBattleItem& item : read.items) dialog->AddCorps(item);
            RefreshCityInfoIfShown(*dialog);
            break;
        }
        case 5:
            if (!n.Has(static_cast<int64_t>(n.p2) * 8) || !dialog) return;
            dialog->ClearSchedule();
            for (int i = 0; i < n.p2; ++i)
                dialog->AddSchedule({static_cast<int32_t>(n.D(2 * i)), static_cast<int32_t>(n.D(2 * i + 1))});
            RefreshCityInfoIfShown(*dialog);
            break;
        case 6:
            if (!dialog) return;
            dialog->Refresh();
            dialog->ShowWindow(n.p2);
            break;
        default:
            break;
    }
}

void OnTally(const SNotice& n)
{
    CNUITally* tally = CNUITally::GetInstance();
    switch (n.p1)
    {
        case 0:
        {
            SWStringPair pair;
            if (!LoadNoticeRecord(n.data, n.length, pair)) return;
            if (tally)
            {
                tally->SetNames(pair);
                tally->ShowWindow(1);
            }
            ShowPlainMsgBall(n.p2 == 2   ? CaptionText(kCaptionPkStarted, u"PK 争霸赛已经开始了！")
                             : n.p2 == 3 ? CaptionText(kCaptionPkDeciding, u"PK 争霸已经进入决胜阶段！")
                                         : CaptionText(kCaptionPkUnderWay, u"PK 争霸赛正在进行中..."));
            if (tally) tally->SetResultColor(n.p2);
            break;
        }
        case 1:
        {
            if (tally) tally->ShowWindow(0);
            std::u16string text;
            if (n.p2 == 1)
                text = CaptionText(kCaptionPkDraw, u"本场PK争霸赛结束，双方未分胜负！");
            else if ((n.p2 == 2 || n.p2 == 3) && tally)
                text = CaptionText(kCaptionPkOver, u"本场PK争霸赛结束，") +
                       (n.p2 == 2 ? tally->GetFirstName() : tally->GetSecondName()) +
                       CaptionText(kCaptionPkWins, u"获胜！");
            ShowPlainMsgBall(text.c_str());
            if (n.p3 & 1) ShowPlainMsgBall(CaptionText(kCaptionPkWhiteForfeits, u"白队弃权！"));
            if (n.p3 & 2) ShowPlainMsgBall(CaptionText(kCaptionPkBlackForfeits, u"黑队弃权！"));
            break;
        }
        case 2:
            if (tally && n.Has(8)) tally->SetScores(n.data);
            break;
        case 3:
            if (tally) tally->ShowWindow(0);
            break;
        case 4:
        {
            if (tally) tally->SetResultColor(3);
            char16_t text[128] = {};
            const std::u16string format =
                CaptionText(kCaptionPkKnockDown, u"现在进入决胜阶段，先击倒对方%d个人的队伍将获胜");
            const size_t at = format.find(u"%d");
            const std::u16string number = [&]
            {
                char digits[16] = {};
                std::snprintf(digits, sizeof(digits), "%d", static_cast<int>(n.p2));
                return std::u16string(digits, digits + std::strlen(digits));
            }();
            const std::u16string done =
                at == std::u16string::npos ? format : format.substr(0, at) + number + format.substr(at + 2);
            done.copy(text, sizeof(text) / sizeof(text[0]) - 1);
            ShowPlainMsgBall(text);
            break;
        }
        case 5:
        {
            SRewardRankList list;
            if (!LoadNoticeRecord(n.data, n.length, list)) return;
            IfCombatDlg<CNUIPeopleRewardSortDlg>(
                [&](CNUIPeopleRewardSortDlg& d)
                {
                    d.SetRankList(list);
                    d.ShowWindow(1);
                });
            break;
        }
        default:
            break;
    }
}

// The mount's effect on the local player when it rides with a usable skill item.
void OnRideState()
{
    if (!CNUIShellDlg::GetShellDlg()) return;
    IfCombatDlg<CNUIEquip>([](CNUIEquip& d) { d.CheckRideWeapons(); });
    auto* soldier = dynamic_cast<CSoldier*>(GetLocalPlayer());
    const CNUISkillTab* skills = CNUISkillTab::GetInstance();
    if (!soldier || soldier->GetRideState() != 1 || !skills || !skills->HasUsableSkillItem()) return;
    SGraphicEffect effect;
    effect.Reset();
    switch (soldier->GetProfession())
    {
        case 1:
            effect.m_dwEffectID = 2602;
            break;
        case 2:
            effect.m_dwEffectID = 2600;
            break;
        case 4:
            effect.m_dwEffectID = 737;
            break;
        case 0:
        case 3:
        case 5:
            effect.m_dwEffectID = 2573;
            break;
        default:
            return;
    }
    effect.m_nSingPlace = 18;
    effect.m_nLinkType = 1;
    effect.m_fDelayTime = 0.0f;
    soldier->CreateTressEffect(&effect, 0.0f, 0.0f);
}

void OnLoadingEnd(const SNotice& n)
{
    if (n.p1 == 0) return;
    if (CUICore* core = CUICore::GetUICore()) core->SetLoadingWindow(nullptr);
    if (CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg())
    {
        loading->End();
        loading->SetFinished(1);
    }
}

void OnCountryInHeader(const SNotice& n)
{
    CSceneObj* player = GetLocalPlayer();
    CScene* scene = player ? player->GetScene() : nullptr;
    if (n.p1 && scene && scene->GetAttrib())
    {
        // The scene keeps its library's record read-only; the server turns its flag 1 off.
        const_cast<SSceneAttrib*>(scene->GetAttrib())->ModifyFlag(0, 1);
    }
    if (CUIServer* server = CUIServer::svrGetUIServer()) server->svrGet2DBillboardMng().ShowCountryInHeader(n.p1);
}
// VIP marks per scene: the whole list (only with p2 set), one added, some removed.
void OnRadarVipNotice(const SNotice& n)
{
    if (n.id == 13373 && n.p2 == 0) return;
    if (CPlayerData* data = CPlayerData::s_pPlayerData)
    {
        const auto length = static_cast<uint32_t>(n.data ? n.length : 0);
        if (n.id == 13373)
            data->ReceiveRadarVipMsg(n.p1, n.data, length);
        else if (n.id == 13374)
            data->AddVipInfo(n.p1, n.data, length);
        else
            data->RemoveVipInfo(n.p1, n.data, length);
    }
    if (CNUIRadar* radar = CNUIRadar::GetInstance()) radar->RefreshVipMarks();
}
}  // namespace

bool HandleCombatNotice(const SNotice& n)
{
    switch (n.id)
    {
        case 6:
            if (CSceneMng* scenes = CSceneMng::GetSceneMng())
            {
                scenes->DeadObjLogicFrame();
                scenes->GetLoadingWorker()->PushLeaveGameTask();
            }
            return true;
        case 13195:
            if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard())
                keyboard->SetServerFlag(n.p1 == 1 ? 1 : 0);
            return true;
        case 13364:
            IfCombatDlg<CNUITaskList>(
                [&](CNUITaskList& d)
                { d.OnTaskTrackNotice(13364, n.p1, n.p2, n.p3, n.data, static_cast<int>(n.length)); });
            return true;
        case 13372:
            OnServerNotice(n);
            return true;
        case 13380:
            OnRideState();
            return true;
        case 13373:
        case 13374:
        case 13375:
            OnRadarVipNotice(n);
            return true;
        case 13391:
            IfCombatDlg<CNUIPlayerAbnormityDlg>([&](CNUIPlayerAbnormityDlg& d)
                                                { d.OnAbnormity(n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13392:
        case 13394:
            return true;
        case 13395:
            if (CNUIShellDlg::GetShellDlg())
                if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu()) menu->ShowLeaveGameNotice(n.p1, n.p2, n.p3);
            return true;
        case 13510:
        case 13512:
        case 13514:
            IfCombatDlg<CNUISoul>([&](CNUISoul& d)
                                  { d.OnSoulNotice(static_cast<int>(n.id), n.p1, n.p2, n.p3, n.data); });
            return true;
        case 13511:
            IfCombatDlg<CNUIOtherPlayerMng>([&](CNUIOtherPlayerMng& d)
                                            { d.OnEquipNotice(13511, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13515:
            OnCommandTiming(n);
            return true;
        case 13527:
        case 13545:
            IfCombatDlg<CNUIRewardTaskDlg>([&](CNUIRewardTaskDlg& d)
                                           { d.OnNotice(static_cast<int>(n.id), n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13528:
            IfCombatDlg<CNUITaskList>(
                [&](CNUITaskList& d)
                { d.OnRewardTaskUpdate(13528, n.p1, n.p2, n.p3, n.data, static_cast<int>(n.length)); });
            return true;
        case 13529:
            IfCombatDlg<CNUITaskList>(
                [&](CNUITaskList& d) { d.OnTaskRemoved(13529, n.p1, n.p2, n.p3, n.data, static_cast<int>(n.length)); });
            IfCombatDlg<CNUIRewardTaskDlg>([&](CNUIRewardTaskDlg& d)
                                           { d.OnNotice(13529, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13548:
            if ((n.p3 >> 8) == 0)
                IfCombatDlg<CNUIPeopleRewardSortDlg>([&](CNUIPeopleRewardSortDlg& d)
                                                     { d.OnSortData(13548, n.p1, n.p2, n.p3, n.data, n.length); });
            else if ((n.p3 >> 8) == 1)
                IfCombatDlg<CNUIHuodongPaihang>([&](CNUIHuodongPaihang& d)
                                                { d.SetRankData(13548, n.p1, n.p2, n.p3, n.data, n.length); });
            return true;
        case 13560:
            OnCountryInHeader(n);
            return true;
        case 13562:
            OnStimulate(n);
            return true;
        case 13564:
            OnResultText(n);
            return true;
        case 13565:
            IfCombatDlg<CNUITaskCue>([&](CNUITaskCue& d) { d.ShowTaskMsg(13565, n.p1, n.p2, n.p3, n.data); });
            return true;
        case 13566:
            IfCombatDlg<CNUIPaiHangRenWuLingQuDlg>(
                [&](CNUIPaiHangRenWuLingQuDlg& d)
                {
                    d.ShowWindow(1);
                    d.OnNotice(13566, n.p1, n.p2, n.p3, n.data, n.length);
                });
            return true;
        case 13568:
            IfCombatDlg<CNUITaskList>(
                [&](CNUITaskList& d)
                { d.RemoveSortTask(13568, n.p1, n.p2, n.p3, n.data, static_cast<int>(n.length)); });
            return true;
        case 13569:
            IfCombatDlg<CNUITaskList>(
                [&](CNUITaskList& d)
                { d.OnSortTaskUpdate(13569, n.p1, n.p2, n.p3, n.data, static_cast<int>(n.length)); });
            return true;
        case 13577:
        case 13578:
        case 13580:
        case 13581:
        case 13582:
            OnArena(n);
            return true;
        case 13579:
            IfCombatDlg<CAttributeTab>([&](CAttributeTab& d) { d.OnSwitchNotice(n.data, n.length); });
            return true;
        case 13702:
            OnKillReport(n);
            return true;
        case 13723:
            if (CNUIReLive* relive = CNUIReLive::GetReLive())
            {
                if (n.p1 == 0) relive->SetWaitFactor(1.0f);
                if (n.p1 == 10) relive->SetWaitFactor(0.33333334f);
            }
            return true;
        case 13728:
            if (CNUIReLive* relive = CNUIReLive::GetReLive()) relive->ShowWindow(0);
            return true;
        case 13737:
            if (!n.Has(4)) return true;
            IfCombatDlg<CNUIRadar>([&](CNUIRadar& d) { d.SetFlashMark(n.D(0), n.p1, n.p2); });
            return true;
        case 13753:
            OnMarkers(n);
            return true;
        case 13763:
            OnCityBattle(n);
            return true;
        case 13767:
            OnTally(n);
            return true;
        case 13768:
            if (n.p1 == 0) *GetOnlineTimeNoticeCell() = n.p2;
            if (n.p1 == 1) ShowOnlineTimeNotice(n.p2);
            return true;
        case 13769:
            OnLoadingEnd(n);
            return true;
        case 13809:
            IfCombatDlg<CNUITaskList>([&](CNUITaskList& d)
                                      { d.SetTaskTargets(n.p1, n.p2, n.p3, n.data, static_cast<int>(n.length)); });
            return true;
        case 40104:
            if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg()) shell->RequestStartupPanels();
            return true;
        default:
            return false;
    }
}
