// The data kit: the fixture's folder holds every file of both loads, each table reads the
// same cells from its text and binary forms, binary rows are found through their ID index,
// the rows are coherent, and the library writes the same bytes as the fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "base/tables/ExcelTableMng.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "brelix/BXMemoryFile.h"
#include "datakit/DataKit.h"
#include "rules/data/FSDExcelTable.h"
#include "rules/data/FlexiExcelTable.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/KVPaths.h"
#include "testing/base/error_log_capture.h"
#include "testing/game_server_shop.h"
#include "testing/temp_dir.h"

namespace
{
using datakit::SKitTable;

std::string Folder()
{
    return datakit::FixtureFolder();
}

// The table read from its text files, or from its binary file.
std::unique_ptr<CExcelTableMng> ReadText(const SKitTable& t, const std::string& data)
{
    auto table = t.make();
    const int old = CExcelTableMng::IsReadBinFile();
    CExcelTableMng::EnableReadBinFile(0);
    const int idCol = dynamic_cast<CFSDExcelTable*>(table.get()) ? table->GetIDCol() : 0;
    for (const auto& f : t.textFiles)
        EXPECT_GE(table->ReadFromExcelTextFile((data + "/" + f).c_str(), idCol, t.headerLines, -1), 0) << f;
    CExcelTableMng::EnableReadBinFile(old);
    return table;
}

std::unique_ptr<CExcelTableMng> ReadBin(const SKitTable& t, const std::string& data)
{
    auto table = t.make();
    EXPECT_EQ(table->Read((data + "/" + t.binFile).c_str()), S_OK) << t.binFile;
    return table;
}

// A row's binary record.
std::string RowBytes(CExcelTableMng& table, DWORD row)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(256, 256), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        table.GetItemByIndex(row)->BinSerialize(ar);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
}

// Every cell of a typed table, as text, by the column's value type.
std::vector<std::string> Cells(CFSDExcelTable& t, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < t.GetMaxCol(); ++c)
    {
        const TABLE_ITEM_VALUE_TYPE type = t.GetColValueType(c);
        if (type == TIVT_STRING)
        {
            const char* s = static_cast<CFlexiExcelTable&>(t).GetString(row, c);
            out.push_back(s ? s : "<null>");
        }
        else if (type >= TIVT_FLOAT && type <= TIVT_FLOAT_LAST)
        {
            float f = 0;
            t.GetFloatValue(row, c, f, -7.0f);
            out.push_back(std::to_string(f));
        }
        else if (type >= TIVT_INT64 && type <= TIVT_INT64_LAST)
        {
            int64_t v = 0;
            t.GetInt64Value(row, c, v, -7);
            out.push_back(std::to_string(v));
        }
        else
        {
            DWORD v = 0;
            t.GetDWORDValue(row, c, v, 7);
            out.push_back(std::to_string(v));
        }
    }
    return out;
}

// Every table of the fixture, read from its binary file, by name.
class KitTables
{
public:
    explicit KitTables(const std::string& data)
    {
        for (const auto& t : datakit::KitTables()) m_tables[t.name] = ReadBin(t, data);
    }
    CFSDExcelTable& Typed(const std::string& name) { return dynamic_cast<CFSDExcelTable&>(*m_tables.at(name)); }
    CExcelTableMng& Any(const std::string& name) { return *m_tables.at(name); }
    int Int(const std::string& name, int row, int col)
    {
        int v = -7;
        Typed(name).GetIntValue(row, col, v, -7);
        return v;
    }
    // True when the table has a row with that ID, found through its ID index.
    bool Has(const std::string& name, int64_t id)
    {
        return Any(name).GetIndexByID(static_cast<DWORD>(id)) != 0xFFFFFFFFu;
    }
    bool HasItem(int64_t id)
    {
        for (const char* t : {"item_0", "Equip_0", "Medic_0", "Stuff_0", "Gem_0", "Ghost_0"})
            if (Has(t, id)) return true;
        return false;
    }

private:
    std::map<std::string, std::unique_ptr<CExcelTableMng>> m_tables;
};

class DataKitFolder : public ::testing::Test
{
protected:
    void SetUp() override { m_data = Folder() + "/data"; }
    std::string m_data;
};

