#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVObjList.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/AutoKillLogic.h"
#include "testing/temp_dir.h"

namespace
{
// The texts the host sent to clients, in order.
std::vector<std::string> Texts(const kvtest::RecordingHost& host)
{
    std::vector<std::string> texts;
    for (const auto& text : host.texts) texts.push_back(text.text);
    return texts;
}

// Bodies of the 13887 packs, in order.
std::vector<std::string> ReportChunks(const kvtest::RecordingHost& host)
{
    std::vector<std::string> chunks;
    for (const auto& pack : host.clientPacks)
    {
        if (pack.bytes.size() < 10 || (pack.bytes[2] | pack.bytes[3] << 8) != 13887) continue;
        chunks.emplace_back(pack.bytes.begin() + 10, pack.bytes.end());
    }
    return chunks;
}

// The world behind the hooks.
struct World
{
    CKVPlayer* gm = nullptr;
    bool gmOnline = true;
    DWORD roomScene = 1001;
    CKVRoom* room = nullptr;
    std::vector<std::unique_ptr<CKVObject>> made;
    int kills = 0;
    int countingDuringKills = 0;
    // Kills whose victim already carried the GM's hit of its whole HP.
    int killsAfterTheGMsHit = 0;
    // Drops each kill reports: item ID, star level, count.
    std::vector<std::tuple<DWORD, int, int>> drops;
    std::vector<std::string> created;
};
World* g_world = nullptr;

constexpr int kGM = 500;

CKVObject* AutoKillLogicCreateNothing()
{
    return nullptr;
}
void AutoKillLogicReleaseObject(CKVObject*& object)
{
    object = nullptr;
}

class AutoKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_world = &m_world;
        gpKVObjList = &m_list;
        m_list.Add(&m_room, -1);
        m_gm.SetIDNet(7);
        m_gm.SetIDGlobal(kGM);
        m_gm.SetInt(1, 1001);
        m_list.Add(&m_gm, -1);
        m_list.AddAsChild(&m_room, &m_gm);
        m_world.gm = &m_gm;
        m_world.room = &m_room;
        PT_Begin();
        for (const char* path : {"monster/wolf", "monster/chest", "monster/ghost"})
            KV_createPrepareObject(AutoKillLogicCreateNothing, AutoKillLogicReleaseObject, path, 0, 0);

        SAutoKillHooks hooks;
        hooks.pfnGetPlayerByGlobalID = [](int id) { return id == kGM && g_world->gmOnline ? g_world->gm : nullptr; };
        hooks.pfnGetPersonPos = [](CKVPerson*, float& x, float& z)
        {
            x = 10.5f;
            z = 20.25f;
            return 1;
        };
        hooks.pfnFindRoomBySceneID = [](DWORD scene) { return scene == g_world->roomScene ? g_world->room : nullptr; };
        hooks.pfnSetObjectInRoomEx = [](CKVRoom*, const char* name, float, float, float, float) -> CKVObject*
        {
            g_world->created.push_back(name);
            const std::string path = name;
            if (path == "monster/ghost") return nullptr;
            if (path == "monster/chest")
                g_world->made.push_back(std::make_unique<CKVItem>());
            else
            {
                auto monster = std::make_unique<CKVPerson>();
                monster->SetFloat(4, 75.0f);
                g_world->made.push_back(std::move(monster));
            }
            return g_world->made.back().get();
        };
        hooks.pfnPersonKill = [](CKVPerson* victim, int kind, CKVPerson* killer)
        {
            g_world->killsAfterTheGMsHit += victim->GetHitPersonHPData(killer) == 75.0f ? 1 : 0;
            EXPECT_EQ(kind, 1);
            EXPECT_EQ(killer, g_world->gm);
            ++g_world->kills;
            g_world->countingDuringKills += g_pAutoKillLogicMng->IsCounting();
            for (const auto& [id, star, count] : g_world->drops) AutoKill_TallyDrop(id, star, count);
            return 1;
        };
        hooks.pfnIsMoney = [](DWORD id) { return id == 100 ? 1 : 0; };
        CAutoKillLogicMng::SetHooks(hooks);
        ASSERT_NE(g_pAutoKillLogicMng, nullptr);
        m_mng = g_pAutoKillLogicMng;
        m_mng->ClearTests();
    }
    void TearDown() override
    {
        m_mng->ClearTests();
        CAutoKillLogicMng::SetHooks(SAutoKillHooks{});
        PT_End();
        gpKVObjList = nullptr;
        g_world = nullptr;
    }

    World m_world;
    CKVObjList m_list{64};
    CKVRoom m_room;
    CKVPlayer m_gm;
    kvtest::RecordingHost m_central;
    CAutoKillLogicMng* m_mng = nullptr;
};

