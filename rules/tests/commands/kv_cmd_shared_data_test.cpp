// GM commands on shared data: faction requests, NPC price coefficients, ranking missions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "gm_cmd_world.h"
#include "recording_db.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/BackgroundThread.h"
#include "testing/bytes.h"
#include "win32/sync.h"

namespace
{
using kvtest::Bytes;
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

// 20 UTF-16 units: the text, cut to 19, and zeros.
std::vector<uint8_t> SharedName(const std::u16string& text)
{
    Bytes b;
    for (size_t i = 0; i < 20; ++i) b.u16(i < text.size() && i < 19 ? text[i] : 0);
    return b.vec();
}

Bytes& operator<<(Bytes& b, const std::vector<uint8_t>& raw)
{
    return b.raw(raw.data(), raw.size());
}

std::vector<uint8_t> SharedWordBytes(const std::vector<int>& words)
{
    std::vector<uint8_t> out(words.size() * 4);
    if (!words.empty()) std::memcpy(out.data(), words.data(), out.size());
    return out;
}

const char* const kSharedTables[CSortMissionDBMng::TABLE_COUNT] = {
    "t_week",     "t_last_week",        "t_global",  "t_prize", "t_stamp",
    "t_activity", "t_competition",      "t_counter", "t_rand",  "t_cfg",
    "t_special",  "t_competition_week", "t_honor"};

class SharedDataTestDB : public CSortMissionDBMng
{
public:
    explicit SharedDataTestDB(CVirtualDB* driver) : CSortMissionDBMng(driver, CDataBaseContainer::OWNS_DRIVER, 0)
    {
        SetTableNames("db", kSharedTables);
    }
};

const void* SharedSignalRun(const void* data)
{
    SetEvent(const_cast<void*>(data));
    return nullptr;
}

class KVCmdSharedDataTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdSharedDataTest()
    {
        for (float& f : gFormulaParaSet.m_fNationPricePara) f = 1.0f;
        gFormulaParaSet.IsOpenConsumeAdd = 1;
    }
    ~KVCmdSharedDataTest() override
    {
        if (m_db)
        {
            Drain();
            g_DataBaseBackgroundThread.Stop(0, 0);
            CKVOperatorMng::m_pKVOperatorMng->m_pSortMissionDBMng = nullptr;
        }
    }

    // The ranking-mission database manager over a recording driver, its commands run by a
    // task worker.
    void StartDatabase()
    {
        ASSERT_NE(CKVOperatorMng::m_pKVOperatorMng, nullptr);
        m_journal.preparedAnswer = 0;  // no rows
        m_tasks = std::make_unique<CServerAsyncTaskManager>();
        ASSERT_EQ(m_tasks->Build(0, 0), S_OK);
        g_DataBaseBackgroundThread.Start(true, 0);
        m_db = std::make_unique<SharedDataTestDB>(new kvtest::RecordingDB(m_journal));
        CKVOperatorMng::m_pKVOperatorMng->m_pSortMissionDBMng = m_db.get();
    }
    // Runs everything queued so far, then the finish steps.
    void Drain()
    {
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_EQ(m_tasks->PushTask(SSrvAsyncTask{1, &SharedSignalRun, done, nullptr}, 1), S_OK);
        EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
        CloseHandle(done);
        m_tasks->LogicFrame();
    }
    // The ranking inserts that reached the driver since the last call, with their name.
    std::vector<std::string> Inserts()
    {
        std::vector<std::string> out;
        const auto prepared = m_journal.Prepared();
        for (size_t i = m_nSeen; i < prepared.size(); ++i)
            if (prepared[i].statement.rfind("INSERT INTO t_week ", 0) == 0)
            {
                std::string name;
                if (!prepared[i].values.empty()) name = prepared[i].values[0];
                out.push_back(prepared[i].statement + "|" + kvtest::Hex(name.data(), name.size()));
            }
        m_nSeen = prepared.size();
        return out;
    }
    std::vector<std::vector<uint8_t>> Requests()
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& m : m_host.Sent(1051))
        {
            EXPECT_EQ(m.scope, 4);
            EXPECT_EQ(m.target, -1);
            EXPECT_EQ(m.text, "");
            out.push_back(SharedWordBytes(m.words));
        }
        m_host.messages.clear();
        return out;
    }

    kvtest::DBJournal m_journal;
    size_t m_nSeen = 0;
    std::unique_ptr<CServerAsyncTaskManager> m_tasks;
    std::unique_ptr<SharedDataTestDB> m_db;
};