TEST_F(DataKitFolder, HoldsEveryFileOfBothLoadsUnderTheRootAndResourcePaths)
{
    // The base names both loads read, "Equip_%d" as Equip_0 to Equip_9 (".txt") and Equip_0 (".bin").
    const char* const names[] = {"StoreBoxGoods",
                                 "StoreBox",
                                 "StoreKeyBox",
                                 "StoneProOddsExc",
                                 "StoneCondition",
                                 "StoneLevelDamage",
                                 "Ghost_Gem",
                                 "Ghost_Pot",
                                 "Reward_Task_1",
                                 "Sort_Task_1",
                                 "Sort_Task_Prize",
                                 "Effect_Group",
                                 "Prestige_Level",
                                 "Summon_Index",
                                 "MineInfo",
                                 "MineTrait",
                                 "AthleticsSceneData",
                                 "PropSaleSysData",
                                 "PromotionGiftData",
                                 "SuitItemInfo",
                                 "StaticSkillTable",
                                 "SoldierSoulSuitTable",
                                 "SoldierSoulMainEffect",
                                 "SoldierSoulEffectLevelUpTable",
                                 "SoldierSoulLevelupTable",
                                 "JingLianJingJie",
                                 "ExceltexttableBoxdiaoluo",
                                 "GetAwardBagTable",
                                 "Skillmaxlevel_Table",
                                 "SoldExchanger",
                                 "ChibangEffect",
                                 "ChiBangUpGrade",
                                 "XingHunUpdateTable",
                                 "XingPanDataTable",
                                 "CopyScenen",
                                 "SkillStudy",
                                 "JiangHunUpdateLevel",
                                 "UniteItem",
                                 "ActivityContent",
                                 "ActivitySummary",
                                 "Equip_JewelrySet",
                                 "JewelrySetsEffect",
                                 "Compound_Material",
                                 "Compound_Smithing",
                                 "Compound_Special",
                                 "item_0",
                                 "Equip_0",
                                 "Medic_0",
                                 "Stuff_0",
                                 "Gem_0",
                                 "Ghost_0",
                                 "DropItemGroup_001",
                                 "SubEffect_001",
                                 "EffectTooltips",
                                 "RideItemExtraAttrib",
                                 "Role_Attrib",
                                 "NPC_NPC_YiBan",
                                 "SellItems",
                                 "StallItems",
                                 "NpcTalkPara",
                                 "SkillAttackID2FigureAttackID",
                                 "NpcTalkInquiry",
                                 "ExpressionIcon",
                                 "statelist",
                                 "experience",
                                 "Chat_Gfx_Icon",
                                 "Chat_Action_Words",
                                 "NPC_Effect",
                                 "QBHousecarlSymbolSystem",
                                 "QBHousecarlExp",
                                 "HCCompound",
                                 "Equipupdate",
                                 "Transfer",
                                 "LetteryItemsTable",
                                 "Prist_Effect",
                                 "EquipUpdate_1",
                                 "HaveBesetLimit",
                                 "EquipUpdate_2",
                                 "CheckItems",
                                 "ScrollConsolidate",
                                 "Effect_GroupEx",
                                 "ScrollExperience",
                                 "ScrollCP",
                                 "Compound_SpecialEx",
                                 "Compound_Book",
                                 "AttrExForSkill",
                                 "teamsystem",
                                 "fabaoexp"};
    ASSERT_EQ(std::size(names), 88u);
    // Paths as the library builds them: root "OUT\" + "data\" + name; resource "OUT\data\" + name.
    const std::string data = Folder() + "\\data\\";
    std::vector<std::string> files;
    for (const char* n : names) files.insert(files.end(), {std::string(n) + ".txt", std::string(n) + ".bin"});
    for (int k = 1; k < 10; ++k) files.push_back("Equip_" + std::to_string(k) + ".txt");
    for (const char* n :
         {"newskill_001", "newskillunit_001", "newskillattack_001", "newskilldamage_001", "poison", "Skill_Limit"})
        files.insert(files.end(), {std::string(n) + ".txt", std::string(n) + ".Bin"});
    files.insert(files.end(),
                 {"para.cfg", "FormulaParameter.cfg", "LoadNewExecl.cfg", "CompoundRecipe.txt", "Scene.idx"});
    for (const auto& f : files)
    {
        CBXFile file;
        EXPECT_EQ(file.Open((data + f).c_str(), CBXFile::modeRead), S_OK) << f;
        EXPECT_GT(file.GetLength(), 0) << f;
    }
    EXPECT_EQ(datakit::KitTables().size(), 88u + 6u);
}