TEST_F(AutoKillTest, AddTestRefusesBadArgumentsAndTakesTheGMsPlace)
{
    const struct
    {
        int player;
        const char* name;
        int total;
        int rate;
        float range;
        bool accepted;
    } cases[] = {
        {kGM, "monster/wolf", 5, 2, 0.0f, true},      {kGM, "monster/wolf", 5, 2, -1.0f, false},
        {-1, "monster/wolf", 5, 2, 1.0f, false},      {kGM, nullptr, 5, 2, 1.0f, false},
        {kGM, "monster/wolf", 0, 2, 1.0f, false},     {kGM, "monster/wolf", 5, 0, 1.0f, false},
        {kGM + 1, "monster/wolf", 5, 2, 1.0f, false}, {kGM, "monster/none", 5, 2, 1.0f, false},
    };
    int nextID = m_mng->GetNextID();
    for (const auto& c : cases)
    {
        const int id = m_mng->AutoKill_AddTest(c.player, c.name, c.total, c.rate, 1, c.range, 1);
        EXPECT_EQ(id, c.accepted ? nextID : -1) << (c.name ? c.name : "null") << " " << c.player;
        if (c.accepted) ++nextID;
    }
    ASSERT_EQ(m_mng->GetTests().size(), 1u);
    const SAutoKillLogic& test = m_mng->GetTests()[0];
    EXPECT_EQ(test.nLeft, 5);
    EXPECT_EQ(test.dwSceneID, 1001u);
    EXPECT_FLOAT_EQ(test.fX, 10.5f);
    EXPECT_FLOAT_EQ(test.fZ, 20.25f);
    EXPECT_EQ(test.nPlayerGlobalID, kGM);
    EXPECT_NE(test.tStartTime, 0);
}

TEST_F(AutoKillTest, KillsRatePerStepTalliesDropsAndReportsAtTheEnd)
{
    kvtest::TempDir dir;
    m_world.drops = {{440001, 2, 1}, {100, 0, 50}, {440001, 2, 1}, {440099, 3, 1}, {0xFFFFFFFFu, 1, 1}};
    const int id = m_mng->AutoKill_AddTest(kGM, "monster/wolf", 5, 2, 1, 1.0f, 1);
    ASSERT_GE(id, 0);

    for (int step = 1; step <= 2; ++step)
    {
        m_mng->AutoKill_Logic();
        EXPECT_EQ(m_world.kills, 2 * step);
        ASSERT_EQ(m_mng->GetTests().size(), 1u);
        EXPECT_EQ(m_mng->GetTests()[0].nLeft, 5 - 2 * step);
        EXPECT_EQ(m_mng->GetCurrentPos(), -1);
    }
    EXPECT_TRUE(m_central.texts.empty());
    // Outside a kill nothing is tallied.
    EXPECT_EQ(AutoKill_TallyDrop(440001, 2, 1), 0);

    m_mng->AutoKill_Logic();
    EXPECT_EQ(m_world.kills, 5);
    EXPECT_EQ(m_world.countingDuringKills, 5);
    EXPECT_EQ(m_world.killsAfterTheGMsHit, 5);
    EXPECT_EQ(m_mng->IsCounting(), 0);
    EXPECT_TRUE(m_mng->GetTests().empty());  // finished with auto clear: reported and removed

    const std::vector<std::string> lines = Texts(m_central);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "----------------------------Auto Kill Logic Info-----------------------------");
    EXPECT_EQ(lines[1], "monster/wolf");
    EXPECT_EQ(lines[2], "Index: " + std::to_string(id));
    EXPECT_EQ(lines[3], "Total: 5 Left: 0 Rate: 2");
    EXPECT_EQ(lines[4], "Room:<SceneID = 1001> Pos<x = 10.50, z = 20.25>");
    EXPECT_EQ(lines[5], "PlayerID: 500");
    EXPECT_EQ(lines[6], "Enable: false AutoClear: true");
    EXPECT_EQ(lines[7].rfind("Start time: ", 0), 0u);
    EXPECT_EQ(lines[8].rfind("Finish time: ", 0), 0u);
    EXPECT_EQ(lines.back(), std::string(77, '-'));
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // No item table is loaded: the error lines, and nothing counted.
    EXPECT_TRUE(has("Error: Item(Excel ID:440001 Num:10) table do not find!") ||
                has("Error: Item(Excel ID:440001 Num:10) do not find!"));
    EXPECT_TRUE(has("Star Level2 Total Number: 0"));
    EXPECT_TRUE(has("Total Drop Number: 0"));
    for (const auto& text : m_central.texts) EXPECT_EQ(text.netID, 7);

    // The chunks carry the same lines, each ending in CR LF, cut only between lines.
    std::string joined;
    for (const std::string& line : lines) joined += line + "\r\n";
    const std::vector<std::string> chunks = ReportChunks(m_central);
    ASSERT_GT(chunks.size(), 1u);
    std::string rebuilt;
    for (const std::string& chunk : chunks)
    {
        EXPECT_LE(chunk.size(), 255u);
        ASSERT_GE(chunk.size(), 2u);
        EXPECT_EQ(chunk.substr(chunk.size() - 2), "\r\n");
        rebuilt += chunk;
    }
    EXPECT_EQ(rebuilt, joined);
}

