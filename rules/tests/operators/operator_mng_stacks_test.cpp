// The operator manager's stack rules: what may be split and united, how many units fit onto
// a stack, and copies of items.
#include <gtest/gtest.h>

#include <string>

#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kStackItemCols = 93;

class OperatorMngStacksTest : public testing::Test
{
protected:
    OperatorMngStacksTest()
        : m_items(g_ItemTable, kvtest::TableRow(kStackItemCols, {{1, "440001"}, {27, "0"}, {33, "20"}}) +
                                   kvtest::TableRow(kStackItemCols, {{1, "440002"}, {27, "1"}}))
    {
        CORE_Init();
    }
    CKVItem* Stack(int excelID, int units, int limit = 20)
    {
        CKVItem* item = m_world.Item(excelID);
        item->SetInt(97, units);
        item->SetInt(38, limit);
        return item;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items;
    kvtest::TestWorld m_world;
    CKVOperatorMng m_mng;
};

TEST_F(OperatorMngStacksTest, UnitsThatFitOntoAStack)
{
    const struct
    {
        int held;
        int count;
        int current;
        int expected;
    } cases[] = {
        {18, 7, -1, 2},  {13, 7, -1, -1}, {20, 1, -1, 0}, {25, 1, -1, 0},
        {0, 20, -1, -1}, {0, 21, -1, 20}, {18, 7, 19, 1}, {18, 7, 0, -1},
    };
    for (const auto& c : cases)
    {
        CKVItem* stack = Stack(440001, c.held);
        CKVItem* item = Stack(440001, c.count);
        EXPECT_EQ(m_mng.IsCanUniteItem(440001, stack, c.count, c.current), c.expected) << c.held << " " << c.count;
        EXPECT_EQ(m_mng.IsCanUniteItem(item, stack, c.count, c.current), c.expected) << c.held << " " << c.count;
    }
    // A negative count in the item form is the item's own units.
    EXPECT_EQ(m_mng.IsCanUniteItem(Stack(440001, 7), Stack(440001, 18), -1, -1), 2);
}

TEST_F(OperatorMngStacksTest, StacksThatMayNotUnite)
{
    CKVItem* stack = Stack(440001, 1);
    CKVItem* other = Stack(440003, 1);
    CKVItem* fixed = Stack(440001, 1);
    fixed->SetInt(34, 1);
    CKVItem* bound = Stack(440001, 1);
    bound->SetCollEquid(2);

    EXPECT_EQ(m_mng.IsCanUniteItem(440002, Stack(440002, 1), 1, -1), -2);  // the table forbids it
    EXPECT_EQ(m_mng.IsCanUniteItem(440001, other, 1, -1), -2);
    EXPECT_EQ(m_mng.IsCanUniteItem(440001, fixed, 1, -1), -2);
    EXPECT_EQ(m_mng.IsCanUniteItem(440001, nullptr, 1, -1), -2);
    EXPECT_EQ(m_mng.IsCanUniteItem(440001, bound, 1, -1), -1);  // no bind check by table ID
    EXPECT_EQ(m_mng.IsCanUniteItem(stack, bound, 1, -1), -2);
    EXPECT_EQ(m_mng.IsCanUniteItem(stack, other, 1, -1), -2);
    EXPECT_EQ(m_mng.IsCanUniteItem(fixed, stack, 1, -1), -2);
    EXPECT_EQ(m_mng.IsCanUniteItem(nullptr, stack, 1, -1), -2);

    EXPECT_EQ(m_mng.IsItemCanSplice(stack), 1);
    EXPECT_EQ(m_mng.IsItemCanSplice(fixed), 0);
    EXPECT_EQ(m_mng.IsItemCanSplice(nullptr), 0);
}

TEST_F(OperatorMngStacksTest, ACopyIsANewLooseItemWithTheSameData)
{
    CKVItem* item = Stack(440001, 9);
    item->SetInt(108, 1);
    item->SetInt(39, 4);
    m_world.Player(3, 900)->GetItemPanel(1)->AddChild(item->ID());
    CKVItem* copy = CKVOperatorMng::CopyItem(item);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->ID(), item->ID());
    EXPECT_TRUE(m_world.Holds(copy));
    EXPECT_EQ(copy->GetInt(3), 440001);
    EXPECT_EQ(copy->GetInt(97), 9);
    EXPECT_EQ(copy->GetInt(39), 4);
    EXPECT_EQ(copy->GetInt(108), -1);
    EXPECT_EQ(copy->GetParent(), -1);
    EXPECT_EQ(std::u16string(copy->GetName()), u"440001");
    EXPECT_EQ(CKVOperatorMng::CopyItem(nullptr), nullptr);
}
}  // namespace
