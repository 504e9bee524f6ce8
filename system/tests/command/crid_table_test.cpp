#include "system/command/CRIDTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../core/allocation_counter.h"
#include "system/command/CommandReceiver.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"

namespace
{
class TypedReceiver : public CCommandReceiver
{
public:
    explicit TypedReceiver(int16_t type) { m_nObjType = type; }
};

constexpr int16_t kClientType = 2000;
constexpr int16_t kServerType = 0;
constexpr int16_t kKvType = 1400;

std::string TableError(const char* text)
{
    return std::string("Error： ") + text + "\n";
}

class CRIDTableTest : public testing::Test
{
protected:
    void TearDown() override
    {
        receivers.clear();
        g_CRTable.Release();
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    }
    TypedReceiver* Make(int16_t type)
    {
        receivers.push_back(std::make_unique<TypedReceiver>(type));
        return receivers.back().get();
    }
    std::vector<std::unique_ptr<TypedReceiver>> receivers;
};

TEST(CRIDTypes, ObjectTypesMapToReceiverTypes)
{
    struct Case
    {
        int type;
        ENUM_CMDRECEIVER_TYPE cr;
    };
    for (const Case& c : {Case{1100, CRUNIT_TYPE_KV}, Case{1158, CRUNIT_TYPE_KV}, Case{1400, CRUNIT_TYPE_KV},
                          Case{2012, CRUNIT_TYPE_KV}, Case{2102, CRUNIT_TYPE_GS}, Case{1153, CRUNIT_TYPE_CLIENT},
                          Case{2000, CRUNIT_TYPE_CLIENT}, Case{3999, CRUNIT_TYPE_CLIENT}, Case{4000, CRUNIT_TYPE_GS},
                          Case{0, CRUNIT_TYPE_GS}, Case{1999, CRUNIT_TYPE_GS}, Case{-1, CRUNIT_TYPE_GS}})
        EXPECT_EQ(GetCRTypeByObjType(c.type), c.cr) << c.type;
}

TEST_F(CRIDTableTest, GeneratesAndCalculatesIds)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeClient_GenID(Make(kClientType)), 0x1040000u);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeClient_GenID(Make(kClientType)), 0x1040001u);
    TypedReceiver* gs = Make(kServerType);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeGS_GenID(gs, 3), 0x200E000u);
    ASSERT_NE(g_CRTable.GetSceneArea(3), nullptr);
    EXPECT_EQ(g_CRTable.GetSceneArea(3)->GetBaseID(), 0x200C000u);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x200E000u), gs);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeKv_GenID(Make(kKvType), 77), 77u);
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 4u);

    EXPECT_EQ(CRTable_CalcRunTimeCRID(1, 0x2000010u, 3), 0x200C010u);
    EXPECT_EQ(CRTable_CalcRunTimeCRID(2, 0x2000010u, 3), 0x2000010u);
    EXPECT_EQ(CRTable_CalcRunTimeCRID(1, 0xFFFFFFFFu, 3), 0xFFFFFFFFu);

    // Scene 1, slot 5 in the client work mode.
    TypedReceiver* s1 = Make(kServerType);
    ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(s1, 0x2000000u + 16384 + 5), S_OK);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x2000000u + 16384 + 5), s1);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x1FFFFFFu), nullptr);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0xFFFFFFFFu), nullptr);
}

TEST_F(CRIDTableTest, LookupsAllocateNothing)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    const DWORD ids[] = {g_CRTable.AddCmdReceiver_TypeClient_GenID(Make(kClientType)),
                         g_CRTable.AddCmdReceiver_TypeKv_GenID(Make(kKvType), 5),
                         g_CRTable.AddCmdReceiver_TypeGS_GenID(Make(kServerType), 9), 0x2000000u + 77 * 16384,
                         0x1FFFFFFu};
    const uint64_t before = systest::AllocationCount();
    int found = 0;
    for (DWORD id : ids) found += g_CRTable.GetSafeCmdReceiver(id) != nullptr;
    EXPECT_EQ(systest::AllocationCount(), before);
    EXPECT_EQ(found, 3);
}

TEST_F(CRIDTableTest, EditorKeepsEveryServerIdInSceneZero)
{
    ASSERT_EQ(g_CRTable.BuildInEditor(), S_OK);
    TypedReceiver* r = Make(kServerType);
    ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(r, 0x2000005u), S_OK);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x2000005u), r);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(0x2000000u + 16384 + 5), nullptr);  // slot 16389 of scene 0
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeClient_GenID(Make(kClientType)), 0x1000000u);
}

TEST_F(CRIDTableTest, TakenSpecifiedIdGetsTheNextGeneratedOne)
{
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    TypedReceiver* first = Make(kClientType);
    TypedReceiver* second = Make(kClientType);
    ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(first, 0x1000010u), S_OK);
    ASSERT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(second, 0x1000010u), S_OK);
    EXPECT_EQ(second->GetCRID(), 0x1040000u);
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 2u);
    EXPECT_THAT(
        capture.Texts(),
        testing::ElementsAre("Warning： Warnning: CRTIDArea Find dup ID=1000010(Change new obj CRID to=1040000) !!\n"));
}

