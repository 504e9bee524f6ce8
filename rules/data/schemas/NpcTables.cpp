#include "rules/data/schemas/NpcTables.h"

#include "rules/data/schemas/ColumnRuns.h"

using namespace kvschema;

namespace
{
constexpr SColumnRun kNpc[] = {
    U(0, -1), S(1, "-1"), U(2, 0),      I(3, 4, 0),   I(5, -1),       U(6, -1),      F(7, 5.0f),
    U(8, -1), U(9, 0),    F(10, 11, 0), I(12, 14, 0), F(15, 19, 0),   F(20, 20.0f),  F(21, 33, 0),
    I(34, 0), F(35, 0),   U(36, 41, 0), I(42, 0),     I(43, -1),      U(44, 77, -1), I(78, 200),
    U(79, 0), U(80, -1),  F(81, 24.0f), F(82, 1.0f),  U(83, 84, -1),  F(85, 0),      F(86, -1),
    F(87, 0), I(88, 0),   F(89, -1),    F(90, 20.0f), Rep(91, 98, 2), I(91, 0),      I(92, -1),
};
static_assert(ColumnRunsValid(kNpc, 99));

constexpr SColumnRun kNpcSellItems[] = {
    I(0, 1, -1), U(2, -1), I(3, 18, 0), F(19, 1.0f), I(20, 21, 0), F(22, -1), I(23, 24, -1), I(25, 1),
};
static_assert(ColumnRunsValid(kNpcSellItems, 26));

constexpr SColumnRun kPropSaleSysData[] = {U(0, 12, -1), I(13, 0)};
static_assert(ColumnRunsValid(kPropSaleSysData, 14));

constexpr SColumnRun kStallItems[] = {U(0, 1, -1)};
static_assert(ColumnRunsValid(kStallItems, 2));

constexpr SColumnRun kNpcTalkPara[] = {U(0, -1), I(1, 10, 0)};
static_assert(ColumnRunsValid(kNpcTalkPara, 11));

constexpr SColumnRun kNpcTalkInquiry[] = {U(0, 42, -1)};
static_assert(ColumnRunsValid(kNpcTalkInquiry, 43));

constexpr SColumnRun kNPCEffect[] = {Rep(0, 7, 2), I(0, -1), S(1, "-1"), I(8, -1), I(9, 0)};
static_assert(ColumnRunsValid(kNPCEffect, 10));

constexpr SColumnRun kSoldExchanger[] = {I(0, 4, -1)};
static_assert(ColumnRunsValid(kSoldExchanger, 5));

constexpr SColumnRun kChatGfxIcon[] = {U(0, 0), U(1, 2, -1), S(3, 5, "")};
static_assert(ColumnRunsValid(kChatGfxIcon, 6));

constexpr SColumnRun kChatActionWords[] = {U(0, 6, -1)};
static_assert(ColumnRunsValid(kChatActionWords, 7));

constexpr SColumnRun kExpressionIcon[] = {U(0, 4, -1), S(5, "")};
static_assert(ColumnRunsValid(kExpressionIcon, 6));
}  // namespace

CNpcTable::CNpcTable() : CFlexiExcelTable(99, 0)
{
    DeclareColumns(*this, kNpc);
}
CNpcTable::~CNpcTable() = default;

CNpcSellItemsTable::CNpcSellItemsTable() : CFSDExcelTable(26, -1)
{
    DeclareColumns(*this, kNpcSellItems);
}
CNpcSellItemsTable::~CNpcSellItemsTable() = default;

CPropSaleSysData::CPropSaleSysData() : CFSDExcelTable(14, 0)
{
    DeclareColumns(*this, kPropSaleSysData);
}
CPropSaleSysData::~CPropSaleSysData() = default;

CStallItemsTable::CStallItemsTable() : CFSDExcelTable(2, 0)
{
    DeclareColumns(*this, kStallItems);
}
CStallItemsTable::~CStallItemsTable() = default;

CNpcTalkParaTable::CNpcTalkParaTable() : CFSDExcelTable(11, 0)
{
    DeclareColumns(*this, kNpcTalkPara);
}
CNpcTalkParaTable::~CNpcTalkParaTable() = default;

CNpcTalkInquiryTable::CNpcTalkInquiryTable() : CFSDExcelTable(43, 0)
{
    DeclareColumns(*this, kNpcTalkInquiry);
}
CNpcTalkInquiryTable::~CNpcTalkInquiryTable() = default;

CNPCEffectTable::CNPCEffectTable() : CFlexiExcelTable(10, 0)
{
    DeclareColumns(*this, kNPCEffect);
}
CNPCEffectTable::~CNPCEffectTable() = default;

CExcelSoldExchanger::CExcelSoldExchanger() : CFSDExcelTable(5, 0)
{
    DeclareColumns(*this, kSoldExchanger);
}
CExcelSoldExchanger::~CExcelSoldExchanger() = default;

CChatGfxIconTable::CChatGfxIconTable() : CFlexiExcelTable(6, 0)
{
    DeclareColumns(*this, kChatGfxIcon);
}
CChatGfxIconTable::~CChatGfxIconTable() = default;

CChatActionWordsTable::CChatActionWordsTable() : CFSDExcelTable(7, 0)
{
    DeclareColumns(*this, kChatActionWords);
}
CChatActionWordsTable::~CChatActionWordsTable() = default;

CExpressionIconTable::CExpressionIconTable() : CFlexiExcelTable(6, 0)
{
    DeclareColumns(*this, kExpressionIcon);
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