TEST_F(KVCmdSharedDataTest, FactionSendsTheRequestLayoutsAndLogs)
{
    const int32_t gmID = m_gm->ID();
    const std::vector<uint8_t> gmName = SharedName(u"巫师甲");
    struct Case
    {
        const char* args;
        std::vector<uint8_t> request;  // empty: none sent
        LogLines logs;
    };
    const Case cases[] = {
        {"add Ravens",
         ((Bytes().i32(0).i32(gmID).i32(-1).i32(70) << SharedName(u"Ravens")).i32(70).u16(0).fill(0, 4) << gmName)
             .fill(0, 10)
             .vec(),
         {{50, Prefix() + "使用\"faction\"指令,create new faction: Ravens ]"}}},
        {"add 一二三四五六七八九十一二三四五六七八九十",
         ((Bytes().i32(0).i32(gmID).i32(-1).i32(70) << SharedName(u"一二三四五六七八九十一二三四五六七八九"))
              .i32(70)
              .u16(0)
              .fill(0, 4)
          << gmName)
             .fill(0, 10)
             .vec(),
         {{50, Prefix() + "使用\"faction\"指令,create new faction: 一二三四五六七八九十一二三四五六七八九十 ]"}}},
        {"addmember 12 -1 Bob",
         (Bytes().i32(1000).i32(gmID).i32(-1).i32(70).i32(12).i32(70) << SharedName(u"Bob")).fill(0, 4).vec(),
         {{50, Prefix() + "使用\"faction\"指令, ]"}}},
        {"addmember 12 300 张三",
         (Bytes().i32(1000).i32(gmID).i32(-1).i32(70).i32(12).i32(300) << SharedName(u"张三")).fill(0, 4).vec(),
         {{50, Prefix() + "使用\"faction\"指令, ]"}}},
        {"listmember 12",
         Bytes().i32(1002).i32(gmID).i32(-1).fill(0, 44).i32(12).fill(0, 42).u16(0xFFFF).fill(0, 12).vec(),
         {{50, Prefix() + "使用\"faction\"指令, ]"}}},
        {"listmember",
         Bytes().i32(1002).i32(gmID).i32(-1).fill(0, 90).u16(0xFFFF).fill(0, 12).vec(),
         {{50, Prefix() + "使用\"faction\"指令, ]"}}},
        {"delmember 12", {}, {{50, Prefix() + "使用\"faction\"指令, ]"}}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.args);
            Run(way, 11064, "faction", c.args);
            const auto requests = Requests();
            if (c.request.empty())
                EXPECT_THAT(requests, IsEmpty());
            else
                EXPECT_THAT(requests, ElementsAre(c.request))
                    << kvtest::Hex(requests.empty() ? std::vector<uint8_t>() : requests[0]);
            EXPECT_EQ(Logs(), c.logs);
            EXPECT_THAT(Replies(), IsEmpty());
        }
    // The sizes: 29, 17 and 29 words.
    EXPECT_EQ(cases[0].request.size(), 116u);
    EXPECT_EQ(cases[2].request.size(), 68u);
    EXPECT_EQ(cases[4].request.size(), 116u);
}