TEST_F(DataKitFolder, EveryTableHoldsTheSameCellsInBothFormsAndFindsBinaryRowsByID)
{
    for (const auto& t : datakit::KitTables())
    {
        SCOPED_TRACE(t.name);
        auto text = ReadText(t, m_data);
        auto bin = ReadBin(t, m_data);
        ASSERT_GT(bin->GetMaxLn(), 0u);
        ASSERT_EQ(text->GetMaxLn(), bin->GetMaxLn());
        auto* typedText = dynamic_cast<CFSDExcelTable*>(text.get());
        auto* typedBin = dynamic_cast<CFSDExcelTable*>(bin.get());
        const int idCol = bin->GetIDCol();
        for (DWORD r = 0; r < bin->GetMaxLn(); ++r)
        {
            const int row = static_cast<int>(r);
            if (typedBin)
                ASSERT_EQ(Cells(*typedText, row), Cells(*typedBin, row)) << "row " << r;
            else
                ASSERT_EQ(RowBytes(*text, r), RowBytes(*bin, r)) << "row " << r;
            if (idCol < 0) continue;
            DWORD id = 0xFFFFFFFFu;
            if (typedBin)
                typedBin->GetDWORDValue(row, idCol, id, 0xFFFFFFFFu);
            else
                id = bin->GetItemByIndex(r)->m_dwID;
            if (id == 0xFFFFFFFFu) continue;
            const DWORD found = bin->GetIndexByID(id);
            ASSERT_LT(found, bin->GetMaxLn()) << "ID " << id;
            // A key that several rows share (goods levels) finds one of them.
            DWORD foundID = 0;
            if (typedBin)
                typedBin->GetDWORDValue(static_cast<int>(found), idCol, foundID, 0);
            else
                foundID = bin->GetItemByIndex(found)->m_dwID;
            ASSERT_EQ(foundID, id);
        }
    }
}

