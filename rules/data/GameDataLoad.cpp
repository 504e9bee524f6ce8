#include "rules/data/GameDataLoad.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/tables/TableFileBytes.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVPaths.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/CompoundRecipeTable.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVTurnTableMng.h"
#include "rules/records/SkillTableLoad.h"

SPrestigeLevelTableData g_PrestigeLevelData[KV_PRESTIGE_LEVEL_COUNT];

namespace
{
constexpr DWORD kReadFailed = 0xE0010001;
constexpr const char* kGameDataLoadSource = "KVRandom";
constexpr int kEquipFileCount = 10;

enum ELoadFlag : unsigned
{
    LF_NONE = 0,
    LF_NO_MAP = 1,         // the base name is used as it stands
    LF_NO_MAP_BIN = 2,     // ... when reading binary files
    LF_KEEP_CLIENT = 4,    // the client reads it without emptying it first
    LF_KEEP_SERVER = 8,    // the server reads it without emptying it first
    LF_RAW_CLIENT = 16,    // reader options (-1, -1) on the client
    LF_RAW_SERVER = 32,    // ... on the server
    LF_EMPTY_SERVER = 64,  // the server empties it again once its list is built
    LF_ITEM_FILE = 128,    // "%d" takes the file number 0
    LF_EQUIP_FILES = 256,  // ten files in text mode, the first in binary mode
};

enum EAfterRead
{
    AR_NONE,
    AR_PRESTIGE_LEVELS,
    AR_BASE_ATTRIBUTES,
    AR_EXPERIENCE,
    AR_SUMMON_EXPERIENCE,
    AR_SUB_EFFECTS,
    AR_TURN_TABLE,
};

struct SLoadStep
{
    int nClient;  // position in the client's load, 0 when it does not read the table
    int nServer;  // position in the server's load, 0 likewise
    const char* szName;
    CExcelTableMng* pTable;
    unsigned uFlags;
    EAfterRead eAfter;
};

constexpr unsigned KEEP = LF_KEEP_CLIENT | LF_KEEP_SERVER;
constexpr unsigned RAW = LF_RAW_CLIENT | LF_RAW_SERVER;

// In the server's order; the client reads by its own positions.
const SLoadStep kSteps[] = {
    {1, 1, "StoreBoxGoods", &g_StoreBoxGoodsExc, LF_NONE, AR_NONE},
    {2, 2, "StoreBox", &g_StoreBoxExc, LF_NONE, AR_NONE},
    {3, 3, "StoreKeyBox", &g_StoreKeyBoxExc, LF_NONE, AR_NONE},
    {4, 4, "StoneProOddsExc", &g_StoneProOddsExc, LF_NONE, AR_NONE},
    {5, 5, "StoneCondition", &g_StoneConditionExc, LF_NONE, AR_NONE},
    {6, 6, "StoneLevelDamage", &g_StoneLevelDamage, LF_NONE, AR_NONE},
    {7, 7, "Ghost_Gem", &g_GhostGemTable, LF_NONE, AR_NONE},
    {8, 8, "Ghost_Pot", &g_GhostPotTable, LF_NONE, AR_NONE},
    {9, 9, "Reward_Task_1", &g_RewardTaskTable, LF_NONE, AR_NONE},
    {10, 10, "Sort_Task_1", &g_SortTaskTable, LF_NONE, AR_NONE},
    {11, 11, "Sort_Task_Prize", &g_SortTaskPrizeTable, LF_NONE, AR_NONE},
    {12, 12, "Effect_Group", &g_EffectGroupTable, LF_NONE, AR_NONE},
    {13, 13, "Prestige_Level", &g_PrestigeLevelTable, LF_NONE, AR_PRESTIGE_LEVELS},
    {0, 14, "Summon_Index", &g_SummonIndexTable, LF_NONE, AR_NONE},
    {0, 15, "MineInfo", &g_MineInfoTable, LF_NONE, AR_NONE},
    {0, 16, "MineTrait", &g_MineTraitTable, LF_NONE, AR_NONE},
    {15, 17, "AthleticsSceneData", &g_CompetitionSceneData, LF_NONE, AR_NONE},
    {14, 18, "PropSaleSysData", &g_PropSaleSysData, LF_NONE, AR_NONE},
    {16, 19, "PromotionGiftData", &g_PromotionGiftSysData, LF_NONE, AR_NONE},
    {17, 20, "SuitItemInfo", &g_SuitItemInfoTable, LF_NONE, AR_NONE},
    {0, 21, "StaticSkillTable", &g_StaticSkillTable, LF_NONE, AR_NONE},
    {24, 22, "SoldierSoulSuitTable", &g_SoldierSoulSuitTable, LF_KEEP_SERVER, AR_NONE},
    {25, 23, "SoldierSoulMainEffect", &g_SoldierSoulMainEffectTable, LF_KEEP_SERVER, AR_NONE},
    {26, 24, "SoldierSoulEffectLevelUpTable", &g_SoldierSoulEffectLevelUpTable, LF_KEEP_SERVER, AR_NONE},
    {27, 25, "SoldierSoulLevelupTable", &g_SoldierSoulLevelupTable, LF_KEEP_SERVER, AR_NONE},
    {28, 26, "JingLianJingJie", &g_JingLianJingJieTable, LF_KEEP_SERVER, AR_NONE},
    {29, 27, "ExceltexttableBoxdiaoluo", &g_ExceltexttableBoxdiaoluo, LF_KEEP_SERVER, AR_NONE},
    {30, 28, "GetAwardBagTable", &g_GetAwardBagTable, LF_KEEP_SERVER, AR_NONE},
    {31, 29, "Skillmaxlevel_Table", &g_ExcelSkillMaxLevel, LF_KEEP_SERVER, AR_NONE},
    {32, 30, "SoldExchanger", &g_ExcelSoldExchanger, LF_KEEP_SERVER, AR_NONE},
    {33, 31, "ChibangEffect", &g_ExcelChiBangEffect, LF_KEEP_SERVER, AR_NONE},
    {34, 32, "ChiBangUpGrade", &g_ExcelChiBangUpGrade, LF_KEEP_SERVER, AR_NONE},
    {35, 33, "XingHunUpdateTable", &g_XingHunUpdateTable, LF_KEEP_SERVER, AR_NONE},
    {36, 34, "XingPanDataTable", &g_XingPanDataTable, LF_KEEP_SERVER, AR_NONE},
    {37, 35, "CopyScenen", &g_CopySceneDataTable, LF_KEEP_SERVER, AR_NONE},
    {38, 36, "SkillStudy", &g_SkillStudyTable, LF_KEEP_SERVER, AR_NONE},
    {39, 37, "JiangHunUpdateLevel", &g_JiangHunUpdateLevelDataTable, LF_KEEP_SERVER | LF_NO_MAP, AR_NONE},
    {40, 38, "UniteItem", &g_UniteItemDataTable, LF_KEEP_SERVER | LF_NO_MAP, AR_NONE},
    {41, 39, "ActivityContent", &g_ActivityContentTable, LF_KEEP_SERVER, AR_NONE},
    {42, 40, "ActivitySummary", &g_ActivitySummaryTable, LF_KEEP_SERVER, AR_NONE},
    {43, 41, "Equip_JewelrySet", &g_JewelrySetsTable, LF_NONE, AR_NONE},
    {44, 42, "JewelrySetsEffect", &g_JewelrySetsEffectTable, LF_NONE, AR_NONE},
    {0, 43, "Compound_Material", &g_ForgeMaterialTable, LF_NONE, AR_NONE},
    {0, 44, "Compound_Smithing", &g_ForgeSmithingTable, LF_NONE, AR_NONE},
    {0, 45, "Compound_Special", &g_ForgeSpecialTable, LF_EMPTY_SERVER, AR_NONE},
    {18, 46, "item_%d", &g_ItemTable, LF_ITEM_FILE, AR_NONE},
    {19, 47, "Equip_%d", &g_EquipTable, LF_EQUIP_FILES, AR_NONE},
    {20, 48, "Medic_%d", &g_MedicTable, LF_ITEM_FILE, AR_NONE},
    {21, 49, "Stuff_%d", &g_StuffTable, LF_ITEM_FILE, AR_NONE},
    {22, 50, "Gem_%d", &g_GemTable, LF_ITEM_FILE, AR_NONE},
    {23, 51, "Ghost_%d", &g_GhostTable, LF_ITEM_FILE, AR_NONE},
    {45, 52, "DropItemGroup_001", &g_DropItemGroupTable, LF_NONE, AR_NONE},
    {46, 53, "SubEffect_001", &g_SubEffectTable, LF_NONE, AR_SUB_EFFECTS},
    {47, 54, "EffectTooltips", &g_EffectTooltipsTable, LF_NONE, AR_NONE},
    {48, 55, "RideItemExtraAttrib", &g_RideItemExtraAttribTable, LF_NONE, AR_NONE},
    {49, 56, "Role_Attrib", &g_PlayerTable, LF_NONE, AR_BASE_ATTRIBUTES},
    {50, 57, "NPC_NPC_YiBan", &g_NpcTable, LF_NONE, AR_NONE},
    {51, 58, "SellItems", &g_NpcSellItemsTable, LF_NONE, AR_NONE},
    {52, 59, "StallItems", &g_StallItemsTable, LF_NONE, AR_NONE},
    {53, 60, "NpcTalkPara", &g_NpcTalkParaTable, LF_NONE, AR_NONE},
    {54, 0, "SkillAttackID2FigureAttackID", &g_SkillAttackID2FigureAttackID, LF_NONE, AR_NONE},
    {55, 61, "NpcTalkInquiry", &g_NpcTalkInquiryTable, LF_NONE, AR_NONE},
    {56, 62, "ExpressionIcon", &g_ExpressionIconTable, LF_NONE, AR_NONE},
    {57, 63, "statelist", &g_StateListTable, LF_NONE, AR_NONE},
    {58, 64, "experience", &g_ExpTable, RAW, AR_EXPERIENCE},
    {59, 0, "Chat_Gfx_Icon", &g_ChatGfxIconTable, LF_NONE, AR_NONE},
    {60, 0, "Chat_Action_Words", &g_ChatActionWordsTable, LF_NONE, AR_NONE},
    {61, 65, "NPC_Effect", &g_NPCEffectTable, LF_RAW_SERVER, AR_NONE},
    {62, 66, "QBHousecarlSymbolSystem", &g_HousecarlSymbolSystem, LF_NONE, AR_NONE},
    {63, 67, "QBHousecarlExp", &g_HousecarlExp, RAW, AR_SUMMON_EXPERIENCE},
    {64, 68, "HCCompound", &g_HCCompound, LF_RAW_CLIENT, AR_NONE},
    {65, 69, "Equipupdate", &g_EquipupdateTable, KEEP, AR_NONE},
    {66, 70, "Transfer", &g_TransferTable, KEEP, AR_NONE},
    {67, 71, "LetteryItemsTable", &g_LetteryItemsTable, LF_NONE, AR_TURN_TABLE},
    {68, 72, "Prist_Effect", &g_PrestigeEffectTable, LF_NONE, AR_NONE},
    {69, 73, "EquipUpdate_1", &g_EquipupdateExTable, LF_KEEP_SERVER, AR_NONE},
    {70, 74, "HaveBesetLimit", &g_HaveBesetLimitExTable, LF_KEEP_SERVER | LF_NO_MAP, AR_NONE},
    {71, 75, "EquipUpdate_2", &g_RingSuitUpTable, LF_KEEP_SERVER | LF_NO_MAP_BIN, AR_NONE},
    {0, 76, "CheckItems", &g_CheckItemsTable, LF_KEEP_SERVER | LF_EMPTY_SERVER, AR_NONE},
    {74, 77, "ScrollConsolidate", &g_ScrollConsolidateTable, LF_KEEP_SERVER, AR_NONE},
    {75, 78, "Effect_GroupEx", &g_EffectGroupExTable, LF_KEEP_SERVER, AR_NONE},
    {72, 79, "ScrollExperience", &g_ScrollExperienceTable, LF_NONE, AR_NONE},
    {73, 80, "ScrollCP", &g_ScrollCPTable, LF_NONE, AR_NONE},
    {76, 81, "Compound_SpecialEx", &g_StilettoTable, LF_EMPTY_SERVER, AR_NONE},
    {77, 82, "Compound_Book", &g_CompoundBookTable, LF_EMPTY_SERVER, AR_NONE},
    {78, 83, "AttrExForSkill", &g_AttrExForSkillTable, LF_NONE, AR_NONE},
    {79, 84, "teamsystem", &g_TeamSystemTable, LF_NONE, AR_NONE},
    {80, 85, "fabaoexp", &g_FaBaoExpTable, LF_NONE, AR_NONE},
};
constexpr size_t kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

void Empty(CExcelTableMng& table)
{
    table.Reset();
}

class CDataLoad
{
public:
    explicit CDataLoad(bool server)
        : m_bServer(server),
          m_bBinary(CExcelTableMng::m_bReadBinFile != 0),
          m_pExt(m_bBinary ? ".bin" : ".txt"),
          m_strRoot(KV_GetRootPath())
    {
    }