TEST_F(CRIDTableTest, ReportsEveryRefusal)
{
    kvtest::ErrorLogCapture capture;
    TypedReceiver* client = Make(kClientType);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeClient_GenID(client), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeKv_GenID(client, 1), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeGS_GenID(client, 1), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(client, 1), E_FAIL);
    ASSERT_EQ(g_CRTable.BuildInServer(), S_OK);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeClient_GenID(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeClient_GenID(client), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeKv_GenID(client, -1), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeGS_GenID(client, 260095), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(client, 0x1000001u), 1);  // not added in the server
    EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(client, 0x2000001u), E_FAIL);
    EXPECT_EQ(g_CRTable.AddCmdReceiverWithSpecifiedID(Make(kServerType), 0xFFFFC000u), E_FAIL);
    EXPECT_EQ(client->GetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 0u);
    EXPECT_THAT(
        capture.Texts(),
        testing::ElementsAre(
            TableError("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  No Build !"),
            TableError("Error: CRIDTable::AddCmdReceiver_TypeKv()  No Build !"),
            TableError("Error: CRIDTable::AddCmdReceiver_TypeGS()  No Build !"),
            TableError("Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  No Build !"),
            TableError("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  pCR == NULL !"),
            TableError("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  Add a ClientType Unit in Server mode !"),
            TableError("Error: CRIDTable::AddCmdReceiver_TypeKv()  nKvID < 0 !"),
            TableError("Error: CRIDTable::AddCmdReceiver_TypeGS()  SceneID == &u is too large!"),
            TableError("Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  SpecifiedID is CRUNIT_TYPE_GS, but "
                       "pCR->GetCRType() is not!\n CRID = 33554433"),
            TableError("Error: CRIDTable::CheckSceneAreaValid(260095)  Failed to Add a unit to Scene area(260095) !")));
}

TEST_F(CRIDTableTest, SafeLookupDropsAReceiverOfAnotherClass)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    TypedReceiver* horse = Make(kClientType);
    const DWORD crid = g_CRTable.AddCmdReceiver_TypeClient_GenID(horse);
    horse->SetObjType(kKvType);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(crid), horse);
    EXPECT_EQ(g_CRTable.GetSafeCmdReceiver(crid), nullptr);
    EXPECT_EQ(horse->GetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(crid), nullptr);
}

TEST_F(CRIDTableTest, KeepsOneEmptySceneArea)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    TypedReceiver* a = Make(kServerType);
    TypedReceiver* b = Make(kServerType);
    g_CRTable.AddCmdReceiver_TypeGS_GenID(a, 1);
    g_CRTable.AddCmdReceiver_TypeGS_GenID(b, 2);
    const DWORD bCRID = b->GetCRID();
    ASSERT_EQ(g_CRTable.RemoveSafeCmdReceiver(a), S_OK);
    EXPECT_NE(g_CRTable.GetSceneArea(1), nullptr);
    g_CRTable.RemoveCmdReceiver(bCRID);
    EXPECT_EQ(b->GetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.GetSceneArea(1), nullptr);
    EXPECT_NE(g_CRTable.GetSceneArea(2), nullptr);
    EXPECT_THAT(g_CRTable.GetEmptySceneAreas(), testing::ElementsAre(2u));
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 0u);

    // Removing a free slot changes no count; the area comes back with its first receiver.
    g_CRTable.RemoveCmdReceiver(bCRID);
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 0u);
    g_CRTable.AddCmdReceiver_TypeGS_GenID(a, 2);
    EXPECT_TRUE(g_CRTable.GetEmptySceneAreas().empty());
    EXPECT_EQ(g_CRTable.GetSceneArea(2)->GetNumCRs(), 1u);
}

TEST_F(CRIDTableTest, SceneGenerationWrapsAfterTheUpperHalf)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    for (int i = 0; i < 8192; ++i) ASSERT_NE(g_CRTable.AddCmdReceiver_TypeGS_GenID(Make(kServerType), 4), 0xFFFFFFFFu);
    EXPECT_EQ(g_CRTable.AddCmdReceiver_TypeGS_GenID(Make(kServerType), 4), (4u + 2048u) * 16384u);
}

TEST_F(CRIDTableTest, IDXChgSwapsIds)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    TypedReceiver* a = Make(kClientType);
    TypedReceiver* b = Make(kClientType);
    const DWORD ca = g_CRTable.AddCmdReceiver_TypeClient_GenID(a);
    const DWORD cb = g_CRTable.AddCmdReceiver_TypeClient_GenID(b);
    g_CRTable.IDXChg(ca, cb);
    EXPECT_EQ(a->GetCRID(), cb);
    EXPECT_EQ(b->GetCRID(), ca);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(ca), b);
    g_CRTable.IDXChg(ca, 0x1000100u);  // one side free: b moves there
    EXPECT_EQ(b->GetCRID(), 0x1000100u);
    EXPECT_EQ(g_CRTable.GetCmdReceiver(ca), nullptr);
    EXPECT_EQ(g_CRTable.GetNumTotalCRs(), 2u);
}

TEST_F(CRIDTableTest, RegistersByRunMode)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    TypedReceiver* mapObj = Make(kServerType);
    mapObj->SetCRID(0x2000007u);
    EXPECT_EQ(CRTable_Register(mapObj, 3), 0x200C007u);
    EXPECT_EQ(CRTable_Register(Make(kClientType), 3), 0x1040000u);
    EXPECT_EQ(CRTable_Register(Make(kKvType), 3), 0xFFFFFFFFu);
    EXPECT_EQ(CRTable_RegisterByRunTimeCRID(Make(kServerType), 0x2000009u, 3), 0x2000009u);
    EXPECT_EQ(CRTable_RegisterClientType(Make(kClientType)), 0x1040001u);
    CRTable_Unregister(mapObj);
    EXPECT_EQ(mapObj->GetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(CRTable_GetSafeCmdReceiver(0x200C007u), nullptr);
    EXPECT_EQ(CRTable_Register(nullptr, 0), 0xFFFFFFFFu);
}
}  // namespace
