#include "rules/data/items/NpcTradeRows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rules/data/schemas/NpcTables.h"
#include "testing/base/table_load.h"
#include "testing/temp_dir.h"

namespace
{
constexpr int kCols = 26;

// Fills g_NpcSellItemsTable from a text file and empties it again.
class NpcSaleTable
{
public:
    explicit NpcSaleTable(const std::string& body)
    {
        CExcelTableMng::EnableReadBinFile(0);
        std::string header;
        for (int c = 0; c < kCols; ++c) header += (c ? "\tc" : "c") + std::to_string(c);
        const std::string path = m_dir.WriteFile("SellItems.txt", header + "\n" + body);
        m_hr = g_NpcSellItemsTable.ReadFromExcelTextFile(path.c_str(), -1, 1, -1);
    }
    ~NpcSaleTable()
    {
        g_NpcSellItemsTable.Reset();
        CExcelTableMng::EnableReadBinFile(1);
    }
    NpcSaleTable(const NpcSaleTable&) = delete;
    NpcSaleTable& operator=(const NpcSaleTable&) = delete;

    HRESULT Result() const { return m_hr; }

private:
    kvtest::TempDir m_dir;
    HRESULT m_hr = E_FAIL;
};

// A row of the sale table with the given cells; the others empty.
std::string Row(const std::map<int, std::string>& cells)
{
    return kvtest::TableRow(kCols, cells);
}
}  // namespace

TEST(NpcTradeRows, RowMatchesSellerAndItem)
{
    NpcSaleTable table(Row({{0, "5"}, {2, "40001"}, {19, "0.5"}, {25, "3"}}) +  // 0
                       Row({{0, "7"}, {2, "40001"}}) +                          // 1
                       Row({{0, "5"}, {2, "40002"}}) +                          // 2
                       Row({{0, "5"}, {2, "40001"}}) +                          // 3
                       Row({{0, "5"}, {2, "3000000000"}}) +                     // 4: above the int range
                       Row({{0, "5"}}));                                        // 5: no item (0xFFFFFFFF)
    ASSERT_EQ(table.Result(), S_OK);
    ASSERT_EQ(g_NpcSellItemsTable.GetMaxLn(), 6u);

    struct
    {
        int seller, row;
        uint32_t item;
        int want;
    } cases[] = {
        {5, 0, 40001, 0},       {5, 3, 40001, 3},       {7, 1, 40001, 1}, {7, 0, 40001, -1},  // seller differs
        {5, 2, 40001, -1},                                                                    // item differs
        {5, 4, 3000000000u, 4}, {0, 0, 40001, -1},                                            // seller key below 1
        {-5, 0, 40001, -1},     {5, -1, 40001, -1},                                           // outside the rows
        {5, 6, 40001, -1},      {5, 5, 0xFFFFFFFF, -1},  // the "no item" ID never matches, not even an empty cell
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadNpcTradeRow(c.seller, c.row, c.item), c.want) << c.seller << " " << c.row << " " << c.item;

    // Factors of a row, the column defaults, and the values outside the table.
    EXPECT_EQ(GetNpcTradePriceRate(0), 0.5f);
    EXPECT_EQ(GetNpcTradeCountRate(0), 3);
    EXPECT_EQ(GetNpcTradePriceRate(3), 1.0f);
    EXPECT_EQ(GetNpcTradeCountRate(3), 1);
    for (int row : {-1, 6, 1000})
    {
        EXPECT_EQ(GetNpcTradePriceRate(row), 1.0f) << row;
        EXPECT_EQ(GetNpcTradeCountRate(row), 1) << row;
    }
}

TEST(NpcTradeRows, ZeroFactorsAreKept)
{
    NpcSaleTable table(Row({{0, "2"}, {2, "10"}, {19, "0"}, {25, "0"}}));
    ASSERT_EQ(table.Result(), S_OK);
    EXPECT_EQ(GetNpcTradePriceRate(0), 0.0f);
    EXPECT_EQ(GetNpcTradeCountRate(0), 0);
}

TEST(NpcTradeRows, EmptyTableHasNoRows)
{
    ASSERT_EQ(g_NpcSellItemsTable.GetMaxLn(), 0u);
    EXPECT_EQ(ReadNpcTradeRow(5, 0, 40001), -1);
    EXPECT_EQ(GetNpcTradePriceRate(0), 1.0f);
    EXPECT_EQ(GetNpcTradeCountRate(0), 1);
}
