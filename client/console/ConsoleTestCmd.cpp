#include "client/console/ConsoleTestCmd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "brelix/BXCutString.h"
#include "brelix/BXSafeStr.h"
#include "brelix/IdxLibItem.h"
#include "brelix/PointerArray.h"
#include "client/common/ClientAccessors.h"
#include "client/common/RandomInt.h"
#include "client/console/ConsoleArgs.h"
#include "client/console/ConsoleCommands.h"
#include "client/console/GmMachineLine.h"
#include "client/data/GlbData.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Convert.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/actor/AttackPlayer.h"
#include "system/actor/GraphicEffect.h"
#include "system/command/ObjBuilder.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MainMenuData.h"

int32_t g_nTestChatChannel = 1;
DWORD g_dwTestObjCRID = 0xFFFFFFFFu;
DWORD g_dwTestAction = 0;
DWORD g_dwTestGhostNpcActorID = 0xFFFFFFFFu;

namespace
{
constexpr int kTestWordSize = 256;
constexpr WORD kTestNoParam = 0xFFFF;
constexpr size_t kTestChatLimit = 200;
constexpr int kTestNameUnits = 20;
constexpr char16_t kTestNoPlayer[] = u"找不到主角！";
constexpr char16_t kTestNoScene[] = u"找不到场景！";
constexpr char16_t kTestNoArgs[] = u"参数不对， 参数 = 空！";
constexpr DWORD kTestGhostNpcActor = 401;
// Ghosts made by one line at most: a typed count cannot stall the frame.
constexpr int32_t kTestGhostLimit = 1000;

std::u16string TestWord(const CConsoleParms* parms, int index)
{
    char16_t word[kTestWordSize] = {};
    parms->StringTok(index, word, kTestWordSize, u' ');
    return word;
}

std::u16string TestUpper(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

int32_t TestInt(const CConsoleParms* parms, int index)
{
    int32_t value = 0;
    return ConsoleIntArg(parms, index, &value) ? value : 0;
}

void PutTestU16(std::vector<BYTE>& out, size_t at, uint16_t v)
{
    out[at] = static_cast<BYTE>(v);
    out[at + 1] = static_cast<BYTE>(v >> 8);
}

void PutTestU32(std::vector<BYTE>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// A name of at most 19 units and its terminator in 20 units.
void PutTestName(std::vector<BYTE>& out, size_t at, const char16_t* name)
{
    char16_t units[kTestNameUnits] = {};
    BX_SafeStrCpyW(units, kTestNameUnits, name ? name : u"");
    for (int i = 0; i < kTestNameUnits; ++i) PutTestU16(out, at + 2 * static_cast<size_t>(i), units[i]);
}

void AppendTestText(std::vector<BYTE>& out, const std::u16string& text)
{
    for (char16_t c : text)
    {
        out.push_back(static_cast<BYTE>(c));
        out.push_back(static_cast<BYTE>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}

void SendTestMsg(WORD id, WORD p1, WORD p2, WORD p3, const std::vector<BYTE>& body)
{
    SYS_Message(id, p1, p2, p3, body.empty() ? nullptr : body.data(), static_cast<WORD>(body.size()));
}

// ---- d_chat ----
void RunTestChat(CConsoleParms* parms)
{
    const std::u16string word = TestWord(parms, 1);
    const std::u16string line = [&]
    {
        char16_t copy[kTestWordSize] = {};
        BX_SafeStrCpyW(copy, kTestWordSize, parms->GetText() ? parms->GetText() : u"");
        return std::u16string(copy);
    }();
    if (word.empty() || word == u"?")
    {
        static const char16_t* const kHelp[] = {
            u"        聊天系统",
            u"        ?                   帮助",
            u"        id                  显示角色的CRID",
            u"        c[频道号]           切换当前操作频道",
            u"        f                   关闭当前操作频道",
            u"        t                   打开当前操作频道",
            u"        :[聊天内容]         对频道内所有人聊天",
            u"        [名字] :[聊天内容]  对频道内指定名字的人聊天",
            u"    ",
            (u"频道号定义 1 当前、2 队伍、3 大喊、4 国家、5 私聊、6 离线信息、7 事件信息、8 游戏信息、9 消息球、10 GM、"
             u"11 NPC"),
        };
        for (const char16_t* help : kHelp) ComPrintf(u"%s", help);
        ComPrintf(u"%s", GetTestChatChannelTag(g_nTestChatChannel));
        return;
    }
    const std::u16string upper = TestUpper(word);
    int channel = 0;
    bool isChannel = false;
    if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == u'C')
    {
        isChannel = true;
        for (size_t i = 1; i < upper.size(); ++i)
        {
            if (upper[i] < u'0' || upper[i] > u'9') isChannel = false;
            channel = channel * 10 + (upper[i] - u'0');
        }
    }
    const size_t colon = line.find(u':');
    if (isChannel)
    {
        if (channel >= 1 && channel <= 13) g_nTestChatChannel = channel;
    }
    else if (upper == u"ID")
    {
        if (CSceneObj* player = GetLocalPlayer())
        {
            ComPrintf(u"CRID=%d", static_cast<int>(player->GetCRID()));
            ComPrintf(u"全局ID=%d", static_cast<int>(player->GetGlobalID()));
        }
    }
    else if (upper == u"T" || upper == u"F")
        SYS_Message(TESTMSG_CHAT_CHANNEL, static_cast<WORD>(g_nTestChatChannel), 1, upper == u"T" ? 1 : 0, nullptr, 0);
    else if (colon != std::u16string::npos && ((g_nTestChatChannel >= 1 && g_nTestChatChannel <= 6) ||
                                               g_nTestChatChannel == 12 || g_nTestChatChannel == 13))
    {
        const std::u16string text = line.substr(colon + 1);
        const std::vector<BYTE> record = BuildTestChatLine(g_nTestChatChannel, word.c_str(), text.c_str());
        if (!record.empty() && record.size() < kTestChatLimit)
            SendTestMsg(TESTMSG_CHAT_LINE, static_cast<WORD>(g_nTestChatChannel), kTestNoParam,
                        static_cast<WORD>((text.size() + 1) * 2), record);
    }
    ComPrintf(u"%s", GetTestChatChannelTag(g_nTestChatChannel));
}

// ---- d_horse, d_onlyrun ----
void RunTestHorse(CConsoleParms* parms)
{
    const std::u16string word = TestUpper(TestWord(parms, 1));
    if (word.empty() || word == u"?")
    {
        ComPrintf(u"        乘骑系统");
        ComPrintf(u"        ?                   帮助");
        ComPrintf(u"        on                  上马");
        ComPrintf(u"        off                 下马");
    }
    else if (word == u"ON")
        SYS_Message(TESTMSG_HORSE_ON, kTestNoParam, kTestNoParam, kTestNoParam, nullptr, 0);
    else if (word == u"OFF")
        SYS_Message(TESTMSG_HORSE_OFF, kTestNoParam, kTestNoParam, kTestNoParam, nullptr, 0);
}

void RunTestOnlyRun(CConsoleParms* parms)
{
    const std::u16string word = TestWord(parms, 1);
    if (word.empty() || word == u"?")
    {
        ComPrintf(u"        设定角色不被攻击时间");
        ComPrintf(u"        ?                               帮助");
        ComPrintf(u"        [时间]                          设定不被攻击时间的长度为 [时间] 秒");
        return;
    }
    int32_t seconds = 0;
    if (!ConsoleIntArg(parms, 1, &seconds) || seconds <= 0 || seconds >= 1000000) return;
    ComPrintf(u"设定角色不被攻击时间为<%d>秒。", seconds);
    SYS_Message(TESTMSG_ONLY_RUN, static_cast<WORD>(seconds & 0xFFFF), kTestNoParam, kTestNoParam, nullptr, 0);
}

// ---- d_beset ----
void RunTestBeset(CConsoleParms* parms)
{
    const std::u16string word = TestUpper(TestWord(parms, 1));
    if (word.empty() || word == u"?")
    {
        ComPrintf(u"        镶嵌道具");
        ComPrintf(u"        ?                                                              帮助");
        ComPrintf(u"        list                                                           列出物品");
        ComPrintf(u"        set [宝石面版号] [宝石序号] [道具面版号] [道具序号]            镶嵌道具");
        ComPrintf(u"        面版号：1=道具栏,  2=特殊道具栏,  3=装备栏,  ");
    }
    else if (word == u"LIST")
        ListConsoleItemPanels();
    else if (word == u"SET")
    {
        int32_t at[4] = {-1, -1, -1, -1};
        bool numbers = true;
        for (int i = 0; i < 4; ++i) numbers = numbers && ConsoleIntArg(parms, i + 2, &at[i]);
        const SPDItem* gem = numbers ? GetConsolePanelItem(at[0], at[1]) : nullptr;
        const SPDItem* target = numbers ? GetConsolePanelItem(at[2], at[3]) : nullptr;
        if (!gem || !target)
        {
            ComPrintf(u"出现错误！输入的格式不对！");
            return;
        }
        PrintConsoleItem(u"镶嵌宝石道具：", at[1], *gem);
        PrintConsoleItem(u"到道具：", at[3], *target);
        const SPDItemPos& g = gem->GetConstServerPos();
        const SPDItemPos& t = target->GetConstServerPos();
        const DWORD fields[6] = {static_cast<DWORD>(at[0]), g.byX, g.byY, static_cast<DWORD>(at[2]), t.byX, t.byY};
        std::vector<BYTE> record;
        for (const DWORD f : fields)
            for (int b = 0; b < 4; ++b) record.push_back(static_cast<BYTE>(f >> (8 * b)));
        SendTestMsg(TESTMSG_SOCKETING, kTestNoParam, kTestNoParam, kTestNoParam, record);
    }
}

// ---- d_Faction, d_FactionMember ----
void RunTestFaction(uint32_t id, CConsoleParms* parms)
{
    if (parms->NumTokens(u' ') <= 2)
    {
        ComPrintf(u"格式:");
        if (id == CCMD_D_FACTION)
        {
            ComPrintf(u"NO\t:\t操作类型(0-建立，1-删除，2-刷列表)");
            ComPrintf(u"N1  :   参数(建立的名字，以数字命名  或  删除的军团ID， 刷新时填0)");
        }
        else
        {
            ComPrintf(u"NO\t:\t操作类型(0-加入军团，1-退出军团，2-刷成员列表)");
            ComPrintf(u"N1  :   参数(军团ID)");
        }
        return;
    }
    CSceneObj* player = GetLocalPlayer();
    if (!player) return;
    int32_t op = 0;
    if (!ConsoleIntArg(parms, 1, &op) || op < 0 || op > 2) return;
    const int32_t number = TestInt(parms, 2);
    static constexpr WORD kFactionKinds[2][3] = {{0, 1, 3}, {1000, 1001, 1002}};
    const WORD kind = kFactionKinds[id == CCMD_D_FACTION ? 0 : 1][op];
    char16_t name[kTestNameUnits] = {};
    if (kind == 0)
    {
        char narrow[kTestNameUnits];
        std::snprintf(narrow, sizeof narrow, "Test_%d", number);
        Quillet_MbcsToWcs(narrow, name, kTestNameUnits);
    }
    const std::vector<BYTE> record =
        BuildTestFactionRecord(kind, static_cast<DWORD>(number), name, player->GetGlobalID(), player->GetNameText());
    SendTestMsg(TESTMSG_FACTION, kind, kTestNoParam, kTestNoParam, record);
}

// ---- d_Test ----
void PrintTestHelp()
{
    static const char16_t* const kHelp[] = {
        u"-Inquiry                 选择话题        [话题索引]",
        u"-ChangeState             改变主角状态    [是否为设为战斗状态( 0=非战斗,1=战斗)]",
        u"-ChangeEquipmentLevel    改变装备等级    [等级(0-4)]",
        u"-EnableSkillState        主角附加状态    [状态ID][内外(0=内,1=外)][状态开关(0=关,1=开)]",
        u"-BuyItem                 买道具          [源道具容器][在源道具容器位置X][在源道具容器位置Y]",
        u"-SellItem                卖道具          [源道具容器][在源道具容器位置X][在源道具容器位置Y]",
        u"-TradeEnd                结束交易        空",
        u"-InquiryEnd              结束对话        空",
        u"-LevelUp                 主角升级        [往上加的级数]",
        u"-AllotAttPt              分配属性点      [力量加多少][智慧加多少][敏捷加多少][体质加多少]",
        u"-SkillLevelUp            技能升级        [技能的索引][往上加的级数]",
        u"-TellerDepotMoney        从仓库中取钱    [取=0,存=1][数量]",
        u"-CloseDepot              关闭仓库        空",
        u"-EnterDepotPassword      输入仓库密码    [密码串]",
        u"-ChangeDepotPassword     更改仓库密码    [旧密码串][新密码串]",
        u"-RequestStall            申请摆摊        [申请的摊位索引号]",
        u"-SetStallItemsList       设置摊卖的物品  [道具容器][道具容器位置X][道具容器位置Z][价格][重复参数...]",
        u"-StallEnd                结束摆摊        空",
        u"-RequestTrade            申请交易        空",
        u"-AcceptTrade             同意交易        [交易玩家的KVID]",
        u"-ListItems               列出玩家身上的装备",
        u"-DoAction                做表情动作      [招式ID]",
        u"-ShowEffect              临时展示特效    [特效ID]  "
        u"[寄生位置(不填=不寄生,0=身体中心,1=头,2=左肩,3=右肩,4=左手,5=右手,",
        u"                                                    "
        u"6=左前臂,7=右前臂,8=左上臂,9=右上臂,10=左脚,11=右脚,12=左小腿,",
        u"\t\t\t\t\t\t\t\t\t\t\t\t\t13=右小腿,14=左大腿,15=右大腿,16=头上方,17=脚中心偏上,18=脚中心)]",
        u"-AddGhostNpc             加客户端NPC     [NPC的数目]",
        u"-TestBullet              指定远程子弹    [子弹ID，-1=无效]",
        u"-VirtualEffect           指定残像特效    [特效ID，-1=无效]",
        u"-CreateTestObj           创建一个测试动作的角色[角色ID]",
        u"-DeleteTestObj           删除测试动作的角色",
    };
    for (const char16_t* line : kHelp) ComPrintf(u"%s", line);
}

struct STestSubCmd
{
    const char16_t* keyword;
    int minWords;
    int maxWords;  // -1: any
    bool needsPlayer;
    bool needsScene;
    const char16_t* usage;  // null: none
};

constexpr char16_t kTestItemUsage[] = u"参数不对， 参数 = [源道具容器][在源道具容器位置X][在源道具容器位置Y]！";

constexpr STestSubCmd kTestSubCmds[] = {
    {u"INQUIRY", 3, 3, true, false, u"参数不对， 参数 = [话题索引]！"},
    {u"CHANGESTATE", 3, 3, true, false, u"参数不对， 参数 = [是否为设为战斗状态( 0=非战斗,1=战斗)]！"},
    {u"CHANGEEQUIPMENTLEVEL", 3, 3, true, false, u"参数不对， 参数 = [等级(0-4)]！"},
    {u"ENABLESKILLSTATE", 5, 5, true, false, u"参数不对， 参数 = [状态ID][内外(0=内,1=外)][状态开关(0=关,1=开)]！"},
    {u"BUYITEM", 5, 5, false, false, kTestItemUsage},
    {u"SELLITEM", 5, 5, false, false, kTestItemUsage},
    {u"TRADEEND", 2, 2, false, false, kTestNoArgs},
    {u"LEVELUP", 2, 3, false, false, nullptr},
    {u"ALLOTATTPT", 6, 6, false, false, u"参数不对， 参数 = [力量加多少][智慧加多少][敏捷加多少][体质加多少]！"},
    {u"SKILLLEVELUP", 4, 4, false, false, u"参数不对， 参数 = [技能的索引][往上加的级数]！"},
    {u"ALLSKILLEVELUP", 0, -1, false, false, nullptr},
    {u"TELLERDEPOTMONEY", 4, 4, false, false, u"参数不对， 参数 = [取=0,存=1][数量]！"},
    {u"CLOSEDEPOT", 2, 2, false, false, kTestNoArgs},
    {u"ENTERDEPOTPASSWORD", 3, 3, false, false, u"参数不对， 参数 = [密码串]！"},
    {u"CHANGEDEPOTPASSWORD", 4, 4, false, false, u"参数不对， 参数 = [旧密码串][新密码串]！"},
    {u"INQUIRYEND", 2, 2, false, false, kTestNoArgs},
    {u"REQUESTSTALL", 3, 3, false, false, u"参数不对， 参数 = [摊位的索引号]！"},
    {u"REQUESTTRADE", 2, 2, false, false, u"参数不对， 无参数！"},
    {u"ACCEPTTRADE", 2, 2, false, false, u"参数不对， 无参数"},
    {u"CANCELREQUESTTRADE", 2, 2, false, false, u"参数不对， 无参数"},
    {u"LISTITEMS", 2, 2, false, false, u"参数不对， 无参数"},
    {u"DOACTION", 3, 3, false, false, u"参数不对， 参数 = [招式ID]"},
    {u"SHOWEFFECT", 3, -1, true, false, nullptr},
    {u"ADDGHOSTNPC", 3, 3, true, true, u"参数不对， 参数 = [NPC的数目]！"},
    {u"TESTBULLET", 3, 3, true, true, u"参数不对， 参数 = [子弹ID,-1=无效]！"},
    {u"VIRTUALEFFECT", 3, 3, true, true, u"参数不对， 参数 = [特效ID,-1=无效]！"},
    {u"LISTACTOR", 3, 3, true, true, u"参数不对， 参数 = [类型,0=所有，1=主角，2=怪物，3=功能NPC，4=客户端NPC]！"},
    {u"CREATETESTOBJ", 3, 3, true, true, u"参数不对， 参数 = [角色ID]！"},
    {u"DELETETESTOBJ", 2, 2, true, true, kTestNoArgs},
};

void PrintShowEffectUsage()
{
    ComPrintf(
        u"参数不对， 参数 = [特效ID] [寄生位置(不填=不寄生,0=身体中心,1=头,2=左肩,3=右肩,4=左手,5=右手,"
        u"6=左前臂,7=右前臂,");
    ComPrintf(u"                 8=左上臂,9=右上臂,10=左脚,11=右脚,12=左小腿,13=右小腿,14=左大腿,15=右大腿,");
    ComPrintf(u"                 16=头上方,17=脚中心偏上,18=脚中心)]");
}

void SendTestTradeRequest(WORD kind, const char16_t* missing)
{
    CChecker* checker = CChecker::GetChecker();
    if (!checker)
    {
        ComPrintf(u"%s", missing);
        return;
    }
    std::vector<BYTE> record(4);
    PutTestU32(record, 0, checker->GetBeActiveUnitCRID());
    SendTestMsg(TESTMSG_TRADE_REQUEST, kind, 0, 0, record);
}

bool ActorOfListKind(int32_t kind, int32_t type)
{
    switch (kind)
    {
        case 1:
            return type == 1150;
        case 2:
            return type >= 1100 && type <= 1149;
        case 3:
            return type == 1152;
        case 4:
            return type == 1153;
        default:
            return type >= 1100 && type <= 1999;
    }
}

void ListTestActors(int32_t kind)
{
    CActorLib* lib = g_pGlbData ? g_pGlbData->m_pActorAttribLib : nullptr;
    if (!lib) return;
    const DWORD count = lib->GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const SActorAttrib* actor = lib->GetSafeActorAttribByIndex(i);
        if (!actor || !ActorOfListKind(kind, actor->m_nObjType)) continue;
        const char* name = lib->GetItemNameByIndex(i);
        char line[512];
        const SIdxLibItem* item = lib->GetItemByIndex(i);
        std::snprintf(line, sizeof line, "    %4u %s", static_cast<unsigned>(item ? item->GetID() : i),
                      name ? name : "");
        char16_t wide[512];
        Quillet_MbcsToWcs(line, wide, 512);
        ComPrintf(u"%s", wide);
    }
}

// The test object is live while the command-receiver table still finds it.
CSceneObj* LiveTestObj()
{
    if (g_dwTestObjCRID == 0xFFFFFFFFu) return nullptr;
    return dynamic_cast<CSceneObj*>(GetCmdReceiverByID(g_dwTestObjCRID));
}

// Places a new actor at ±5 around the player on the player's ground; null when it could
// not be made.
CSceneObj* PlaceTestActor(DWORD actorID, bool ghost)
{
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    CSceneObj* player = GetLocalPlayer();
    CScene* scene = GetActiveScene();
    if (!builder || !player || !scene || !CSceneMng::m_pSceneMng) return nullptr;
    const DWORD sceneIndex = CSceneMng::m_pSceneMng->GetCurrentSceneIndex();
    CSceneObj* obj = nullptr;
    const HRESULT hr =
        ghost ? builder->CreateActor(obj, actorID, sceneIndex) : builder->CreateActorInClient(obj, actorID, sceneIndex);
    if (FAILED(hr) || !obj) return nullptr;
    D3DXVECTOR3 pos = *player->GetPosSolid();
    pos.x += static_cast<float>(RandomInt(-5, 5));
    pos.z += static_cast<float>(RandomInt(-5, 5));
    if (CGameMap* map = player->GetGameMap()) pos.y = map->GetAltitude(pos.x, pos.z, ghost ? 7 : 6);
    scene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
    if (obj->IsDynamicObj())
    {
        if (auto* dynamic = dynamic_cast<CDynamicObj*>(obj))
            dynamic->JumpToPos(pos.x, pos.z, 0);
        else
            obj->SetPos(&pos, 1);
    }
    else
        obj->SetPos(&pos, 1);
    return obj;
}

// Words first..first+count-1 as numbers; false (nothing read) when one is not a number.
bool TestInts(const CConsoleParms* parms, int first, int count, int32_t* out)
{
    for (int i = 0; i < count; ++i)
        if (!ConsoleIntArg(parms, first + i, &out[i])) return false;
    return true;
}

// Word `index` as 8-bit text in a buffer of `size` bytes.
std::string TestWordA(const CConsoleParms* parms, int index, int size)
{
    std::vector<char> word(static_cast<size_t>(size), '\0');
    parms->StringTokA(index, word.data(), size, u' ');
    return word.data();
}

// The item shapes of head, torso and feet for the equipment levels 0 to 4.
constexpr DWORD kTestLevelShapes[5][3] = {
    {111, 11, 211}, {116, 16, 216}, {121, 21, 221}, {126, 26, 226}, {131, 31, 231}};

void ChangeTestEquipmentLevel(int32_t level)
{
    if (level < 0 || level > 4)
    {
        ComPrintf(u"等级0-4");
        return;
    }
    auto* soldier = dynamic_cast<CSoldier*>(GetLocalPlayer());
    if (!soldier || soldier->GetProfession() != 1) return;
    static constexpr int kPoints[3] = {0, 2, 8};
    for (int i = 0; i < 3; ++i) soldier->ChangeEquipmentShapeID(kPoints[i], kTestLevelShapes[level][i]);
}

void ShowTestEffect(CConsoleParms* parms, int words)
{
    int32_t effectID = 0;
    if (!ConsoleIntArg(parms, 2, &effectID))
    {
        PrintShowEffectUsage();
        return;
    }
    SGraphicEffect effect;
    effect.Reset();
    effect.m_dwEffectID = static_cast<uint32_t>(effectID);
    CTressEffectLib* lib = g_SysGobals.pTressEffectLib;
    const SIdxLibItem* item = lib ? lib->GetItem(effect.m_dwEffectID) : nullptr;
    if (!item)
    {
        ComPrintf(u"非法的特效ID!(%u),特效库中找不到这个特效", effect.m_dwEffectID);
        return;
    }
    if (words >= 4)
    {
        int32_t point = -1;
        if (!ConsoleIntArg(parms, 3, &point))
        {
            PrintShowEffectUsage();
            return;
        }
        effect.m_nSingPlace = point;
        if (point >= 0 && point < 19)
            effect.m_nLinkType = 1;
        else
        {
            ComPrintf(u"非法的寄生位置(%d)!", point);
            ComPrintf(u"---合法的寄生位置: [寄生位置(不填=不寄生,0=身体中心,1=头,2=左肩,3=右肩,4=左手,5=右手,");
            ComPrintf(
                u"                    "
                u"6=左前臂,7=右前臂,8=左上臂,9=右上臂,10=左脚,11=右脚,12=左小腿,13=右小腿,14=左大腿,");
            ComPrintf(u"                    15=右大腿,16=头上方,17=脚中心偏上,18=脚中心)]");
            effect.m_nLinkType = 0;
        }
    }
    else
    {
        effect.m_nLinkType = 2;
        effect.m_nSingPlace = 16;
    }
    auto* unit = dynamic_cast<CBattleUnit*>(GetLocalPlayer());
    if (!unit) return;
    const HRESULT hr = unit->InsertTressEffect(&effect, 0.0f, 0.0f);
    const char* file = item->GetFileName();
    if (FAILED(hr))
        ComPrintf(u"添加特效失败!(hr=%d,ID=%u,File='%S')", static_cast<int>(hr), item->GetID(), file ? file : "");
    else
        ComPrintf(u"添加特效成功!(ID=%u,File='%S')", item->GetID(), file ? file : "");
}

void ListTestItems()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const CPointerArray& list = data->GetPDItemList();
    std::u16string line;
    for (DWORD i = 0; i < list.GetNumber(); ++i)
    {
        const auto* item = static_cast<const SPDItem*>(list.GetPointer(i));
        if (!item) continue;
        char piece[16];
        std::snprintf(piece, sizeof piece, " %d ", item->GetKVID());
        for (const char* c = piece; *c; ++c) line += static_cast<char16_t>(*c);
    }
    ComPrintf(u"%s", line.c_str());
}

// Runs a player-data request; false when a number word was not a number (its usage follows).
bool RunTestPlayerDataCmd(const std::u16string& keyword, CConsoleParms* parms)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int32_t n[4] = {};
    if (keyword == u"INQUIRY")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        if (!data) return true;
        SPDInquiry& inquiry = data->GetInquiry();
        if (n[0] >= 0 && static_cast<DWORD>(n[0]) < inquiry.GetNumInquiry())
            data->SendSelectInquiryMsgToServer(inquiry.GetInquiryName(static_cast<DWORD>(n[0])));
    }
    else if (keyword == u"CHANGESTATE")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        if (data) data->SendChangePlayerFightStateMsgToServer(n[0]);
    }
    else if (keyword == u"BUYITEM" || keyword == u"SELLITEM")
    {
        if (!TestInts(parms, 2, 3, n)) return false;
        if (!data) return true;
        if (keyword == u"BUYITEM")
            data->SendBuyItemMsgToServer(n[0] + 3, n[1], n[2]);
        else
            data->SendSellItemMsgToServer(n[0] + 3, n[1], n[2]);
    }
    else if (keyword == u"TRADEEND")
    {
        if (data) data->SendTradeEndMsgToServer();
    }
    else if (keyword == u"ALLOTATTPT")
    {
        if (!TestInts(parms, 2, 4, n)) return false;
        if (data) data->SendAllotAttribPointMsgToServer(n[0], n[1], n[2], n[3]);
    }
    else if (keyword == u"SKILLLEVELUP")
    {
        if (!TestInts(parms, 2, 2, n)) return false;
        if (data) data->SendAddSkillStepMsgToServer(n[0], n[1]);
    }
    else if (keyword == u"ALLSKILLEVELUP")
    {
        if (!TestInts(parms, 2, 1, n)) return true;  // no usage line: nothing happens
        if (data)
            for (int skill = 0; skill < 20; ++skill) data->SendAddSkillStepMsgToServer(skill, n[0]);
    }
    else if (keyword == u"TELLERDEPOTMONEY")
    {
        if (!TestInts(parms, 2, 2, n)) return false;
        if (data) data->SendTellerDepotMoneyMsgToServer(n[0], n[1]);
    }
    else if (keyword == u"CLOSEDEPOT")
    {
        if (data) data->SendCloseDepotMsgToServer();
    }
    else if (keyword == u"ENTERDEPOTPASSWORD")
    {
        const std::string password = TestWordA(parms, 2, 32);
        if (data) data->SendDepotPasswordMsgToServer(0, password.c_str(), nullptr);
    }
    else if (keyword == u"CHANGEDEPOTPASSWORD")
    {
        const std::string oldPassword = TestWordA(parms, 2, 32);
        const std::string newPassword = TestWordA(parms, 3, 32);
        if (data) data->SendDepotPasswordMsgToServer(1, oldPassword.c_str(), newPassword.c_str());
    }
    else if (keyword == u"INQUIRYEND")
    {
        if (data) data->SendInquiryEndMsgToServer();
    }
    return true;
}