TEST_F(KVCmdSharedDataTest, FactionHelpUnknownWordsAndRights)
{
    Run(GMWay::Typed, 11064, "faction", "");
    EXPECT_THAT(Replies(), ElementsAre("faction add <faction id>", "faction del <ID>", "faction list",
                                       "faction addmember <ID> <GlobleID(-1 = self)> <name>", "faction delmember <ID>",
                                       "faction listmember <ID>"));
    for (const char* args : {"list", "del 3", "ADD x"})
    {
        Run(GMWay::Typed, 11064, "faction", args);
        EXPECT_THAT(Replies(), ElementsAre("invalid para")) << args;
    }
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
    m_gm->SetRights(5, 0);
    Run(GMWay::Typed, 11064, "faction", "add Ravens");
    Run(GMWay::Client, 11064, "faction", "add Ravens");
    EXPECT_THAT(Requests(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdSharedDataTest, FactionMemberOfAGMWithoutGlobalIDTakesTheGMName)
{
    m_gm->SetIDGlobal(-1);
    Run(GMWay::Typed, 11064, "faction", "addmember 12 -1 Bob");
    const std::vector<uint8_t> expected =
        (Bytes().i32(1000).i32(m_gm->ID()).i32(-1).i32(-1).i32(12).i32(-1) << SharedName(u"巫师甲")).fill(0, 4).vec();
    EXPECT_THAT(Requests(), ElementsAre(expected));
}

TEST_F(KVCmdSharedDataTest, TradeShowsAndSetsThePriceCoefficients)
{
    struct Case
    {
        const char* args;
        Lines replies;
        float wei, shu, wu;
        int open;
        size_t sent;  // changes sent to the other servers
    };
    const Case cases[] = {
        {"",
         {"list: show info", "na <country> <value> change price coefficient:0魏 1蜀 2吴 ",
          "sw <value> open price coefficient:1/0 Y/N"},
         1.0f,
         1.0f,
         1.0f,
         1,
         0},
        {"list", {"price coefficient：魏<1.000000>蜀<1.000000>吴<1.000000>"}, 1.0f, 1.0f, 1.0f, 1, 0},
        {"na 1 0.05", {"invalide para"}, 1.0f, 1.0f, 1.0f, 1, 0},
        {"na 1 0.1", {"price coefficient：魏<1.000000>蜀<0.100000>吴<1.000000>"}, 1.0f, 0.1f, 1.0f, 1, 1},
        {"na 2 100", {"price coefficient：魏<1.000000>蜀<0.100000>吴<100.000000>"}, 1.0f, 0.1f, 100.0f, 1, 1},
        {"na 2 100.5", {"invalide para"}, 1.0f, 0.1f, 100.0f, 1, 0},
        {"na 3 2", {"invalide para"}, 1.0f, 0.1f, 100.0f, 1, 0},
        {"na -1 2", {"invalide para"}, 1.0f, 0.1f, 100.0f, 1, 0},
        {"na 0 nan", {"invalide para"}, 1.0f, 0.1f, 100.0f, 1, 0},
        {"na 0", {"invalide para"}, 1.0f, 0.1f, 100.0f, 1, 0},
        {"na 0 2.5", {"price coefficient：魏<2.500000>蜀<0.100000>吴<100.000000>"}, 2.5f, 0.1f, 100.0f, 1, 1},
        {"sw 0", {"close price coefficient sys."}, 2.5f, 0.1f, 100.0f, 0, 0},
        {"sw 7", {"open price coefficient sys."}, 2.5f, 0.1f, 100.0f, 1, 0},
        {"sw", {"close price coefficient sys."}, 2.5f, 0.1f, 100.0f, 0, 0},
        {"LIST", {"invalid para"}, 2.5f, 0.1f, 100.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        m_host.messages.clear();
        Run(GMWay::Typed, 11182, "trade", c.args);
        EXPECT_EQ(Replies(), c.replies);
        EXPECT_FLOAT_EQ(GetNationPricePara(0), c.wei);
        EXPECT_FLOAT_EQ(GetNationPricePara(1), c.shu);
        EXPECT_FLOAT_EQ(GetNationPricePara(2), c.wu);
        EXPECT_EQ(gFormulaParaSet.IsOpenConsumeAdd, c.open);
        EXPECT_EQ(m_host.Sent(1031).size(), c.sent);
    }
    EXPECT_THAT(Logs(), IsEmpty());
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11182, "trade", "sw 1");
    Run(GMWay::Client, 11182, "trade", "na 0 3");
    EXPECT_EQ(gFormulaParaSet.IsOpenConsumeAdd, 0);
    EXPECT_FLOAT_EQ(GetNationPricePara(0), 2.5f);
}

TEST_F(KVCmdSharedDataTest, OptSortMissionIsSilentWithoutItsDatabase)
{
    for (const char* args : {"", "!", "+ 5 40", "x"}) Run(GMWay::Typed, 11172, "optsortmission", args);
    EXPECT_THAT(Replies(), IsEmpty());
}

TEST_F(KVCmdSharedDataTest, OptSortMissionForcesTheChangeoverAndRepliesByFirstCharacter)
{
    StartDatabase();
    struct Case
    {
        const char* args;
        Lines replies;
    };
    const Case cases[] = {
        {"",
         {"optsortmission + mission_id kill_counter [GID UID PlayerLevel CountryID JobID PlayerName]  : Add a New "
          "Finished Mission",
          "optsortmission * : list praise", "optsortmission ! : Database forcibly weekly transformation",
          "optsortmission ^ Task ID : If order by DESC(1:Yes,0: No)",
          "[Nationality ID: no parameter input means all IDs will be shown,",
          "and if a parameter input means the country corresponding to this ID will be shown, all the quest awards in "
          "this country will be listed.]"}},
        {"!now", {"Database weekly transformation: Success"}},
        {"+ 5", {"invalide parameter, please check manual"}},
        {"+ 5 40 1 2", {"invalide parameter, please check manual"}},
        {"*", {"unsupport cmd"}},
        {"^ 1", {"unsupport cmd now"}},
        {"x", {"Unknow command..."}},
        {"?!", {"Unknow command..."}},
    };
    for (const Case& c : cases)
    {
        Run(GMWay::Typed, 11172, "optsortmission", c.args);
        EXPECT_EQ(Replies(), c.replies) << c.args;
    }
    Drain();
    // The forced changeover moved the last week's stamp back, once.
    int forced = 0;
    for (const auto& bound : m_journal.Prepared())
        if (bound.statement == "UPDATE t_stamp SET tTimeStamp = ? WHERE strDBName = ? ;" && bound.values.size() == 2 &&
            bound.values[1] == "t_last_week")
            ++forced;
    EXPECT_EQ(forced, 1);
    EXPECT_THAT(Inserts(), IsEmpty());
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11172, "optsortmission", "x");
    EXPECT_THAT(Replies(), IsEmpty());
}

TEST_F(KVCmdSharedDataTest, OptSortMissionRecordsTheGMsOrTheTypedMission)
{
    StartDatabase();
    m_gm->SetInt(3, 30);
    m_gm->SetInt(135, 1);
    m_gm->SetInt(137, 2);
    Run(GMWay::Typed, 11172, "optsortmission", "+ 5 40");
    Drain();
    const std::string gmName = kvtest::Hex(SharedName(u"巫师甲"));
    EXPECT_THAT(
        Inserts(),
        ElementsAre("INSERT INTO t_week values (5,\t40,\t\t70,\t\t\t700,\t\t30,\t\t\t1,\t\t\t2,\t\t?,\t\t\tNOW() );|" +
                    gmName));
    Run(GMWay::Typed, 11172, "optsortmission", "+ 6 50 300 400 60 2 3 张三");
    Drain();
    EXPECT_THAT(
        Inserts(),
        ElementsAre("INSERT INTO t_week values (6,\t50,\t\t300,\t\t\t400,\t\t60,\t\t\t2,\t\t\t3,\t\t?,\t\t\tNOW() );|" +
                    kvtest::Hex(SharedName(u"张三"))));
    EXPECT_THAT(Replies(), IsEmpty());
}
}  // namespace