    void Run(const SLoadStep& step)
    {
        const unsigned keep = m_bServer ? LF_KEEP_SERVER : LF_KEEP_CLIENT;
        const unsigned raw = m_bServer ? LF_RAW_SERVER : LF_RAW_CLIENT;
        const int option1 = (step.uFlags & raw) ? -1 : 1;
        const bool emptied = !(step.uFlags & keep);
        CExcelTableMng& table = *step.pTable;
        if (emptied) Empty(table);

        std::vector<std::string> paths;
        PathsOf(step, paths);
        if (step.uFlags & LF_EQUIP_FILES)
        {
            // Text mode: each file adds its rows; binary mode: the first file only.
            for (const std::string& path : paths)
            {
                const HRESULT hr = table.ReadFromExcelTextFile(path.c_str(), table.GetIDCol(), option1, -1);
                if (FAILED(hr) || hr == S_FALSE || !table.IsLoaded()) Fail(path);
            }
        }
        else
        {
            const HRESULT hr = table.ReadFromExcelTextFile(paths[0].c_str(), table.GetIDCol(), option1, -1);
            if (FAILED(hr) || !table.IsLoaded())
            {
                // A table read afresh is left empty; one read as it stands keeps its rows.
                if (emptied) Empty(table);
                Fail(paths[0]);
            }
        }
        After(step, paths.back());
    }

