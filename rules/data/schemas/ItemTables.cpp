#include "rules/data/schemas/ItemTables.h"

#include "rules/data/schemas/ColumnRuns.h"

namespace
{
using namespace column_runs;

// clang-format off
constexpr auto kItemAttribTable = TableLayout(93, 1, {Cols(0, 10, I(0)), Cols(11, 17, U(-1)), Cols(18, 18, I(1)),
    Cols(19, 19, I(-1)), Cols(20, 21, I(0)), Cols(22, 22, F(0)), Cols(23, 29, I(0)), Cols(30, 30, F(0)),
    Cols(31, 31, F(1)), Cols(32, 32, I(1)), Cols(33, 35, I(0)), Cols(36, 36, I(-1)), Cols(37, 37, I(0)),
    Cols(38, 41, I(-1)), Cols(42, 42, I(0)), Cols(43, 44, I(-1)), Cols(45, 45, I(1)), Cols(46, 47, I(0)),
    Cols(48, 55, U(-1)), Group(56, 87, 16), I(-1), I(0), Cols(88, 88, I(0)), Cols(89, 92, U(-1))});
constexpr auto kDropItemGroupTable = TableLayout(24, 1, {Cols(0, 1, U(-1)), Cols(2, 2, F(0)), Cols(3, 23, U(0))});
constexpr auto kEquipupdateTable = TableLayout(7, 0, {Cols(0, 6, I(-1))});
constexpr auto kEquipupdateExTable = TableLayout(13, 0, {Cols(0, 12, I(-1))});
constexpr auto kRingSuitUpTable = TableLayout(3, 0, {Cols(0, 2, I(-1))});
constexpr auto kHaveBesetLimitExTable = TableLayout(1, 0, {Cols(0, 0, I(-1))});
constexpr auto kTransferTable = TableLayout(4, 0, {Cols(0, 3, I(-1))});
constexpr auto kSuitItemInfoTable = TableLayout(37, 0, {Cols(0, 4, I(-1)), Group(5, 32, 7), I(0), I(-1), I(-1), I(-1),
    Cols(33, 33, I(0)), Cols(34, 34, I(-1)), Cols(35, 36, I(0))});
constexpr auto kJewelrySetsTable = TableLayout(7, 0, {Cols(0, 6, I(-1))});
constexpr auto kJewelrySetsEffectTable = TableLayout(11, 0, {Cols(0, 3, U(-1)), Group(4, 9, 3), F(0), U(-1),
    Cols(10, 10, F(0))});
constexpr auto kRideItemExtraAttribTable = TableLayout(27, 0, {Cols(0, 20, U(-1)), Cols(21, 23, I(2)),
    Cols(24, 24, F(0)), Cols(25, 25, I(0)), Cols(26, 26, I(-1))});
constexpr auto kExcelChiBangEffect = TableLayout(4, 0, {Cols(0, 3, I(-1))});
constexpr auto kExcelChiBangUpGrade = TableLayout(11, 0, {Cols(0, 10, I(-1))});
constexpr auto kXingHunUpdateTable = TableLayout(6, 0, {Cols(0, 5, I(-1))});
constexpr auto kXingPanDataTable = TableLayout(19, 0, {Cols(0, 18, I(-1))});
constexpr auto kJiangHunUpdateLevelDataTable = TableLayout(8, -1, {Cols(0, 0, I(-1)), Cols(1, 3, I(0)),
    Cols(4, 4, I(-1)), Cols(5, 7, F(-1))});
constexpr auto kJingLianJingJieTable = TableLayout(14, 0, {Cols(0, 13, I(-1))});
constexpr auto kFaBaoExpTable = TableLayout(4, 0, {Cols(0, 3, I(-1))});
constexpr auto kUniteItemDataTable = TableLayout(2, -1, {Cols(0, 0, I(-1)), Cols(1, 1, I(0))});
constexpr auto kCheckItemsTable = TableLayout(1, 0, {Cols(0, 0, I(-1))});
// clang-format on
}  // namespace

