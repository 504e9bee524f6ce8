// Client requests on item panels that the dispatcher checks itself before it calls the
// panel operations: moves, drop, split, unite, inlay, panel contents and panel lists.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kItemReqSource = "KVOperatorMng_Explain";
constexpr DWORD kItemReqBadCode = 0x50010000u;
constexpr DWORD kItemReqRefusedCode = 0x50010002u;
constexpr int kItemReqMaxMoves = 30;
constexpr int kItemReqMoveInts = 6;
constexpr int kItemReqStallState = 7;
constexpr int kItemReqStateAttr = 98;
constexpr int kItemReqLevelAttr = 3;
constexpr int kItemReqRuneLevel = 200;
constexpr int kItemReqRunePanel = 34;
constexpr int kItemReqRefreshPanel = 15;
constexpr int kItemReqEquipPanel = 3;
constexpr int kItemReqMiningSlot = 5;
constexpr int kItemReqPanelLimit = 84;

template <size_t N>
bool ItemReqIn(const int (&set)[N], int panel)
{
    return std::find(std::begin(set), std::end(set), panel) != std::end(set);
}

bool ExplainIsBagPanel(int panel)
{
    static constexpr int kBag[] = {0, 1, 2, 16, 17, 18, 32};
    return ItemReqIn(kBag, panel);
}

bool ExplainIsSocketPanel(int panel)
{
    static constexpr int kSocket[] = {0, 1, 2, 3, 12, 13, 16, 17, 18, 32};
    return ItemReqIn(kSocket, panel);
}

bool ExplainIsDroppablePanel(int panel)
{
    return (panel >= 0 && panel <= 3) || (panel >= 9 && panel <= 13) || (panel >= 15 && panel <= 23) ||
           (panel >= 25 && panel <= 51);
}

bool ExplainIsStallMovable(int panel)
{
    static constexpr int kStall[] = {0, 1, 2, 3, 10, 12, 13, 15, 16, 17, 18, 22, 23};
    return ItemReqIn(kStall, panel) || (panel >= 25 && panel <= 32) || (panel >= 34 && panel <= 51);
}

bool ExplainIsStalling(const CKVPlayer* player)
{
    return player->GetInt(kItemReqStateAttr) == kItemReqStallState;
}

bool ExplainIsMiningTool(int panel, int x)
{
    return panel == kItemReqEquipPanel && x == kItemReqMiningSlot;
}
}  // namespace

namespace client_request
{
int ItemMoves(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    const int count = req.wP1;
    if (count < 1 || count > kItemReqMaxMoves || req.nSize != count * kItemReqMoveInts * 4) return 1;
    int32_t moves[kItemReqMaxMoves * kItemReqMoveInts] = {};
    req.I32s(0, moves, count * kItemReqMoveInts);
    const bool stalling = ExplainIsStalling(player);
    bool bad = false;
    int last = 0;
    for (int i = 0; i < count; ++i)
    {
        last = i;
        const int32_t* m = moves + i * kItemReqMoveInts;
        if (!IsValidPanelPos(m[0], m[1], m[2]) || !IsValidPanelPos(m[3], m[4], m[5]))
        {
            bad = true;
            break;
        }
        if (ExplainIsMiningTool(m[0], m[1])) player->EndMining(2);
        if (stalling && (!ExplainIsStallMovable(m[0]) || !ExplainIsStallMovable(m[3])))
        {
            OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__,
                          "摆摊中非法移动道具, 客户端有问题！(eResPanel = %d), (nDesPanel = %d)", m[0], m[3]);
            bad = true;
            break;
        }
    }
    const int32_t* examined = moves + last * kItemReqMoveInts;
    if (examined[3] == kItemReqRefreshPanel)
    {
        mng.SendUpdateItemInfoMsg(player, kItemReqRefreshPanel, -1, -1, 1);
        mng.SendUpdateItemInfoMsg(player, examined[0], -1, -1, 1);
        return -1;
    }
    if (examined[3] == kItemReqRunePanel && player->GetInt(kItemReqLevelAttr) < kItemReqRuneLevel)
    {
        bool sent[kItemReqPanelLimit] = {};
        for (int i = 0; i < count; ++i)
            for (int side : {0, 3})
            {
                const int panel = moves[i * kItemReqMoveInts + side];
                if (panel < 0 || panel >= kItemReqPanelLimit || sent[panel]) continue;
                sent[panel] = true;
                mng.SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
            }
        CKVOperatorMng::SendMsgFuWenZhaoHuanError(player, 8, 0);
        return -1;
    }
    if (bad)
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_UPDATEUIITEMPOS消息的数据有问题！");
        return 1;
    }
    mng.DoCheckItemPos(player, moves, count);
    return 1;
}

int DropItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    const int panel = req.wP1;
    const int x = req.wP2;
    const int y = req.wP3;
    if (!req.Has(0, 8))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__,
                      "丢弃道具失败<3>：角色GlobleID<%d>;道具所在面板<%d>,X<%d>,Y<%d>;HPack数据包错误！！",
                      player->IDGlobal(), panel, x, y);
        return 1;
    }
    if (!ExplainIsDroppablePanel(panel))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_DISCARDUIITEM消息的数据有问题1！");
        return 1;
    }
    if (!IsValidPanelPos(panel, x, y))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_DISCARDUIITEM消息的数据有问题2！");
        return 1;
    }
    uint32_t gx = 0;
    uint32_t gy = 0;
    req.U32(0, gx);
    req.U32(4, gy);
    float groundX = 0.0f;
    float groundY = 0.0f;
    std::memcpy(&groundX, &gx, sizeof(float));
    std::memcpy(&groundY, &gy, sizeof(float));
    const int result = mng.DoDropItem(player, panel, x, y, groundX, groundY, 1);
    if (result != 1)
    {
        OutputWarning(kItemReqRefusedCode, kItemReqSource, __LINE__,
                      "丢弃道具失败<1>：角色GlobleID<%d>;道具所在面板<%d>,X<%d>,Y<%d>;错误号<%d>", player->IDGlobal(),
                      panel, x, y, result);
    }
    else if (ExplainIsMiningTool(panel, x))
    {
        player->EndMining(2);
    }
    return 1;
}

int SplitItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    int32_t v[7] = {};
    if (!req.I32s(0, v, 7) || v[6] <= 0) return 1;
    if (!ExplainIsBagPanel(v[0]) || !ExplainIsBagPanel(v[3]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_SPLIT_ITEM消息的数据有问题1！");
        return 1;
    }
    if (!IsValidPanelPos(v[0], v[1], v[2]) || !IsValidPanelPos(v[3], v[4], v[5]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_SPLIT_ITEM消息的数据有问题2！");
        return 1;
    }
    if (ExplainIsStalling(player)) return 1;
    const int result = mng.DoSplitItem(player, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    if (result != 1) OutputWarning(kItemReqRefusedCode, kItemReqSource, __LINE__, "拆分道具失败：错误号<%d>", result);
    return 1;
}

int UniteItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    int32_t v[6] = {};
    if (!req.I32s(0, v, 6)) return 1;
    if (!ExplainIsBagPanel(v[0]) || !ExplainIsBagPanel(v[3]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_UNITE_ITEM消息的数据有问题1！");
        return 1;
    }
    if (!IsValidPanelPos(v[0], v[1], v[2]) || !IsValidPanelPos(v[3], v[4], v[5]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_UNITE_ITEM消息的数据有问题2！");
        return 1;
    }
    if (ExplainIsStalling(player)) return 1;
    const int result = mng.DoUniteItem(player, v[0], v[1], v[2], v[3], v[4], v[5]);
    if (result < 0) OutputWarning(kItemReqRefusedCode, kItemReqSource, __LINE__, "合并道具失败：错误号<%d>", result);
    return 1;
}

int BesetItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    int32_t v[6] = {};
    if (!req.I32s(0, v, 6)) return 1;
    if (!ExplainIsSocketPanel(v[0]) || !ExplainIsSocketPanel(v[3]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_BESET消息的数据有问题1！");
        return 1;
    }
    if (!IsValidPanelPos(v[0], v[1], v[2]) || !IsValidPanelPos(v[3], v[4], v[5]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_BESET消息的数据有问题2！");
        return 1;
    }
    const int result = mng.DoBesetItem(player, v[3], v[4], v[5], v[0], v[1], v[2]);
    if (result != 1) OutputWarning(kItemReqRefusedCode, kItemReqSource, __LINE__, "镶嵌道具失败：错误号<%d>", result);
    return 1;
}

int ItemInfo(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    const int panel = req.wP1;
    if (req.wP2 != 0)
    {
        mng.SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
        return 1;
    }
    int32_t pos[2] = {};
    if (!req.I32s(0, pos, 2)) return 1;
    if (!IsValidPanelPos(panel, pos[0], pos[1]))
    {
        OutputWarning(kItemReqBadCode, kItemReqSource, __LINE__, "DUD_CTOS_KV_GETUIITEMINFO消息的数据有问题1！");
        return 1;
    }
    mng.SendUpdateItemInfoMsg(player, panel, pos[0], pos[1], 1);
    return 1;
}

int PanelList(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    std::vector<ENUM_UI_PANEL> panels;
    player->GetItemPanelArray(req.wP1, panels, 0);
    std::vector<uint32_t> body(panels.begin(), panels.end());
    const WORD count = static_cast<WORD>(body.size());
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13730, req.wP1, count, 0xFFFF, body.data(),
                                       static_cast<WORD>(body.size() * 4));
    return 1;
}
}  // namespace client_request