    // The files a step reads, in order, appended to `paths`.
    void PathsOf(const SLoadStep& step, std::vector<std::string>& paths) const
    {
        const bool map = !(step.uFlags & LF_NO_MAP) && !(m_bBinary && (step.uFlags & LF_NO_MAP_BIN));
        if (step.uFlags & LF_EQUIP_FILES)
        {
            const int files = m_bBinary ? 1 : kEquipFileCount;
            for (int i = 0; i < files; ++i) paths.push_back(PathOf(FileName(step.szName, i), map));
        }
        else
            paths.push_back(
                PathOf((step.uFlags & LF_ITEM_FILE) ? FileName(step.szName, 0) : std::string(step.szName), map));
    }

    int Failures() const { return m_nFailures; }

private:
    static std::string FileName(const char* pattern, int number)
    {
        char name[128];
        std::snprintf(name, sizeof(name), pattern, number);
        return name;
    }

    std::string PathOf(const std::string& name, bool map) const
    {
        const char* mapped = map ? GetNewExcelTableName(name.c_str()) : nullptr;
        char path[KV_PATH_SIZE * 2];
        std::snprintf(path, sizeof(path), "%s%s%s%s", m_strRoot.c_str(), "data\\", mapped ? mapped : name.c_str(),
                      m_pExt);
        return path;
    }