TEST_F(AutoKillTest, ReportNamesTableItemsAndMoney)
{
    kvtest::TempDir dir;
    // A tiny item table: ID 440001 with level 3 in column 5.
    std::string row(93, '\t');
    {
        std::string line;
        for (int c = 0; c < 93; ++c)
        {
            if (c) line += '\t';
            if (c == 1) line += "440001";
            if (c == 5) line += "3";
        }
        row = line + "\n";
    }
    std::string bin = dir.File("item.bin");
    {
        CExcelTableMng::EnableReadBinFile(0);
        CItemAttribTable text;
        ASSERT_EQ(text.ReadFromExcelTextFile(dir.WriteFile("item.txt", "h\n" + row).c_str(), 1, 1, -1), S_OK);
        ASSERT_EQ(text.Save(bin.c_str()), S_OK);
        CExcelTableMng::EnableReadBinFile(1);
    }
    ASSERT_EQ(g_ItemTable.Read(bin.c_str()), S_OK);

    const int id = m_mng->AutoKill_AddTest(kGM, "monster/wolf", 1, 1, 0, 1.0f, 1);
    m_world.drops = {{440001, 4, 2}, {440002, 4, 1}, {100, 4, 5}, {9000000, 4, 1}};
    m_mng->AutoKill_Logic();
    ASSERT_EQ(m_mng->GetTests().size(), 1u);  // no auto clear: kept, disabled
    EXPECT_EQ(m_mng->GetTests()[0].bEnable, 0);
    EXPECT_TRUE(m_central.texts.empty());

    EXPECT_EQ(m_mng->AutoKill_WriteDropReport(id, &m_gm), 1);
    g_ItemTable.Reset();
    const std::vector<std::string> lines = Texts(m_central);
    auto at = std::find(lines.begin(), lines.end(), "Star Level: 4");
    ASSERT_NE(at, lines.end());
    const std::vector<std::string> level4(at + 1, at + 6);
    EXPECT_EQ(level4, (std::vector<std::string>{
                          "ExcelID: 440001 Level: 3 Name:  Num: 2",
                          "Error: Item(Excel ID:440002 Num:1) do not find!",
                          "Error: Item(Excel ID:100 Num:5) do not find!",
                          "Error: Item(Excel ID:9000000 Num:1) table do not find!",
                          "Star Level4 Total Number: 2",
                      }));

    m_central.texts.clear();
    EXPECT_EQ(m_mng->AutoKill_WriteDropReport(id + 100, &m_gm), 0);
    EXPECT_EQ(Texts(m_central), std::vector<std::string>{"Error: Index do not exist!"});
    EXPECT_EQ(m_mng->AutoKill_WriteDropReport(id, nullptr), 0);

    m_central.texts.clear();
    EXPECT_EQ(m_mng->AutoKill_WriteTotals(&m_gm), 1);
    EXPECT_EQ(Texts(m_central),
              (std::vector<std::string>{"----------------------Auto Kill Logic Total Number = 1----------------------",
                                        "monster/wolf " + std::to_string(id), std::string(77, '-')}));
    EXPECT_EQ(m_mng->AutoKill_WriteTotals(nullptr), 0);
}