TEST_F(DataKitFolder, RowsNameOnlyIDsThatExist)
{
    KitTables k(m_data);
    // Item IDs lie in the ranges of their tables.
    const std::map<std::string, std::set<int>> types = {
        {"item_0", {1, 7, 8, 9}}, {"Equip_0", {2, 10, 111, 112, 113, 114, 115, 116}},
        {"Medic_0", {3}},         {"Stuff_0", {4}},
        {"Gem_0", {5}},           {"Ghost_0", {11}}};
    for (const auto& [name, allowed] : types)
    {
        auto& t = k.Typed(name);
        for (int r = 0; r < static_cast<int>(t.GetMaxLn()); ++r)
        {
            const int id = k.Int(name, r, 1);
            EXPECT_TRUE(allowed.count(GetItemTableTypeByItemID(id))) << name << " " << id;
            EXPECT_TRUE(k.Has("SubEffect_001", k.Int(name, r, 56))) << id;
            EXPECT_TRUE(k.Has("Effect_Group", k.Int(name, r, 72))) << id;
            EXPECT_TRUE(k.Has("Effect_GroupEx", k.Int(name, r, 72))) << id;
        }
    }
    EXPECT_EQ(k.Any("Equip_0").GetMaxLn(), 25u);  // the rows of all ten text files
    EXPECT_TRUE(k.Has("item_0", datakit::kPlaceholderItemID));

    // Drop packs: each entry an existing item or pack, and pack 1 nests pack 2, which nests pack 3.
    auto& packs = k.Typed("DropItemGroup_001");
    std::set<int> nested;
    for (int r = 0; r < static_cast<int>(packs.GetMaxLn()); ++r)
    {
        const int count = k.Int("DropItemGroup_001", r, 3);
        ASSERT_GT(count, 0);
        for (int e = 0; e < count; ++e)
        {
            const int id = k.Int("DropItemGroup_001", r, 4 + e);
            if (GetItemTableTypeByItemID(id) == 0)
            {
                EXPECT_TRUE(k.Has("DropItemGroup_001", id));
                nested.insert(id);
            }
            else
            {
                EXPECT_TRUE(k.HasItem(id)) << id;
            }
        }
    }
    EXPECT_EQ(nested, (std::set<int>{2, 3}));

    // NPCs with their sales, stalls and talk rows; the first NPC's name is GBK text.
    for (int r = 0; r < static_cast<int>(k.Any("SellItems").GetMaxLn()); ++r)
    {
        EXPECT_TRUE(k.Has("NPC_NPC_YiBan", k.Int("SellItems", r, 0)));
        EXPECT_TRUE(k.HasItem(k.Int("SellItems", r, 2)));
    }
    for (int r = 0; r < static_cast<int>(k.Any("StallItems").GetMaxLn()); ++r)
    {
        EXPECT_TRUE(k.HasItem(k.Int("StallItems", r, 0)));
        EXPECT_TRUE(k.Has("NPC_NPC_YiBan", k.Int("StallItems", r, 1)));
    }
    EXPECT_STREQ(static_cast<CFlexiExcelTable&>(k.Typed("NPC_NPC_YiBan")).GetString(0, 1), "村长");

    // The six start models, filed under 0 to 5.
    const char* const models[] = {"ManZu_ZhuJue_NvXia_Nv_001",        "HanZu_ZhuJue_WuJiang_Nan_001",
                                  "HanZu_ZhuJue_GongJianShou_Nv_001", "ManZu_ZhuJue_PaoTouShi_Nan_001",
                                  "HanZu_ZhuJue_ShuShi_Nan_001",      "HanZu_ZhuJue_MouShi_Nv_001"};
    auto& roles = static_cast<CFlexiExcelTable&>(k.Typed("Role_Attrib"));
    for (int p = 0; p < 6; ++p)
    {
        const int row = roles.FindLn(0, models[p]);
        ASSERT_GE(row, 0) << models[p];
        EXPECT_EQ(k.Int("Role_Attrib", row, 6), p);
    }

    // Experience curves: 250 strictly rising rows; prestige levels 0 to 7.
    for (const char* name : {"experience", "QBHousecarlExp"})
    {
        auto& t = k.Typed(name);
        ASSERT_EQ(t.GetMaxLn(), 250u) << name;
        int64_t last = -1;
        for (int r = 0; r < 250; ++r)
        {
            int64_t v = -1;
            t.GetInt64Value(r, 0, v, -1);
            EXPECT_GT(v, last) << name << " row " << r;
            last = v;
        }
    }
    for (int level = 0; level <= 7; ++level) EXPECT_TRUE(k.Has("Prestige_Level", level));

    // Skills down to the sub-effects of their damages.
    auto& skills = k.Any("newskill_001");
    for (DWORD r = 0; r < skills.GetMaxLn(); ++r)
    {
        EXPECT_TRUE(k.Has("newskillunit_001", r + 1));
        EXPECT_TRUE(k.Has("newskillattack_001", r + 1));
        EXPECT_TRUE(k.Has("newskilldamage_001", r + 1));
    }
    // The skills a profession names (the skill window's rows, the default and the right-button
    // skill, the mounted attack) exist and are skills to the player data (item type 41), or -1.
    for (int column = 39; column <= 61; ++column)
    {
        const int64_t id = k.Int("Role_Attrib", 0, column);
        if (id == -1) continue;
        EXPECT_TRUE(k.Has("newskill_001", id)) << column;
        EXPECT_EQ(GetUIItemTypeByID(static_cast<int>(id)), 41) << column;
    }
    // The plain attack is a skill the player data takes for one (item type 41).
    EXPECT_TRUE(k.Has("newskill_001", datakit::kKitAttackSkillID));
    EXPECT_EQ(GetUIItemTypeByID(static_cast<int>(datakit::kKitAttackSkillID)), 41);

    // Other references, by table and column; -1 names nothing.
    struct SRef
    {
        const char* table;
        int col;
        const char* target;  // a table, or "item" for the six item tables
    };
    const SRef refs[] = {
        {"StoreBoxGoods", 1, "item"},
        {"StoreBox", 1, "item"},
        {"StoreKeyBox", 2, "item"},
        {"Ghost_Pot", 0, "item"},
        {"UniteItem", 0, "item"},
        {"LetteryItemsTable", 0, "item"},
        {"CheckItems", 0, "item"},
        {"ChibangEffect", 1, "item"},
        {"Equip_JewelrySet", 0, "item"},
        {"ScrollConsolidate", 0, "item"},
        {"ChibangEffect", 2, "SubEffect_001"},
        {"ScrollConsolidate", 6, "SubEffect_001"},
        {"Effect_Group", 1, "SubEffect_001"},
        {"Effect_Group", 3, "SubEffect_001"},
        {"Effect_GroupEx", 1, "SubEffect_001"},
        {"SkillStudy", 1, "newskill_001"},
        {"NPC_NPC_YiBan", 46, "newskill_001"},
        {"Role_Attrib", 60, "newskill_001"},
        {"Summon_Index", 0, "NPC_NPC_YiBan"},
        {"NpcTalkPara", 0, "NPC_NPC_YiBan"},
        {"NpcTalkInquiry", 0, "NPC_NPC_YiBan"},
        {"QBHousecarlSymbolSystem", 0, "NPC_NPC_YiBan"},
    };
    for (const SRef& ref : refs)
        for (int r = 0; r < static_cast<int>(k.Any(ref.table).GetMaxLn()); ++r)
        {
            const int id = k.Int(ref.table, r, ref.col);
            if (id == -1) continue;
            EXPECT_TRUE(std::string(ref.target) == "item" ? k.HasItem(id) : k.Has(ref.target, id))
                << ref.table << " row " << r << " column " << ref.col << ": " << id;
        }
}