    void Fail(const std::string& path)
    {
        ++m_nFailures;
        OutputError(kReadFailed, kGameDataLoadSource, __LINE__, "Read Excel table failed <%s>!", path.c_str());
    }

    void After(const SLoadStep& step, const std::string& path)
    {
        switch (step.eAfter)
        {
            case AR_PRESTIGE_LEVELS:
                for (int level = 1; level < KV_PRESTIGE_LEVEL_COUNT; ++level)
                    GetPrestigeLevelDataByLevel(level, g_PrestigeLevelData[level]);
                break;
            case AR_BASE_ATTRIBUTES:
                FillBaseAttributes();
                break;
            case AR_EXPERIENCE:
                FillExperience(path);
                break;
            case AR_SUMMON_EXPERIENCE:
                FillSummonExperience();
                break;
            case AR_SUB_EFFECTS:
                // Only a server keeps an effect table; a client's stays empty.
                if (m_bServer && CKVSubEffectNewMng::m_pSubEffectNewMng)
                    CKVSubEffectNewMng::m_pSubEffectNewMng->Build(step.pTable);
                break;
            case AR_TURN_TABLE:
                // The server's lottery lists; the result is not needed here.
                if (m_bServer)
                    if (CKVTurnTableMng* turnTable = GetKVTurnTableMng()) turnTable->TurnTable_Load();
                break;
            case AR_NONE:
                break;
        }
        // Hand-overs to the server's operator manager; the four tables whose data lives only
        // in its lists are emptied once their list is built.
        if (m_bServer) FillOperatorList(step.pTable);
        if (m_bServer && (step.uFlags & LF_EMPTY_SERVER)) Empty(*step.pTable);
    }