CItemAttribTable::CItemAttribTable() : CFSDExcelTable(kItemAttribTable.colCount, kItemAttribTable.idCol)
{
    DeclareColumns(*this, kItemAttribTable.runs);
}
CItemAttribTable::~CItemAttribTable() = default;

CDropItemGroupTable::CDropItemGroupTable() : CFSDExcelTable(kDropItemGroupTable.colCount, kDropItemGroupTable.idCol)
{
    DeclareColumns(*this, kDropItemGroupTable.runs);
}
CDropItemGroupTable::~CDropItemGroupTable() = default;

CEquipupdateTable::CEquipupdateTable() : CFSDExcelTable(kEquipupdateTable.colCount, kEquipupdateTable.idCol)
{
    DeclareColumns(*this, kEquipupdateTable.runs);
}
CEquipupdateTable::~CEquipupdateTable() = default;

CEquipupdateExTable::CEquipupdateExTable() : CFSDExcelTable(kEquipupdateExTable.colCount, kEquipupdateExTable.idCol)
{
    DeclareColumns(*this, kEquipupdateExTable.runs);
}
CEquipupdateExTable::~CEquipupdateExTable() = default;

CRingSuitUpTable::CRingSuitUpTable() : CFSDExcelTable(kRingSuitUpTable.colCount, kRingSuitUpTable.idCol)
{
    DeclareColumns(*this, kRingSuitUpTable.runs);
}
CRingSuitUpTable::~CRingSuitUpTable() = default;

CHaveBesetLimitExTable::CHaveBesetLimitExTable()
    : CFSDExcelTable(kHaveBesetLimitExTable.colCount, kHaveBesetLimitExTable.idCol)
{
    DeclareColumns(*this, kHaveBesetLimitExTable.runs);
}
CHaveBesetLimitExTable::~CHaveBesetLimitExTable() = default;

CTransferTable::CTransferTable() : CFSDExcelTable(kTransferTable.colCount, kTransferTable.idCol)
{
    DeclareColumns(*this, kTransferTable.runs);
}
CTransferTable::~CTransferTable() = default;

CSuitItemInfoTable::CSuitItemInfoTable() : CFSDExcelTable(kSuitItemInfoTable.colCount, kSuitItemInfoTable.idCol)
{
    DeclareColumns(*this, kSuitItemInfoTable.runs);
}
CSuitItemInfoTable::~CSuitItemInfoTable() = default;

CJewelrySetsTable::CJewelrySetsTable() : CFSDExcelTable(kJewelrySetsTable.colCount, kJewelrySetsTable.idCol)
{
    DeclareColumns(*this, kJewelrySetsTable.runs);
}
CJewelrySetsTable::~CJewelrySetsTable() = default;

CJewelrySetsEffectTable::CJewelrySetsEffectTable()
    : CFSDExcelTable(kJewelrySetsEffectTable.colCount, kJewelrySetsEffectTable.idCol)
{
    DeclareColumns(*this, kJewelrySetsEffectTable.runs);
}
CJewelrySetsEffectTable::~CJewelrySetsEffectTable() = default;

CRideItemExtraAttribTable::CRideItemExtraAttribTable()
    : CFSDExcelTable(kRideItemExtraAttribTable.colCount, kRideItemExtraAttribTable.idCol)
{
    DeclareColumns(*this, kRideItemExtraAttribTable.runs);
}
CRideItemExtraAttribTable::~CRideItemExtraAttribTable() = default;

CExcelChiBangEffect::CExcelChiBangEffect() : CFSDExcelTable(kExcelChiBangEffect.colCount, kExcelChiBangEffect.idCol)
{
    DeclareColumns(*this, kExcelChiBangEffect.runs);
}
CExcelChiBangEffect::~CExcelChiBangEffect() = default;

