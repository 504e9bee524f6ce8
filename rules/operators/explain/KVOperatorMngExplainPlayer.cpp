// Client requests on the player's own values that the dispatcher carries out: shortcuts,
// free attribute points, the leave-game notice and resurrection requests.

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/CharacterRecords.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/KVGhostPicMng.h"

namespace
{
constexpr const char* kPlayerReqSource = "KVOperatorMng_Explain";
constexpr DWORD kPlayerReqBadCode = 0x50010000u;
constexpr DWORD kPlayerReqErrorCode = 0xE0010000u;
constexpr int kShortcutEntrySize = 11;
constexpr int kShortcutMaxEntries = 5;
constexpr int kShortcutListLimit = 400;
constexpr int kShortcutGuildPanel = 57;
constexpr int kFreePointsAttr = 164;
constexpr int kLeaveNoticeMax = 250;
constexpr WORD kMsgRelive = 1018;
constexpr int kRelivePairs = 6;
// Mission records go out once this many bytes are filled.
constexpr int kMissionListFlush = 378;

bool ExplainIsShortcutBar(int bar)
{
    return bar >= 5 && bar <= 8;
}

bool ExplainIsShortcutLink(int panel)
{
    switch (panel)
    {
        case 0:
        case 1:
        case 2:
        case 4:
        case 16:
        case 17:
        case 18:
        case 32:
            return true;
        default:
            return false;
    }
}

int ExplainFloatWord(float value)
{
    int word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// The check of one 4302 entry: 0 good, else the number of the failed check's text.
int ShortcutEntryCheck(const uint8_t* e)
{
    const int bar = e[1];
    const int linkPanel = e[4];
    if (!ExplainIsShortcutBar(bar)) return 1;
    if (linkPanel == kShortcutGuildPanel) return e[6] == 0 && e[5] <= 20 ? 0 : 15;
    if (!ExplainIsShortcutLink(linkPanel)) return 2;
    if (!IsValidPanelPos(bar, e[2], e[3]) || !IsValidPanelPos(linkPanel, e[5], e[6])) return 3;
    return 0;
}
}  // namespace

namespace client_request
{
int UpdateShortcuts(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    const int count = req.wP1;
    if (count < 1 || count > kShortcutMaxEntries || !req.Has(0, count * kShortcutEntrySize)) return 1;
    static const char* const kShortcutTexts[] = {
        "DUD_CTOS_UPDATE_SHORTCUT消息的数据有问题1！", "DUD_CTOS_UPDATE_SHORTCUT消息的数据有问题1.5！",
        "DUD_CTOS_UPDATE_SHORTCUT消息的数据有问题2！", "DUD_CTOS_UPDATE_SHORTCUT消息的数据有问题3！"};
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* e = req.pData + i * kShortcutEntrySize;
        const int check = ShortcutEntryCheck(e);
        if (check != 0)
        {
            const int text = check == 1 ? 0 : check == 15 ? 1 : check == 2 ? 2 : 3;
            OutputWarning(kPlayerReqBadCode, kPlayerReqSource, __LINE__, "%s", kShortcutTexts[text]);
            break;
        }
        SShortcutData data;
        uint32_t link = 0;
        req.U32(i * kShortcutEntrySize + 7, link);
        data.nLinkValue = static_cast<int32_t>(link);
        data.nLinkPanel = e[4];
        data.nLinkX = e[5];
        data.nLinkY = e[6];
        data.nBar = e[1];
        data.nX = e[2];
        data.nY = e[3];
        const int add = e[0] == 0 ? 1 : 0;
        if (add)
            player->AddShortcutData(&data);
        else
            player->DelShortcurData(&data);
        player->DealSkillLevelByShortCut(add, &data);
    }
    return 1;
}

int ShortcutList(CKVOperatorMng&, CKVPlayer* player, const SClientRequest&)
{
    std::vector<uint8_t> body;
    WORD count = 0;
    CPointerArray& list = player->GetShortcutDataList();
    for (DWORD i = 0; i < list.GetLength() && static_cast<int>(body.size()) < kShortcutListLimit; ++i)
    {
        const auto* data = static_cast<const SShortcutData*>(list.GetPointer(i));
        if (!data) continue;
        const uint8_t head[7] = {0,
                                 static_cast<uint8_t>(data->nBar),
                                 static_cast<uint8_t>(data->nX),
                                 static_cast<uint8_t>(data->nY),
                                 static_cast<uint8_t>(data->nLinkPanel),
                                 static_cast<uint8_t>(data->nLinkX),
                                 static_cast<uint8_t>(data->nLinkY)};
        body.insert(body.end(), head, head + 7);
        const auto link = static_cast<uint32_t>(data->nLinkValue);
        for (int b = 0; b < 4; ++b) body.push_back(static_cast<uint8_t>(link >> (8 * b)));
        ++count;
    }
    if (count > 0)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13363, count, 0xFFFF, 0xFFFF, body.data(),
                                           static_cast<WORD>(body.size()));
    return 1;
}