    static void FillOperatorList(CExcelTableMng* table)
    {
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        if (!mng) return;
        if (table == &g_ForgeSpecialTable) mng->FillSpecialItemCombineList(&g_ForgeSpecialTable);
        if (table == &g_HCCompound) mng->FillHCCompoundList(&g_HCCompound);
        if (table == &g_CheckItemsTable) mng->FillCheckItemsFun(&g_CheckItemsTable);
        if (table == &g_StilettoTable) mng->FillSpecialItemStilettoList(&g_StilettoTable);
        if (table == &g_CompoundBookTable) mng->FillBookCompoundList(&g_CompoundBookTable);
        if (table == &g_AttrExForSkillTable) mng->FillXuanTianList(&g_AttrExForSkillTable);
    }

    static void FillBaseAttributes()
    {
        static constexpr int kFloat0[4] = {18, 19, 20, 21};
        static constexpr int kInt4[2] = {35, 36};
        static constexpr int kFloat6[4] = {14, 16, 37, 38};
        static constexpr int kInt11[5] = {70, 71, 72, 73, 74};
        static constexpr int kFloat16[4] = {75, 76, 77, 78};
        static constexpr int kInt20[4] = {10, 11, 12, 13};
        for (int i = 0; i < CKVPerson::BASE_ATTR_COUNT; ++i)
        {
            const int row = g_PlayerTable.FindLn(6, i);
            if (row < 0) continue;
            SBaseAttr& attr = CKVPerson::m_BaseAttr[i];
            for (int k = 0; k < 4; ++k) g_PlayerTable.Get(row, kFloat0[k], attr.fWord0[k], 0.0f);
            for (int k = 0; k < 2; ++k) g_PlayerTable.Get(row, kInt4[k], attr.nWord4[k], -1);
            for (int k = 0; k < 4; ++k) g_PlayerTable.Get(row, kFloat6[k], attr.fWord6[k], 0.0f);
            g_PlayerTable.Get(row, 22, attr.nWord10, -1);
            for (int k = 0; k < 5; ++k) g_PlayerTable.Get(row, kInt11[k], attr.nWord11[k], -1);
            for (int k = 0; k < 4; ++k) g_PlayerTable.Get(row, kFloat16[k], attr.fWord16[k], 0.0f);
            for (int k = 0; k < 4; ++k) g_PlayerTable.Get(row, kInt20[k], attr.nWord20[k], -1);
        }
    }

    static void FillExperience(const std::string& path)
    {
        const int rows = static_cast<int>(g_ExpTable.GetMaxLn());
        if (rows < KV_MAX_LEVEL)
            OutputError(kReadFailed, kGameDataLoadSource, __LINE__,
                        "Read Excel table failed <%s>!经验值数据表没有达到满级需要的数据！", path.c_str());
        for (int i = 0; i < rows && i < KV_MAX_LEVEL; ++i)
        {
            g_ExpTable.Get(i, 0, g_PlayerLevelExp[i], int64_t{0});
            g_ExpTable.Get(i, 1, g_PlayerLevelMinTime[i], -1);
            if (g_PlayerLevelExp[i] < 0 || (i > 0 && g_PlayerLevelExp[i] <= g_PlayerLevelExp[i - 1]))
                OutputError(kReadFailed, kGameDataLoadSource, __LINE__,
                            "经验值数据表<%s>填的有问题，经验值不是递增的！", path.c_str());
        }
    }

