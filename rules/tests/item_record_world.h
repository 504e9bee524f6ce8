#pragma once
// A server world for the item record and client record tests: the attribute types, a small
// sub-effect table (effects 901 additive, 902 multiplicative, 903 fixed), gems 440001 and
// 440002 in the item table (440002 the invalid-item placeholder), the hireling maximum 60,
// a frozen clock and the error log. Items are listed in the world's object list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace kvtest
{
class ItemRecordWorld : public testing::Test
{
protected:
    ItemRecordWorld()
        : m_effectRows(m_effectTable,
                       "901\t2\t0\t10\t1\t40\n"
                       "902\t0\t0\t0.5\t0.1\t41\n"
                       "903\t-1\t0\t7\t0\t42\n"),
          m_gems(g_ItemTable, TableRow(93, {{1, "440001"}, {42, "1"}}) + TableRow(93, {{1, "440002"}, {42, "1"}}))
    {
        CORE_Init();
        CKVSubEffectNewMng::m_pSubEffectNewMng->Release();
        EXPECT_EQ(CKVSubEffectNewMng::m_pSubEffectNewMng->Build(&m_effectTable), 1);
        gFormulaParaSet.ItemInvalidExcelID = 440002;
        gFormulaParaSet.MaxHirelingLevel = 60;
        gFormulaParaSet.MarrowBoatFestival.CHECKFORTOOL = 0;
        m_clock.SetTickCount(50000);
    }
    ~ItemRecordWorld() override { CKVSubEffectNewMng::m_pSubEffectNewMng->Release(); }

    // A created item of the Excel ID, listed, its special-effect slots empty.
    CKVItem* Made(int excelID)
    {
        CKVItem* item = m_world.List(new CKVItem);
        item->Create();
        item->SetInt(3, excelID);
        for (int p = 0; p < 8; ++p) item->SetInt(80 + 2 * p, -1);
        return item;
    }
    // Fills the slot from the effect table with the parameter and switches it on.
    static void Effect(CKVItem* item, int slot, int effectID, int param, int seed)
    {
        item->FillItemEffect(slot, effectID, param, 0);
        item->SetEffectRandSeed(slot, seed);
        item->SetSubEffectFlags(slot, 1);
    }
    static std::vector<uint8_t> Save(CKVItem& item, int* result = nullptr)
    {
        return Store([&](CBXArchive& ar) { return item.Serialize(ar); }, result);
    }
    static SLoadResult LoadInto(CKVItem& item, const std::vector<uint8_t>& bytes)
    {
        return Load(bytes, [&](CBXArchive& ar) { return item.Serialize(ar); });
    }
    std::vector<std::string> Reports() { return ReportEntries(m_log); }

    TypeTablesGuard m_types;
    ErrorLogCapture m_log;
    FormulaParaGuard m_para;
    plat::TestClock m_clock;
    CSubEffectTable m_effectTable;
    ScopedTableLoad<CSubEffectTable> m_effectRows;
    ScopedTableLoad<CItemAttribTable> m_gems;
    TestWorld m_world;
};
}  // namespace kvtest
