#include "rules/functions/KVFunc_SceneEntry.h"

#include <cstdint>
#include <ctime>

#include "base/log/ErrorReport.h"
#include "base/records/CommandInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSceneEntrySource = "KVFunc";
constexpr DWORD kSceneEntryInfo = 0x60010000u;
constexpr WORD kSceneEntryBalancePack = 13701;
constexpr int kSceneEntryBalanceBuffer = 120;
constexpr int kPaidScenePointType = 12;

void SceneEntryRoll(const char16_t* text)
{
    ShowRollMsg(ThisPlayer(), text, MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
}

// A row of the copy-scene table: scene, strength cost, members required, entry position.
struct SCopySceneRow
{
    int nScene = -1;
    int nCost = 0;
    int nMembers = 0;
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
};

// The first row (running numbers 1 .. row count) naming the scene.
bool FindCopySceneRow(DWORD sceneID, SCopySceneRow& out)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_COPY_SCENE, nullptr);
    if (!table) return false;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int k = 1; k <= rows; ++k)
    {
        const int row = table->FindLn(0, k);
        if (row < 0) continue;
        int scene = -1;
        table->Get(row, 1, scene, -1);
        if (static_cast<DWORD>(scene) != sceneID) continue;
        out.nScene = scene;
        table->Get(row, 2, out.nCost, 0);
        table->Get(row, 3, out.nMembers, 0);
        table->Get(row, 5, out.fX, 0.0f);
        table->Get(row, 6, out.fY, 0.0f);
        table->Get(row, 7, out.fZ, 0.0f);
        return true;
    }
    return false;
}

int SceneEntryMove(CKVPlayer* player, DWORD sceneID, const SCopySceneRow& row)
{
    return ChangeRoomEx(player, sceneID, row.fX, row.fY, row.fZ, 0, -1);
}

bool InList(const int32_t* list, int count, DWORD sceneID)
{
    for (int i = 0; i < count; ++i)
        if (static_cast<DWORD>(list[i]) == sceneID) return true;
    return false;
}

std::tm SceneEntryNow()
{
    std::tm now{};
    plat::LocalTime(plat::Time(), &now);
    return now;
}

int GameListAt(const int32_t* list, int count, int index)
{
    return index >= 0 && index < count ? list[index] : -1;
}
}  // namespace

int ChangeScene(CKVPlayer* player, int cost)
{
    if (!player) return 0;
    const int balance = player->GetCurrentPoint();
    if (static_cast<unsigned>(cost) > static_cast<unsigned>(balance))
    {
        SceneEntryRoll(u"阁下点数不足！请详细阅读进入说明!");
        return 0;
    }
    if (cost <= 0) return 1;
    player->SetPointChargeFlag(1);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->ZhuanPan(player, cost, 4);
    OutputInformation(kSceneEntryInfo, kSceneEntrySource, __LINE__, "进入收费场景:用户 <%d>, 成功扣点<%d>!",
                      player->IDGlobal(), cost);
    player->SetPoint(balance - cost);
    player->SetPointExp(cost, static_cast<PointType>(kPaidScenePointType));
    int save[2] = {0, 0};
    if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1029, save, 2, nullptr, player->IDNet());
    CGetMoneyInfo money;
    money.nValue[0] = player->GetCurrentPoint();
    money.nValue[1] = 0;
    money.nValue[2] = static_cast<int32_t>(player->GetGoldReserve());
    uint8_t buffer[kSceneEntryBalanceBuffer];
    const int length = money.SaveToBuffer(buffer, sizeof(buffer));
    if (length >= 0)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kSceneEntryBalancePack, 0, 0xFFFF, 0xFFFF,
                                           buffer, static_cast<WORD>(length));
    return 1;
}

