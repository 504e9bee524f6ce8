#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
// One task record: operation and state, id, name text id, value, done, A, B, the extras.
void TaskRecord(kvtest::Bytes& b, int op, uint32_t id, uint32_t nameID, const std::vector<uint32_t>& extras,
                int claimed = -1)
{
    b.u32(static_cast<uint32_t>(op) | (2u << 16)).u32(id).u32(nameID).u32(9).u32(0).u32(11).u32(22);
    b.u32(static_cast<uint32_t>(claimed < 0 ? static_cast<int>(extras.size()) : claimed)).u32(5);
    for (uint32_t v : extras) b.u32(v);
}
}  // namespace

TEST(PlayerDataRecvTask, RecordsAreAppliedInOrderAndCheckedAgainstTheBody)
{
    CPlayerData data;
    kvtest::Bytes first;
    TaskRecord(first, 0, 20180917, 700, {1, 2});
    TaskRecord(first, 0, 42, 701, {});
    ASSERT_EQ(data.ReceiveUpdateTaskList(2, 0, first.data(), static_cast<int>(first.size())), S_OK);
    ASSERT_EQ(data.GetTaskList().size(), 2u);
    EXPECT_EQ(data.GetTaskList()[0].nState, 2);
    EXPECT_EQ(data.GetTaskList()[0].nValueCount, 2);
    EXPECT_EQ(data.GetTaskList()[0].nValues[1], 2);
    EXPECT_EQ(data.GetTaskList()[0].nNew, 0);  // the initial list marks nothing new
    EXPECT_EQ(data.GetMissionValueByID(20180917), 11);
    EXPECT_EQ(data.GetRollMessageCount(), 0);

    // An extra count of 17 answers 1; the record before it stays applied.
    kvtest::Bytes over;
    TaskRecord(over, 1, 42, 701, {});
    TaskRecord(over, 0, 43, 702, std::vector<uint32_t>(17, 0));
    EXPECT_EQ(data.ReceiveUpdateTaskList(2, 1, over.data(), static_cast<int>(over.size())), 1);
    ASSERT_EQ(data.GetTaskList().size(), 1u);
    EXPECT_EQ(data.GetRollMessageCount(), 1);

    // Extra values beyond the body, or more records than it holds: refused where they start.
    kvtest::Bytes cut;
    TaskRecord(cut, 0, 44, 703, {}, 3);
    EXPECT_EQ(data.ReceiveUpdateTaskList(1, 1, cut.data(), static_cast<int>(cut.size())), E_FAIL);
    EXPECT_EQ(data.ReceiveUpdateTaskList(2, 1, first.data(), 36 + 8 + 35), E_FAIL);
    EXPECT_EQ(data.GetTaskList().size(), 1u);
    EXPECT_EQ(data.GetTaskList()[0].nNew, 1);  // updated live
}

// The list holds at most its bound of tasks: new tasks past it are refused, while the tasks it
// holds are still updated and removed, and a removal makes room again.
TEST(PlayerDataRecvTask, NewTasksPastTheBoundAreRefused)
{
    CPlayerData data;
    const uint32_t bound = static_cast<uint32_t>(CPlayerData::MAX_TASKS);
    for (uint32_t first = 1; first <= bound + 24; first += 12)
    {
        kvtest::Bytes twelve;
        for (uint32_t id = first; id < first + 12; ++id) TaskRecord(twelve, 0, id, 700, {});
        EXPECT_EQ(data.ReceiveUpdateTaskList(12, 1, twelve.data(), static_cast<int>(twelve.size())), S_OK);
    }
    ASSERT_EQ(data.GetTaskList().size(), CPlayerData::MAX_TASKS);
    EXPECT_EQ(data.GetTaskList().back().dwTaskID, bound);

    kvtest::Bytes update;
    TaskRecord(update, 0, 7, 777, {});
    TaskRecord(update, 1, 8, 700, {});
    TaskRecord(update, 0, bound + 100, 701, {});
    TaskRecord(update, 0, bound + 101, 702, {});
    EXPECT_EQ(data.ReceiveUpdateTaskList(4, 1, update.data(), static_cast<int>(update.size())), S_OK);
    EXPECT_EQ(data.GetTaskList().size(), CPlayerData::MAX_TASKS);
    EXPECT_EQ(data.GetTaskList()[6].dwNameID, 777u);
    EXPECT_EQ(data.GetTaskList().back().dwTaskID, bound + 100);
}

// A live update names what happened to the task: a new one, a changed one, a done one, and one that left the list
// (given up or handed in), which is closed, not done.
TEST(PlayerDataRecvTask, ALiveUpdateSaysWhatHappenedToTheTask)
{
    kvtest::TempDir dir;
    const std::vector<quillet::TextEntry> texts = {{15998, u"Task changed: "},
                                                   {15999, u"New task: "},
                                                   {16000, u"Task done: "},
                                                   {60660, u"Task closed: "},
                                                   {701, u"Wolf hunt"}};
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(), texts, error)) << error;
    ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
    CPlayerData data;
    const struct
    {
        int op, done;
        const char16_t* said;
    } steps[] = {{0, 0, u"New task: Wolf hunt"},
                 {0, 0, u"Task changed: Wolf hunt"},
                 {0, 1, u"Task done: Wolf hunt"},
                 {1, 0, u"Task closed: Wolf hunt"}};
    for (const auto& step : steps)
    {
        kvtest::Bytes b;
        b.u32(static_cast<uint32_t>(step.op) | (1u << 16))
            .u32(42)
            .u32(701)
            .u32(9)
            .u32(static_cast<uint32_t>(step.done));
        b.u32(11).u32(22).u32(0).u32(5);
        ASSERT_EQ(data.ReceiveUpdateTaskList(1, 1, b.data(), static_cast<int>(b.size())), S_OK);
        ASSERT_NE(data.GetLastRollText(), nullptr);
        EXPECT_EQ(std::u16string(data.GetLastRollText()), step.said);
    }
    EXPECT_TRUE(data.GetTaskList().empty());
    Quillet_UnloadRes();
}