int AttributePoints(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    static constexpr int kAttrs[4] = {157, 160, 159, 158};
    static constexpr int kProps[4] = {119, 121, 123, 125};
    int32_t v[4] = {};
    if (!req.I32s(0, v, 4)) return 1;
    int64_t sum = 0;
    for (int32_t value : v)
    {
        if (value < 0) return 1;
        sum += value;
    }
    const int free = player->GetInt(kFreePointsAttr);
    if (sum > free) return 1;
    player->SetInt(kFreePointsAttr, free - static_cast<int>(sum));
    for (int i = 0; i < 4; ++i) player->SetInt(kAttrs[i], player->GetInt(kAttrs[i]) + v[i]);
    for (int i = 0; i < 4; ++i)
        if (v[i] > 0) CKVSubEffectNewMng::SendPropChangeMsg(kProps[i], player->GetActorCRID());
    CKVSubEffectNewMng::SendPropChangeMsg(131, player->GetActorCRID());
    player->CalculateAttr();
    return 1;
}

int LeaveGameNotice(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    const int length = req.wP1;
    uint32_t sender = 0;
    if (length < 1 || length > kLeaveNoticeMax || !req.Has(0, length) || !req.U32(4, sender) ||
        static_cast<int>(sender) != player->IDGlobal())
    {
        OutputWarning(kPlayerReqBadCode, kPlayerReqSource, __LINE__, "离开游戏通知申请人失败：错误号<1>");
        return 1;
    }
    uint32_t receiverID = 0;
    req.U32(0, receiverID);
    uint8_t body[kLeaveNoticeMax] = {};
    std::memcpy(body, req.pData, static_cast<size_t>(length));
    const uint32_t own = static_cast<uint32_t>(player->IDGlobal());
    for (int b = 0; b < 4 && b < length; ++b) body[b] = static_cast<uint8_t>(own >> (8 * b));
    CKVPlayer* receiver = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(receiverID));
    if (receiver)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, receiver->IDNet(), 13370, static_cast<WORD>(length), 0xFFFF,
                                           0xFFFF, body, static_cast<WORD>(length));
    return 1;
}

int ResurrectRequest(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    if (!player->IsDead())
    {
        OutputWarning(kPlayerReqBadCode, kPlayerReqSource, __LINE__, "没有死的人怎么复活！！！");
        return 1;
    }
    int words[3] = {player->GetActorCRID(), ExplainFloatWord(gFormulaParaSet.PlayerReliveTime), 0};
    if (player->IsBot())
        words[1] = ExplainFloatWord(gFormulaParaSet.PlayerReliveTime * 0.25f);
    else if (!IsCanReliveToMainCity(static_cast<DWORD>(CKVOperatorMng::GetPersonSceneID(player))))
        words[2] = 1;
    else
        words[2] = req.wP1 == 2 ? 2 : 1;
    SendHostMessage(kMsgRelive, words, 3);
    return 1;
}