// Runs a sub-command whose prerequisites and word count hold; false when a number word was
// not a number.
bool RunTestSubCmd(const STestSubCmd& sub, CConsoleParms* parms, int words)
{
    const std::u16string keyword = sub.keyword;
    int32_t n[3] = {};
    if (keyword == u"LEVELUP")
    {
        int32_t levels = 1;
        if (words == 3 && !ConsoleIntArg(parms, 2, &levels)) return true;  // no usage line
        if (levels < 1) levels = 1;
        SYS_Message(TESTMSG_LEVEL_UP, static_cast<WORD>(levels), 0, 0, nullptr, 0);
    }
    else if (keyword == u"CHANGEEQUIPMENTLEVEL")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        ChangeTestEquipmentLevel(n[0]);
    }
    else if (keyword == u"ENABLESKILLSTATE")
    {
        if (!TestInts(parms, 2, 3, n)) return false;
        if (auto* unit = dynamic_cast<CBattleUnit*>(GetLocalPlayer()))
        {
            const DWORD state = static_cast<DWORD>(n[0]);
            if (n[1] == 0)
                unit->EnableSkillState(state, n[2], 0);
            else
                unit->EnableSkillState(state, 0, n[2]);
        }
    }
    else if (keyword == u"REQUESTSTALL")
        return TestInts(parms, 2, 1, n);
    else if (keyword == u"REQUESTTRADE")
        SendTestTradeRequest(0, u"晕，没有选中申请的交易的家伙");
    else if (keyword == u"ACCEPTTRADE")
        SendTestTradeRequest(2, u"晕，没有点到你同意与之交易的家伙");
    else if (keyword == u"CANCELREQUESTTRADE")
        SendTestTradeRequest(1, u"晕，没有点到你要取消申请交易的家伙");
    else if (keyword == u"LISTITEMS")
        ListTestItems();
    else if (keyword == u"SHOWEFFECT")
        ShowTestEffect(parms, words);
    else if (keyword == u"TESTBULLET")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        SetTestBulletID(static_cast<DWORD>(n[0]));
    }
    else if (keyword == u"VIRTUALEFFECT")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        SetTestVirtualPhantomEffectID(static_cast<DWORD>(n[0]));
    }
    else if (keyword == u"LISTACTOR")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        ListTestActors(n[0]);
    }
    else if (keyword == u"ADDGHOSTNPC")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        g_dwTestGhostNpcActorID = kTestGhostNpcActor;
        for (int32_t i = 0; i < n[0] && i < kTestGhostLimit; ++i) PlaceTestActor(g_dwTestGhostNpcActorID, true);
    }
    else if (keyword == u"CREATETESTOBJ")
    {
        if (!TestInts(parms, 2, 1, n)) return false;
        if (CSceneObj* old = LiveTestObj()) old->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        if (CSceneObj* obj = PlaceTestActor(static_cast<DWORD>(n[0]), false))
        {
            g_dwTestObjCRID = obj->GetCRID();
            g_dwTestAction = 0;
        }
    }
    else if (keyword == u"DELETETESTOBJ")
    {
        if (CSceneObj* obj = LiveTestObj()) obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    }
    else if (keyword == u"DOACTION")
    {
        CSceneObj* obj = LiveTestObj();
        if (!obj)
        {
            ComPrintf(u"请先创建一个测试角色<d_test CreateObj>");
            return true;
        }
        if (!TestInts(parms, 2, 1, n)) return false;
        g_dwTestAction = static_cast<DWORD>(n[0]);
        if (CAttackPlayer* player = obj->GetAttackPlayer())
            player->Play(g_dwTestAction, 1.0f, static_cast<ENUM_ANIPLAY_MODE>(1), 0.0f, 0xFFFFFFFFu);
    }
    else
        return RunTestPlayerDataCmd(keyword, parms);
    return true;
}