    static void FillSummonExperience()
    {
        const int rows = static_cast<int>(g_HousecarlExp.GetMaxLn());
        for (int i = 0; i < rows && i < KV_MAX_LEVEL; ++i) g_HousecarlExp.Get(i, 0, g_SummonLevelExp[i], int64_t{0});
    }

    bool m_bServer;
    bool m_bBinary;
    const char* m_pExt;
    std::string m_strRoot;
    int m_nFailures = 0;
};

int SkillReadFailures(int result)
{
    return result > 0 ? result : 0;
}

void ResetPrestigeLevels()
{
    for (SPrestigeLevelTableData& data : g_PrestigeLevelData) data.Clear();
}
}  // namespace

namespace
{
// The client's steps in the order it reads them.
struct SClientOrder
{
    std::array<const SLoadStep*, kStepCount> steps{};
    size_t count = 0;

    SClientOrder()
    {
        for (const SLoadStep& step : kSteps)
            if (step.nClient > 0) steps[count++] = &step;
        std::sort(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count),
                  [](const SLoadStep* a, const SLoadStep* b) { return a->nClient < b->nClient; });
    }
};

// The files a load's tables read, in order.
void TablePaths(bool server, std::vector<std::string>& paths)
{
    SkillTablePaths(KV_GetRootPath(), GetNewExcelTableName, server, paths);
    const CDataLoad list(server);
    if (server)
    {
        for (const SLoadStep& step : kSteps)
            if (step.nServer > 0) list.PathsOf(step, paths);
        return;
    }
    const SClientOrder order;
    for (size_t i = 0; i < order.count; ++i) list.PathsOf(*order.steps[i], paths);
}

std::string RecipePath()
{
    return std::string(KV_GetRootPath()) + "data\\CompoundRecipe.txt";
}
}  // namespace

void KV_LoadFiles(bool server, std::vector<std::string>& paths)
{
    TablePaths(server, paths);
    if (server) paths.push_back(RecipePath());
}

int KV_OnInitClientPart()
{
    CTableLoadScope files;
    if (CExcelTableMng::m_bReadBinFile && CTableLoadScope::Prefetching())
    {
        std::vector<std::string> paths;
        TablePaths(false, paths);
        files.Prefetch(std::move(paths));
    }
    const int skillFailures = SkillReadFailures(ReadClientNewSkillExcelTable(KV_GetRootPath(), GetNewExcelTableName));
    g_MineInfoTable.Reset();
    g_MineTraitTable.Reset();
    g_StaticSkillTable.Reset();
    ResetPrestigeLevels();

    const SClientOrder order;
    CDataLoad load(false);
    for (size_t i = 0; i < order.count; ++i) load.Run(*order.steps[i]);
    return skillFailures + load.Failures();
}

int KV_OnInit()
{
    CTableLoadScope files;
    if (CExcelTableMng::m_bReadBinFile && CTableLoadScope::Prefetching())
    {
        std::vector<std::string> paths;
        TablePaths(true, paths);
        files.Prefetch(std::move(paths));
    }
    const int skillFailures = SkillReadFailures(ReadNewSkillExcelTable(KV_GetRootPath(), GetNewExcelTableName));
    ResetPrestigeLevels();

    CDataLoad load(true);
    for (const SLoadStep& step : kSteps)
        if (step.nServer > 0) load.Run(step);
    // The optional per-recipe values of the compound outcomes; a missing file is no failure.
    CCompoundRecipeTable::Instance().Load(RecipePath().c_str());
    return skillFailures + load.Failures();
}

void KV_OnFini()
{
    // Every table that either load reads, including those a load reads as they stand.
    for (const SLoadStep& step : kSteps) Empty(*step.pTable);
    ReleaseSkillTables();
    CCompoundRecipeTable::Instance().Clear();
    if (CKVSubEffectNewMng::m_pSubEffectNewMng) CKVSubEffectNewMng::m_pSubEffectNewMng->Release();
}