int ResurrectByItems(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    const int pairs = req.wP3;
    if (!req.Has(0, 8 * std::min(pairs, kRelivePairs))) return 1;
    for (int i = 0; i < pairs; ++i)
    {
        if (i >= kRelivePairs)
        {
            OutputError(kPlayerReqErrorCode, kPlayerReqSource, __LINE__, "玩家发送非法消息 IDGlobal = %d",
                        player->IDGlobal());
            break;
        }
        uint32_t item = 0;
        uint32_t amount = 0;
        req.U32(8 * i, item);
        req.U32(8 * i + 4, amount);
        if (item != 0 && amount != 0) player->OnUseItemByRelive(static_cast<int>(item), static_cast<float>(amount));
    }
    return 1;
}

int MissionList(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    if (req.wP1 != 1)
    {
        mng.UpdateRewardMission(player);
        mng.UpdateSortMission(player);
    }
    std::vector<uint32_t> words;
    WORD records = 0;
    const auto flush = [&]()
    {
        if (records == 0) return;
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13364, records, 0, 0xFFFF, words.data(),
                                           static_cast<WORD>(words.size() * 4));
        words.clear();
        records = 0;
    };
    const int lists = req.wP1 == 1 ? 1 : 2;
    for (int list = 0; list < lists; ++list)
    {
        for (POSITION pos = player->GetHeadPosMission(list); pos;)
        {
            const CKVAttributeMission& mission = player->GetNextMission(pos, list);
            uint32_t record[MISSION_PACK_HEAD_WORDS + MISSION_PACK_MAX_VALUES] = {};
            const int count = FillMissionPackWords(player, mission, 0, record);
            if (count == 0) continue;
            words.insert(words.end(), record, record + count);
            ++records;
            if (static_cast<int>(words.size() * 4) >= kMissionListFlush) flush();
        }
    }
    flush();
    return 1;
}

int AbandonMission(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    uint32_t raw = 0;
    if (!req.U32(0, raw)) return 1;
    const int mission = static_cast<int>(raw);
    if (!IsHaveMission(player, mission)) return 1;
    int value = player->GetMissionValue(mission, 0);
    if (value == -1) value = player->GetMissionValue(mission, 1);
    {
        CPersonStack current(player);
        player->OnUserDelTask(static_cast<DWORD>(mission), static_cast<DWORD>(value));
    }
    DelMission(player, mission, 0, 1, 1);
    return 1;
}

int SoulQuizQuestion(CKVOperatorMng&, CKVPlayer* player, const SClientRequest&)
{
    CKVGhostPicMng* pics = CKVGhostPicMng::m_pKVGhostPicMng;
    int width = 0;
    int height = 0;
    int size = 0;
    int topics = 0;
    int answer = -1;
    char* question = nullptr;
    std::vector<char*> options(pics ? static_cast<size_t>(std::max(pics->GetTopicNum(), 0)) + 1 : 1, nullptr);
    if (!pics || !pics->GetRandGhostQuInfo(width, height, size, question, topics, options.data(), answer))
    {
        OutputError(kPlayerReqErrorCode, kPlayerReqSource, __LINE__, "读取灵魂系统选择题图片错误！");
        question = nullptr;
        topics = 0;
    }
    player->SetGhostQuKey(answer);
    if (size < 0 || size > 0xFFFF) return 1;
    const auto send = [&](int index, const char* picture)
    {
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13512, static_cast<WORD>(index),
                                           static_cast<WORD>(width), static_cast<WORD>(height), picture,
                                           static_cast<WORD>(size));
    };
    if (question) send(0, question);
    for (int i = 0; i < topics && i < static_cast<int>(options.size()); ++i)
        if (options[i]) send(i + 1, options[i]);
    return 1;
}
}  // namespace client_request