// The account line of the login shell: the words from word 2 on, blank separated, go into
// both account strings.
void RunTestLogin(const CConsoleParms* parms)
{
    char line[256] = {};
    Quillet_WcsToMbcs(parms->GetText() ? parms->GetText() : u"", line);
    char account[128] = {};
    CutStringGetRemain(line, account, sizeof account, 1, ' ');
    CMainMenuData* data = CMainMenuData::GetMenuData();
    if (!data) return;
    data->m_strText[0] = account;
    data->m_strText[1] = account;
}

void RunTestCmd(CConsoleParms* parms)
{
    const int words = parms->NumTokens(u' ');
    if (words < 2)
    {
        PrintTestHelp();
        return;
    }
    const std::u16string word = TestUpper(TestWord(parms, 1));
    // Without a scene only the login line is known, and with one it is not.
    if (!GetActiveScene())
    {
        if (word == u"LOGIN") RunTestLogin(parms);
        return;
    }
    for (const STestSubCmd& sub : kTestSubCmds)
    {
        if (word != sub.keyword) continue;
        if (sub.needsScene && !GetActiveScene())
        {
            ComPrintf(u"%s", kTestNoScene);
            return;
        }
        if (sub.needsPlayer && !GetLocalPlayer())
        {
            ComPrintf(u"%s", kTestNoPlayer);
            return;
        }
        const bool countHolds = words >= sub.minWords && (sub.maxWords < 0 || words <= sub.maxWords);
        if (countHolds && RunTestSubCmd(sub, parms, words)) return;
        if (sub.usage)
            ComPrintf(u"%s", sub.usage);
        else if (std::u16string(sub.keyword) == u"SHOWEFFECT")
            PrintShowEffectUsage();
        return;
    }
}
}  // namespace

