#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/commands/GMCmdList.h"
#include "rules/commands/KVCmd.h"
#include "rules/front/CommandList.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"

namespace
{
// What the test handlers saw: "<handler>:<argument>".
std::vector<std::string> g_calls;

int Neg(const char* args)
{
    g_calls.push_back(std::string("neg:") + args);
    return -1;
}
int Pos(const char* args)
{
    g_calls.push_back(std::string("pos:") + args);
    return 3;
}
int Help(const char* args)
{
    g_calls.push_back(std::string("help:") + args);
    return 0;
}

class CommandListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        CMD_EndPrepare();
    }
    void TearDown() override { CMD_EndPrepare(); }

    static std::vector<DWORD> ListedIDs()
    {
        std::vector<DWORD> ids;
        CDMList<CKVCommandHelp>& list = KV_GetCommandList();
        for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(list.GetNext(pos).GetCmdID());
        return ids;
    }
    static std::vector<std::u16string> HelpOf(const char* name)
    {
        std::vector<std::u16string> lines;
        const CKVCommandHelp* record = CMD_GetCommandByName(name);
        if (record)
            for (const CKVStringW& line : *record) lines.emplace_back(line.c_str());
        return lines;
    }
};

TEST_F(CommandListTest, PrepareListsTheCommandsInOrder)
{
    CMD_Prepare();
    const std::vector<DWORD> expected = {
        11091, 11073, 11074, 11099, 11034, 11072, 11035, 11027, 11030, 11081, 11040, 11041, 11042, 11043, 11044,
        11045, 11048, 11075, 11076, 11049, 11051, 11052, 11053, 11100, 11071, 11078, 11077, 11082, 11083, 11084,
        11080, 11182, 11079, 11064, 11066, 11065, 11067, 11068, 11069, 11170, 11171, 11175, 11172, 11173, 11176,
        11177, 11178, 11179, 11180, 11181, 11185, 11183, 11184, 11186, 11187, 11188, 11189, 11191, 11241, 11242,
        11243, 11244, 11192, 11086, 11087, 11089, 11090, 11019, 11092, 11093, 11094, 11095, 11205, 11097, 11098};
    EXPECT_EQ(ListedIDs(), expected);

    CKVCommandHelp* help = KV_GetCommandHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(help->GetName(), "help");
    EXPECT_STREQ(help->GetAlias(), "?");
    EXPECT_EQ(HelpOf("help"), (std::vector<std::u16string>{u"fmt : help [<cmd>]", u"this cmd like ?"}));
    EXPECT_EQ(HelpOf("inventory"),
              (std::vector<std::u16string>{u"指令格式: inventory [<sb.>]", u"查看自己身上带了哪些物品。"}));
    EXPECT_EQ(HelpOf("ghostopt"),
              (std::vector<std::u16string>{u"fmt:  ghostopt <[\"list\"] | [\"flush\"]> [sb.]",
                                           u"show ghost(list), flush ghost(flush), clear ghost list(clear)",
                                           u"it opt owner with null sb."}));
    EXPECT_EQ(HelpOf("AnExcuse"),
              std::vector<std::u16string>{u"fmt:AnExcuse 禁言玩家世界频道,参数:玩家ID 禁言时长（小时）"});
    EXPECT_EQ(HelpOf("getsyspraise").size(), 4u);
    EXPECT_TRUE(HelpOf("multiple").empty());
    EXPECT_EQ(CMD_GetCommandByName("multiple")->front(), CKVStringW(u""));  // no help line
    EXPECT_STREQ(CMD_GetCommandByID(11044)->GetAlias(), "attr");

    // The handlers: "help" and the others give 0, "listcmd" asks for the current player's rights.
    EXPECT_EQ(CMD_Run("help", ""), 0);
    EXPECT_EQ(CMD_Run("kill", "all"), 0);
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(CMD_Run("listcmd", ""), 0);  // no current player
    EXPECT_THAT(capture.Texts(), testing::ElementsAre("Error： YouHaveRights 中的pPlayer对象指针不是一个Player"));
}

TEST_F(CommandListTest, LookupsTryNamesThenAliasesIgnoringCase)
{
    CMD_Prepare();
    struct Case
    {
        const char* name;
        DWORD id;
    };
    const Case cases[] = {
        {"help", 11091},      {"HELP", 11091}, {"?", 11091},      {"attr", 11044},  {"ITEM", 11027},
        {"loadscene", 11099}, {"exp", 11048},  {"nosuch", 11007}, {nullptr, 11007}, {"", 11073},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CMD_GetCommandIDByName(c.name), c.id) << (c.name ? c.name : "(null)");
        const CKVCommandHelp* record = CMD_GetCommandByName(c.name);
        EXPECT_EQ(record ? record->GetCmdID() : 11007u, c.id);
    }
    EXPECT_STREQ(CMD_GetCommandByID(11092)->GetName(), "multiple");
    EXPECT_EQ(CMD_GetCommandByID(11007), nullptr);

    CMD_EndPrepare();
    EXPECT_EQ(KV_GetCommandList().GetCount(), 0);
    EXPECT_EQ(KV_GetCommandHelp(), nullptr);
    for (const char* name : {"help", "?", ""}) EXPECT_EQ(CMD_GetCommandIDByName(name), 11007u) << name;
    EXPECT_EQ(CMD_GetCommandByID(11091), nullptr);
}

