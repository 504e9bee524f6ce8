#include "rules/data/schemas/NpcTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// clang-format off
constexpr auto kNpc = TableLayout(99, 0, {Cols(0, 0, U(-1)), Cols(1, 1, S("-1")), Cols(2, 2, U(0)), Cols(3, 4, I(0)),
    Cols(5, 5, I(-1)), Cols(6, 6, U(-1)), Cols(7, 7, F(5.0f)), Cols(8, 8, U(-1)), Cols(9, 9, U(0)), Cols(10, 11, F(0)),
    Cols(12, 14, I(0)), Cols(15, 19, F(0)), Cols(20, 20, F(20.0f)), Cols(21, 33, F(0)), Cols(34, 34, I(0)),
    Cols(35, 35, F(0)), Cols(36, 41, U(0)), Cols(42, 42, I(0)), Cols(43, 43, I(-1)), Cols(44, 77, U(-1)),
    Cols(78, 78, I(200)), Cols(79, 79, U(0)), Cols(80, 80, U(-1)), Cols(81, 81, F(24.0f)), Cols(82, 82, F(1.0f)),
    Cols(83, 84, U(-1)), Cols(85, 85, F(0)), Cols(86, 86, F(-1)), Cols(87, 87, F(0)), Cols(88, 88, I(0)),
    Cols(89, 89, F(-1)), Cols(90, 90, F(20.0f)), Group(91, 98, 4), I(0), I(-1)});
constexpr auto kNpcSellItems = TableLayout(26, -1, {Cols(0, 1, I(-1)), Cols(2, 2, U(-1)), Cols(3, 18, I(0)),
    Cols(19, 19, F(1.0f)), Cols(20, 21, I(0)), Cols(22, 22, F(-1)), Cols(23, 24, I(-1)), Cols(25, 25, I(1))});
constexpr auto kPropSaleSysData = TableLayout(14, 0, {Cols(0, 12, U(-1)), Cols(13, 13, I(0))});
constexpr auto kStallItems = TableLayout(2, 0, {Cols(0, 1, U(-1))});
constexpr auto kNpcTalkPara = TableLayout(11, 0, {Cols(0, 0, U(-1)), Cols(1, 10, I(0))});
constexpr auto kNpcTalkInquiry = TableLayout(43, 0, {Cols(0, 42, U(-1))});
constexpr auto kNPCEffect = TableLayout(10, 0, {Group(0, 7, 4), I(-1), S("-1"), Cols(8, 8, I(-1)), Cols(9, 9, I(0))});
constexpr auto kSoldExchanger = TableLayout(5, 0, {Cols(0, 4, I(-1))});
constexpr auto kChatGfxIcon = TableLayout(6, 0, {Cols(0, 0, U(0)), Cols(1, 2, U(-1)), Cols(3, 5, S(""))});
constexpr auto kChatActionWords = TableLayout(7, 0, {Cols(0, 6, U(-1))});
constexpr auto kExpressionIcon = TableLayout(6, 0, {Cols(0, 4, U(-1)), Cols(5, 5, S(""))});
// clang-format on
}  // namespace

CNpcTable::CNpcTable() : CFlexiExcelTable(kNpc.colCount, kNpc.idCol)
{
    DeclareColumns(*this, kNpc.runs);
}
CNpcTable::~CNpcTable() = default;

CNpcSellItemsTable::CNpcSellItemsTable() : CFSDExcelTable(kNpcSellItems.colCount, kNpcSellItems.idCol)
{
    DeclareColumns(*this, kNpcSellItems.runs);
}
CNpcSellItemsTable::~CNpcSellItemsTable() = default;

CPropSaleSysData::CPropSaleSysData() : CFSDExcelTable(kPropSaleSysData.colCount, kPropSaleSysData.idCol)
{
    DeclareColumns(*this, kPropSaleSysData.runs);
}
CPropSaleSysData::~CPropSaleSysData() = default;

CStallItemsTable::CStallItemsTable() : CFSDExcelTable(kStallItems.colCount, kStallItems.idCol)
{
    DeclareColumns(*this, kStallItems.runs);
}
CStallItemsTable::~CStallItemsTable() = default;

CNpcTalkParaTable::CNpcTalkParaTable() : CFSDExcelTable(kNpcTalkPara.colCount, kNpcTalkPara.idCol)
{
    DeclareColumns(*this, kNpcTalkPara.runs);
}
CNpcTalkParaTable::~CNpcTalkParaTable() = default;

CNpcTalkInquiryTable::CNpcTalkInquiryTable() : CFSDExcelTable(kNpcTalkInquiry.colCount, kNpcTalkInquiry.idCol)
{
    DeclareColumns(*this, kNpcTalkInquiry.runs);
}
CNpcTalkInquiryTable::~CNpcTalkInquiryTable() = default;

CNPCEffectTable::CNPCEffectTable() : CFlexiExcelTable(kNPCEffect.colCount, kNPCEffect.idCol)
{
    DeclareColumns(*this, kNPCEffect.runs);
}
CNPCEffectTable::~CNPCEffectTable() = default;

CExcelSoldExchanger::CExcelSoldExchanger() : CFSDExcelTable(kSoldExchanger.colCount, kSoldExchanger.idCol)
{
    DeclareColumns(*this, kSoldExchanger.runs);
}
CExcelSoldExchanger::~CExcelSoldExchanger() = default;

CChatGfxIconTable::CChatGfxIconTable() : CFlexiExcelTable(kChatGfxIcon.colCount, kChatGfxIcon.idCol)
{
    DeclareColumns(*this, kChatGfxIcon.runs);
}
CChatGfxIconTable::~CChatGfxIconTable() = default;

CChatActionWordsTable::CChatActionWordsTable() : CFSDExcelTable(kChatActionWords.colCount, kChatActionWords.idCol)
{
    DeclareColumns(*this, kChatActionWords.runs);
}
CChatActionWordsTable::~CChatActionWordsTable() = default;

CExpressionIconTable::CExpressionIconTable() : CFlexiExcelTable(kExpressionIcon.colCount, kExpressionIcon.idCol)
{
    DeclareColumns(*this, kExpressionIcon.runs);
}
CExpressionIconTable::~CExpressionIconTable() = default;

CNpcTable g_NpcTable;
CNpcSellItemsTable g_NpcSellItemsTable;
CPropSaleSysData g_PropSaleSysData;
CStallItemsTable g_StallItemsTable;
CNpcTalkParaTable g_NpcTalkParaTable;
CNpcTalkInquiryTable g_NpcTalkInquiryTable;
CNPCEffectTable g_NPCEffectTable;
CExcelSoldExchanger g_ExcelSoldExchanger;
CChatGfxIconTable g_ChatGfxIconTable;
CChatActionWordsTable g_ChatActionWordsTable;
CExpressionIconTable g_ExpressionIconTable;