// The client and the server read these two with and without a header line.
TEST_F(DataKitFolder, TablesReadWithAndWithoutAHeaderLineGiveTheSameRows)
{
    for (const auto& t : datakit::KitTables())
    {
        if (t.name != "NPC_Effect" && t.name != "HCCompound") continue;
        SKitTable noHeader = t;
        noHeader.headerLines = -1;
        auto with = ReadText(t, m_data);
        auto without = ReadText(noHeader, m_data);
        ASSERT_GT(with->GetMaxLn(), 0u) << t.name;
        ASSERT_EQ(with->GetMaxLn(), without->GetMaxLn()) << t.name;
        for (DWORD r = 0; r < with->GetMaxLn(); ++r)
            EXPECT_EQ(Cells(dynamic_cast<CFSDExcelTable&>(*with), static_cast<int>(r)),
                      Cells(dynamic_cast<CFSDExcelTable&>(*without), static_cast<int>(r)))
                << t.name;
    }
}

TEST_F(DataKitFolder, FormulaParametersLoadWithThePlaceholderItem)
{
    kvtest::ErrorLogCapture capture;
    SFormulaParameter p;
    EXPECT_EQ(p.Load((m_data + "/FormulaParameter.cfg").c_str()), 0);
    EXPECT_EQ(p.ItemInvalidExcelID, datakit::kPlaceholderItemID);
    EXPECT_THAT(capture.Texts(), ::testing::IsEmpty());  // every key present
}

// The scene library loads whole; links and copy-scene rows name scenes it holds, and room
// indexes find their scenes.
TEST_F(DataKitFolder, SceneLibraryHoldsEveryScenePlayersAreSentTo)
{
    CSceneLib lib;
    ASSERT_EQ(lib.Load((Folder() + "\\data\\Scene.idx").c_str(), 1, 0, 1, 1), S_OK);
    lib.InitKvIndexMap();
    std::set<DWORD> rooms;
    for (const DWORD id : {1u, 2u, 3u, 19u})
    {
        const SSceneAttrib* scene = lib.GetSceneAttrib(id);
        ASSERT_NE(scene, nullptr) << id;
        EXPECT_EQ(lib.GetSceneIDByKvIndex(scene->GetKvIndex()), id);
        EXPECT_GE(scene->m_nDefaultCountry, -1);
        EXPECT_LE(scene->m_nDefaultCountry, 2);
        ASSERT_GT(scene->GetNumLinks(), 0) << id;
        for (int k = 0; k < scene->GetNumLinks(); ++k)
            EXPECT_NE(lib.GetSceneAttrib(scene->GetConstLink(k)->m_dwRemoteSceneID), nullptr) << id;
        rooms.insert(lib.GetSceneIDByKvIndex(scene->GetKvIndex()));
    }
    EXPECT_EQ(rooms.size(), 4u);
    EXPECT_STREQ(lib.GetMapFileName(1), "scene_001.map");
    EXPECT_EQ(lib.GetSceneIDByKvIndex("Room_019"), 19u);
    EXPECT_EQ(lib.GetSceneAttrib(10002), lib.GetSceneAttrib(2));  // a copy of scene 2

    KitTables k(m_data);
    for (int r = 0; r < static_cast<int>(k.Any("CopyScenen").GetMaxLn()); ++r)
        EXPECT_NE(lib.GetSceneAttrib(static_cast<DWORD>(k.Int("CopyScenen", r, 1))), nullptr) << r;
}