TEST_F(CommandListTest, RunByNameGoesThroughItsPasses)
{
    struct Record
    {
        const char* name;
        const char* alias;
        CKVCommandHelp::Handler handler;
    };
    struct Case
    {
        const char* what;
        std::vector<Record> records;
        const char* name;
        const char* args;
        int result;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"help argument", {{"help", "?", Help}, {"look", "", Pos}}, "look", "/?", 0, {"help:look"}},
        {"help argument any case", {{"help", "", Help}, {"look", "", Pos}}, "look", "/HELP", 0, {"help:look"}},
        {"no help record", {{"look", "", Pos}}, "look", "/h", 3, {"pos:/h"}},
        {"first result >= 0", {{"go", "", Neg}, {"go", "", Pos}, {"go", "", Pos}}, "go", "a", 3, {"neg:a", "pos:a"}},
        {"alias", {{"attribute", "attr", Pos}}, "attr", "z", 3, {"pos:z"}},
        {"loose name", {{"Look", "", Pos}}, "LOOK", "", 3, {"pos:"}},
        {"loose alias", {{"attribute", "Attr", Pos}}, "ATTR", "", 3, {"pos:"}},
        {"all negative", {{"neg", "", Neg}}, "neg", "x", -1, {"neg:x", "neg:x"}},
        {"none", {{"go", "", Pos}}, "zz", "", -1, {}},
        {"empty name", {{"go", "", Pos}}, "", "", -1, {}},
        {"null name", {{"go", "", Pos}}, nullptr, "", -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CMD_EndPrepare();
        g_calls.clear();
        for (const Record& r : c.records) CMD_createCommand(11100, r.name, r.alias, r.handler);
        EXPECT_EQ(CMD_Run(c.name, c.args), c.result);
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST_F(CommandListTest, RunByIDReadsTheTextWithinThePack)
{
    CKVCommandHelp* help = CMD_createCommand(11091, "help", "?", Help);
    KV_SetCommandHelp(help);
    CMD_createCommand(11044, "attribute", "attr", Pos);
    const std::string long600(600, 'L');
    struct Case
    {
        const char* what;
        DWORD id;
        kvtest::Bytes pack;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"text", 11044, kvtest::Bytes().u16(14).u16(11044).u16(0).u16(0).u16(0).str("abc").u8(0), {"pos:abc"}},
        {"stops at the length word", 11044, kvtest::Bytes().u16(13).fill(0, 8).str("abcXYZ"), {"pos:abc"}},
        {"at most 488 bytes",
         11044,
         kvtest::Bytes().u16(600).fill(0, 8).str(long600),
         {"pos:" + std::string(478, 'L')}},
        {"length below the header", 11044, kvtest::Bytes().u16(5).fill(0, 8).str("abc").u8(0), {"pos:"}},
        {"help argument", 11044, kvtest::Bytes().u16(12).fill(0, 8).str("/?"), {"help:11044"}},
        {"help argument, unlisted", 11045, kvtest::Bytes().u16(12).fill(0, 8).str("/?"), {}},
        {"unlisted", 11045, kvtest::Bytes().u16(13).fill(0, 8).str("abc"), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        g_calls.clear();
        EXPECT_EQ(CMD_Run(c.id, static_cast<const void*>(c.pack.data())), 1);
        EXPECT_EQ(g_calls, c.calls);
    }
    EXPECT_EQ(CMD_Run(11044, static_cast<const void*>(nullptr)), -1);

    // Without a help record a help argument runs nothing.
    KV_SetCommandHelp(nullptr);
    g_calls.clear();
    const kvtest::Bytes pack = kvtest::Bytes().u16(15).fill(0, 8).str("/help");
    EXPECT_EQ(CMD_Run(11044, static_cast<const void*>(pack.data())), 1);
    EXPECT_TRUE(g_calls.empty());
}

// The current player while a GM handler runs.
CKVPlayer* g_pSeenPlayer = nullptr;
int Kill(const char* args)
{
    g_calls.push_back(std::string("kill:") + args);
    g_pSeenPlayer = ThisPlayer();
    return 1;
}

TEST_F(CommandListTest, ExplainRunsTheGMCommandOfTheWordAsTheCRIDsPlayer)
{
    CMD_Prepare();
    CKVObjList list(64);
    CKVPlayer player;
    gpKVObjList = &list;
    list.Add(&player, -1);
    // The table's "kill" stands aside for the recording one while the test runs.
    ASSERT_EQ(g_GMCmdList.getCmdRight(11081), 9);
    g_GMCmdList.modifyFunctionEntry(11081, 9, Kill);

    const std::string longRest(2000, 'r');
    const std::string longWord(70, 'k');
    struct Case
    {
        std::string line;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"kill  abc def", {"kill:abc def"}},
        {"KILL x", {"kill:x"}},
        {"kill", {"kill:"}},
        {"kill " + longRest, {"kill:" + std::string(1023, 'r')}},
        {longWord + " x", {}},
        {"look x", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        g_calls.clear();
        g_pSeenPlayer = nullptr;
        EXPECT_EQ(KV_Explain(player.ID(), c.line.c_str(), 0, 0), 0);
        EXPECT_EQ(g_calls, c.calls) << c.line.substr(0, 20);
        if (!c.calls.empty())
        {
            EXPECT_EQ(g_pSeenPlayer, &player);
        }
    }
    EXPECT_EQ(ThisPlayer(), nullptr);
    EXPECT_EQ(KV_ExplainEx(player.ID(), "kill x", 0, 0), 0);
    EXPECT_TRUE(g_calls.empty());

    g_GMCmdList.modifyFunctionEntry(11081, 9, do_kill);
    gpKVObjList = nullptr;
}
}  // namespace