CExcelChiBangUpGrade::CExcelChiBangUpGrade() : CFSDExcelTable(kExcelChiBangUpGrade.colCount, kExcelChiBangUpGrade.idCol)
{
    DeclareColumns(*this, kExcelChiBangUpGrade.runs);
}
CExcelChiBangUpGrade::~CExcelChiBangUpGrade() = default;

CXingHunUpdateTable::CXingHunUpdateTable() : CFSDExcelTable(kXingHunUpdateTable.colCount, kXingHunUpdateTable.idCol)
{
    DeclareColumns(*this, kXingHunUpdateTable.runs);
}
CXingHunUpdateTable::~CXingHunUpdateTable() = default;

CXingPanDataTable::CXingPanDataTable() : CFSDExcelTable(kXingPanDataTable.colCount, kXingPanDataTable.idCol)
{
    DeclareColumns(*this, kXingPanDataTable.runs);
}
CXingPanDataTable::~CXingPanDataTable() = default;

CJiangHunUpdateLevelDataTable::CJiangHunUpdateLevelDataTable()
    : CFlexiExcelTable(kJiangHunUpdateLevelDataTable.colCount, kJiangHunUpdateLevelDataTable.idCol)
{
    DeclareColumns(*this, kJiangHunUpdateLevelDataTable.runs);
}
CJiangHunUpdateLevelDataTable::~CJiangHunUpdateLevelDataTable() = default;

CJingLianJingJieTable::CJingLianJingJieTable()
    : CFSDExcelTable(kJingLianJingJieTable.colCount, kJingLianJingJieTable.idCol)
{
    DeclareColumns(*this, kJingLianJingJieTable.runs);
}
CJingLianJingJieTable::~CJingLianJingJieTable() = default;

CFaBaoExpTable::CFaBaoExpTable() : CFSDExcelTable(kFaBaoExpTable.colCount, kFaBaoExpTable.idCol)
{
    DeclareColumns(*this, kFaBaoExpTable.runs);
}
CFaBaoExpTable::~CFaBaoExpTable() = default;

CUniteItemDataTable::CUniteItemDataTable() : CFlexiExcelTable(kUniteItemDataTable.colCount, kUniteItemDataTable.idCol)
{
    DeclareColumns(*this, kUniteItemDataTable.runs);
}
CUniteItemDataTable::~CUniteItemDataTable() = default;

CCheckItemsTable::CCheckItemsTable() : CFSDExcelTable(kCheckItemsTable.colCount, kCheckItemsTable.idCol)
{
    DeclareColumns(*this, kCheckItemsTable.runs);
}
CCheckItemsTable::~CCheckItemsTable() = default;

// Built when the library is loaded.
CItemAttribTable g_ItemTable;
CItemAttribTable g_EquipTable;
CItemAttribTable g_MedicTable;
CItemAttribTable g_StuffTable;
CItemAttribTable g_GemTable;
CItemAttribTable g_GhostTable;
CDropItemGroupTable g_DropItemGroupTable;
CEquipupdateTable g_EquipupdateTable;
CEquipupdateExTable g_EquipupdateExTable;
CRingSuitUpTable g_RingSuitUpTable;
CHaveBesetLimitExTable g_HaveBesetLimitExTable;
CTransferTable g_TransferTable;
CSuitItemInfoTable g_SuitItemInfoTable;
CJewelrySetsTable g_JewelrySetsTable;
CJewelrySetsEffectTable g_JewelrySetsEffectTable;
CRideItemExtraAttribTable g_RideItemExtraAttribTable;
CExcelChiBangEffect g_ExcelChiBangEffect;
CExcelChiBangUpGrade g_ExcelChiBangUpGrade;
CXingHunUpdateTable g_XingHunUpdateTable;
CXingPanDataTable g_XingPanDataTable;
CJiangHunUpdateLevelDataTable g_JiangHunUpdateLevelDataTable;
CJingLianJingJieTable g_JingLianJingJieTable;
CFaBaoExpTable g_FaBaoExpTable;
CUniteItemDataTable g_UniteItemDataTable;
CCheckItemsTable g_CheckItemsTable;