TEST_F(AutoKillTest, FailuresReportRemoveAndLetTheNextTestRun)
{
    // Offline GM: removed without a report.
    m_mng->AutoKill_AddTest(kGM, "monster/wolf", 3, 1, 1, 1.0f, 1);
    m_world.gmOnline = false;
    m_mng->AutoKill_Logic();
    EXPECT_TRUE(m_mng->GetTests().empty());
    EXPECT_TRUE(m_central.texts.empty());
    EXPECT_TRUE(m_central.clientPacks.empty());
    m_world.gmOnline = true;

    // A chest (no person), a ghost (nothing created), a scene without room, then a wolf.
    m_mng->AutoKill_AddTest(kGM, "monster/chest", 3, 1, 1, 1.0f, 1);
    m_mng->AutoKill_AddTest(kGM, "monster/ghost", 3, 1, 1, 1.0f, 1);
    const int lost = m_mng->AutoKill_AddTest(kGM, "monster/wolf", 3, 1, 1, 1.0f, 1);
    const int wolf = m_mng->AutoKill_AddTest(kGM, "monster/wolf", 3, 1, 1, 1.0f, 1);
    m_mng->GetTests()[2].dwSceneID = 2002;
    m_mng->AutoKill_Logic();
    ASSERT_EQ(m_mng->GetTests().size(), 1u);
    EXPECT_EQ(m_mng->GetTests()[0].nID, wolf);
    EXPECT_EQ(m_mng->GetTests()[0].nLeft, 2);
    EXPECT_EQ(m_world.kills, 1);
    EXPECT_EQ(m_world.created, (std::vector<std::string>{"monster/chest", "monster/ghost", "monster/wolf"}));
    const std::vector<std::string> texts = Texts(m_central);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(77, '-')), 3);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Index: " + std::to_string(lost)), texts.end());

    // A disabled test is passed over.
    m_mng->GetTests()[0].bEnable = 0;
    m_mng->AutoKill_Logic();
    EXPECT_EQ(m_world.kills, 1);
    EXPECT_EQ(m_mng->AutoKill_AddDrop(1, 0, 1), 0);  // outside a step
}

TEST_F(AutoKillTest, AppendTextSendsFullBuffersAndCutsOverlongTexts)
{
    char buffer[CAutoKillLogicMng::REPORT_BUFFER_SIZE] = "";
    int length = 0;
    const std::string line100(100, 'a');
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, line100.c_str(), &m_gm, 1, 0);
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, line100.c_str(), &m_gm, 1, 0);
    EXPECT_EQ(length, 204);
    EXPECT_TRUE(ReportChunks(m_central).empty());
    // 204 + 52 + 1 > 256: the buffer goes first.
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, std::string(50, 'b').c_str(), &m_gm, 1, 0);
    ASSERT_EQ(ReportChunks(m_central).size(), 1u);
    EXPECT_EQ(ReportChunks(m_central)[0], line100 + "\r\n" + line100 + "\r\n");
    EXPECT_EQ(length, 52);

    // Nothing for a null buffer, player or empty text.
    CAutoKillLogicMng::AutoKill_AppendText(nullptr, length, "x", &m_gm, 1, 1);
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, "x", nullptr, 1, 1);
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, "", &m_gm, 1, 1);
    EXPECT_EQ(ReportChunks(m_central).size(), 1u);

    // An overlong text is cut at a whole character and keeps its line end.
    std::string longText = std::string(252, 'c') + "\xD6\xD0" + std::string(10, 'd');
    CAutoKillLogicMng::AutoKill_AppendText(buffer, length, longText.c_str(), &m_gm, 1, 1);
    const std::vector<std::string> chunks = ReportChunks(m_central);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[1], std::string(50, 'b') + "\r\n");
    EXPECT_EQ(chunks[2], std::string(252, 'c') + "\r\n");
    EXPECT_EQ(length, 0);
}

TEST_F(AutoKillTest, CheckPlayerCreatesInTheCurrentRoom)
{
    EXPECT_EQ(m_mng->AutoKill_CheckPlayer(nullptr, &m_gm), 0);
    EXPECT_EQ(m_mng->AutoKill_CheckPlayer("monster/wolf", nullptr), 0);
    EXPECT_EQ(m_mng->AutoKill_CheckPlayer("monster/wolf", &m_gm), 0);  // no current player
    CPersonStack guard(&m_gm);
    EXPECT_EQ(m_mng->AutoKill_CheckPlayer("monster/wolf", &m_gm), 1);
    EXPECT_EQ(m_mng->AutoKill_CheckPlayer("monster/ghost", &m_gm), 0);
}
}  // namespace