int EnterCopyScene(CKVPlayer* player, DWORD sceneID)
{
    if (gFormulaParaSet.Optimize.FuBenSwitch != 1)
    {
        SceneEntryRoll(u"副本未开启!!");
        return 0;
    }
    if (!player) return 0;
    SCopySceneRow row;
    if (!FindCopySceneRow(sceneID, row))
    {
        SceneEntryRoll(u"进入场景非副本场景!!");
        return 0;
    }
    const int strength = player->GetCopyScenenStrength();
    if (row.nMembers == 1)
    {
        if (strength < row.nCost)
        {
            SceneEntryRoll(u"体力不足，不能进入副本!!");
            return 0;
        }
        player->SetCopyScenenStrength(-row.nCost);
        SceneEntryMove(player, sceneID, row);
        return 1;
    }
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
    if (!team)
    {
        SceneEntryRoll(u"没有组队，不能进入副本!");
        return 0;
    }
    if (team->GetMemberNum() != row.nMembers)
    {
        ShowRollMsg(ThisPlayer(), 56226, MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
        return 0;
    }
    const DWORD self = static_cast<DWORD>(player->IDGlobal());
    const bool leader = team->GetLeaderGlobleID() == self;
    if (team->GetCopySceneID() == 0)
    {
        if (!leader)
        {
            SceneEntryRoll(u"需要队长先进入场景!");
            return 0;
        }
        if (strength < row.nCost)
        {
            SceneEntryRoll(u"体力不足，不能进入副本!");
            return 0;
        }
        SceneEntryMove(player, sceneID, row);
        player->SetCopyScenenStrength(-row.nCost);
        team->SetCopySceneID(static_cast<DWORD>(player->GetRoomSceneID()));
        if (!team->IsConsumeStr_Role(self)) team->AddConsumeStrRoleID(self);
        return 1;
    }
    const bool charge = !team->IsConsumeStr_Role(self);
    if (charge)
    {
        if (strength < row.nCost)
        {
            SceneEntryRoll(u"体力不足，不能进入副本!");
            return 0;
        }
        team->AddConsumeStrRoleID(self);
    }
    ChangeRoomEx(player, team->GetCopySceneID(), row.fX, row.fY, row.fZ, 0, -1);
    if (charge) player->SetCopyScenenStrength(-row.nCost);
    return 1;
}

int IsCopyScene(DWORD sceneID)
{
    SCopySceneRow row;
    return FindCopySceneRow(sceneID, row) ? 1 : 0;
}

int IsActivationScene(DWORD sceneID)
{
    const auto& optimize = gFormulaParaSet.Optimize;
    return InList(optimize.ActivationMap, 40, sceneID) || InList(optimize.AdvanceLoadMap, 20, sceneID) ? 1 : 0;
}

int IsUseEnterSceneItem(DWORD sceneID)
{
    const int32_t* window = nullptr;
    if (sceneID >= 254 && sceneID <= 258)
        window = gFormulaParaSet.SceneActivity._254SceneBeginTime;
    else if (sceneID >= 284 && sceneID <= 293)
        window = gFormulaParaSet.SceneActivity._284SceneBeginTime;
    if (!window) return 0;
    const std::tm now = SceneEntryNow();
    const int t = now.tm_hour * 100 + now.tm_min;
    const int weekday = (now.tm_wday + 6) % 7;
    return window[2 * weekday] <= t && t <= window[2 * weekday + 1] ? 1 : 0;
}

int IsXuanTianOpenTime(CKVPlayer* player)
{
    if (!player) return 0;
    const int today = GetToday();
    if (player->GetXuanTianTimeInfo() == static_cast<DWORD>(today)) return 1;
    if (!ChangeScene(player, 200)) return 0;
    player->SetXuanTianTimeInfo(static_cast<DWORD>(today));
    return 1;
}

int IsGeRenFuBenOpenTime(CKVPlayer* player)
{
    if (!player) return 0;
    const int today = GetToday();
    const std::tm now = SceneEntryNow();
    const int second = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
    const int last = player->GetGeRenFuBenDay();
    if (last == 0 || today - last >= 3)
    {
        if (!ChangeScene(player, 150)) return 0;
        player->SetGeRenFuBenEntry(today, second);
        return 1;
    }
    if (last == today && second - player->GetGeRenFuBenSecond() < 7200) return ChangeScene(player, 150);
    SceneEntryRoll(u"您已经进入过副本,请下次刷新再进!!");
    return 0;
}

int IshaveItemChangeroom(CKVObject* object)
{
    if (!object || object->GetType() != KV_TYPE_PLAYER) return 1;
    if (GetItemNumByExcelID(static_cast<int>(KV_ENTRY_TICKET_ITEM), object, 0) >= 1) return 1;
    ChangeRoomEx(static_cast<CKVPlayer*>(object), 19, 55.0f, 50.0f, 4.0f, 0, -1);
    return 0;
}

int Test16GameList(int index)
{
    return GameListAt(gFormulaParaSet.m_n16Team, 16, index);
}

int Test8GameList(int index)
{
    return GameListAt(gFormulaParaSet.m_n8Team, 8, index);
}

int Test4GameList(int index)
{
    return GameListAt(gFormulaParaSet.m_n4Team, 4, index);
}

int Test2GameList(int index)
{
    return GameListAt(gFormulaParaSet.m_n2Team, 2, index);
}