// Both start-ups read the kit's "LoadNewExecl.cfg" from the resource path without a report.
TEST_F(DataKitFolder, LoadNewExeclReadsInBothModesWithoutAFailure)
{
    kvtest::ErrorLogCapture capture;
    KV_SetResPath((Folder() + "\\data\\").c_str());
    EXPECT_EQ(KV_LoadNewExecl(1), S_OK);
    EXPECT_EQ(KV_GetNewExcelSwitch(), 0);
    EXPECT_STREQ(GetNewExcelTableName("item_0"), "item_0");
    EXPECT_EQ(KV_LoadNewExecl(0), S_OK);
    EXPECT_EQ(KV_GetNewExcelSwitch(), KV_NEW_EXCEL_CLIENT);
    EXPECT_STREQ(KV_GetServerName(0), "测试服务器1");
    EXPECT_STREQ(KV_GetServerName(9), "测试服务器10");
    EXPECT_TRUE(capture.Texts().empty());
    KV_SetResPath("");
}

TEST_F(DataKitFolder, TheLibraryWritesTheFixturesBytesAgain)
{
    kvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(datakit::WriteDataKit(dir.Path(), {}, &error)) << error;
    std::vector<std::string> files = {"para.cfg", "FormulaParameter.cfg", "LoadNewExecl.cfg", "CompoundRecipe.txt",
                                      "Scene.idx"};
    for (const auto& t : datakit::KitTables())
    {
        files.insert(files.end(), t.textFiles.begin(), t.textFiles.end());
        files.push_back(t.binFile);
    }
    for (const auto& f : files)
    {
        const std::string bytes = kvtest::ReadWholeFile(m_data + "/" + f);
        EXPECT_FALSE(bytes.empty()) << f;
        EXPECT_TRUE(bytes == kvtest::ReadWholeFile(dir.File("data/" + f))) << f;
    }
}

// The awards and rankings of the loopback peer name a sort task the kit has, with its name and levels.
TEST(DataKitPeer, ThePeersSortTaskIsTheKitsFirst)
{
    EXPECT_EQ(static_cast<int64_t>(kvtest::kPeerSortTask), int64_t{datakit::kKitFirstSortTask});
}

TEST(DataKitScale, BenchmarkScaleGivesTheRowCountsOfTheLoadBenchmark)
{
    kvtest::TempDir dir;
    const datakit::SKitOptions options{datakit::EKitScale::Benchmark};
    std::string error;
    ASSERT_TRUE(datakit::WriteDataKit(dir.Path(), options, &error)) << error;
    const std::map<std::string, DWORD> exact = {
        {"item_0", 5000},           {"NPC_NPC_YiBan", 2000},      {"SubEffect_001", 2000},      {"newskill_001", 1000},
        {"newskillunit_001", 1000}, {"newskillattack_001", 1000}, {"newskilldamage_001", 1000}, {"poison", 1000},
        {"Skill_Limit", 1000}};
    for (const auto& t : datakit::KitTables(options))
    {
        auto table = ReadBin(t, dir.Path() + "/data");
        const auto it = exact.find(t.name);
        if (it != exact.end())
            EXPECT_EQ(table->GetMaxLn(), it->second) << t.name;
        else
            EXPECT_GE(table->GetMaxLn(), 200u) << t.name;
    }
    EXPECT_EQ(ReadText(datakit::KitTables(options)[0], dir.Path() + "/data")->GetMaxLn(), 1000u);
}

TEST(DataKitProgram, RefusesAFolderItCannotMake)
{
    kvtest::TempDir dir;
    dir.WriteFile("file", "x");
    std::string error;
    EXPECT_FALSE(datakit::WriteDataKit(dir.File("file"), {}, &error));
    EXPECT_NE(error.find("data"), std::string::npos);
}
}  // namespace