const char16_t* GetTestChatChannelTag(int32_t channel)
{
    static const char16_t* const kTags[] = {u"[当前]",     u"[队伍]",     u"[大喊]",     u"[国家]",   u"[私聊]",
                                            u"[离线信息]", u"[事件信息]", u"[游戏信息]", u"[消息球]", u"[GM]",
                                            u"[NPC]",      u"[场景]",     u"[军团]"};
    return channel >= 1 && channel <= 13 ? kTags[channel - 1] : u"[其他]";
}

std::vector<BYTE> BuildTestChatLine(int32_t channel, const char16_t* name, const char16_t* text)
{
    const std::u16string n = name ? name : u"";
    std::vector<BYTE> out;
    if (channel == 5) out.assign(4, 0xFF);
    const size_t at = out.size();
    out.resize(at + 2 + 8, 0xFF);
    PutTestU16(out, at, static_cast<uint16_t>((n.size() + 1) * 2));
    AppendTestText(out, n);
    AppendTestText(out, text ? text : u"");
    return out;
}

std::vector<BYTE> BuildTestFactionRecord(WORD kind, DWORD factionID, const char16_t* factionName, DWORD playerID,
                                         const char16_t* playerName)
{
    std::vector<BYTE> out;
    switch (kind)
    {
        case 0:
            out.assign(102, 0);
            PutTestName(out, 4, factionName);
            PutTestU32(out, 44, playerID);
            PutTestName(out, 54, playerName);
            break;
        case 1:
            out.assign(42, 0);
            PutTestU32(out, 4, factionID);
            break;
        case 1000:
            out.assign(53, 0);
            PutTestU32(out, 4, factionID);
            PutTestU32(out, 8, playerID);
            PutTestName(out, 12, playerName);
            break;
        case 1001:
            out.assign(126, 0);
            PutTestU32(out, 4, factionID);
            PutTestU32(out, 48, playerID);
            break;
        case 1002:
            out.assign(100, 0);
            PutTestU32(out, 44, factionID);
            PutTestU16(out, 90, 0xFFFF);
            break;
        default:
            break;
    }
    return out;
}

int32_t RunTestConsoleCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    switch (id)
    {
        case CCMD_D_TEST:
            RunTestCmd(parms);
            break;
        case CCMD_D_CHAT:
            RunTestChat(parms);
            break;
        case CCMD_D_HORSE:
            RunTestHorse(parms);
            break;
        case CCMD_D_ONLYRUN:
            RunTestOnlyRun(parms);
            break;
        case CCMD_D_BESET:
            RunTestBeset(parms);
            break;
        case CCMD_D_FACTION:
        case CCMD_D_FACTIONMEMBER:
            RunTestFaction(id, parms);
            break;
        default:
            break;
    }
    return 0;
}
