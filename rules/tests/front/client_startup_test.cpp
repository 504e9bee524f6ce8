// Client start-up over the data kit's folder: KV_InitClient, the data load and KV_Fini, in
// both file forms, damaged files, the experience checks, and a second start-up after the
// shutdown in the same process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "base/tables/TableFileBytes.h"
#include "datakit/DataKit.h"
#include "rules/data/GameDataLoad.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/CommandList.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVPaths.h"
#include "rules/front/KVStartup.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KvItemLookups.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/items/checks/KVCheckFunc_Relation.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "testing/base/error_log_capture.h"
#include "testing/temp_dir.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* kReadFailed = "Read Excel table failed <";

// Sets the folder's paths and the file form; restores the binary switch afterwards.
class ClientStartUp
{
public:
    ClientStartUp(const std::string& folder, int binary) : m_nSavedBinary(CExcelTableMng::m_bReadBinFile)
    {
        CExcelTableMng::m_bReadBinFile = binary;
        KV_SetResPath((folder + "\\data\\").c_str());
        KV_SetRootPath((folder + "\\").c_str());
        KV_SetLoadMode(0);
        KV_InitClient(2);
    }
    ~ClientStartUp()
    {
        KV_Fini();
        CExcelTableMng::m_bReadBinFile = m_nSavedBinary;
    }
    ClientStartUp(const ClientStartUp&) = delete;
    ClientStartUp& operator=(const ClientStartUp&) = delete;

private:
    int m_nSavedBinary;
};

// Messages of the log that report a failed read, and the paths they name.
std::vector<std::string> FailedReads(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> out;
    for (const std::string& line : capture.Lines())
        if (line.find(kReadFailed) != std::string::npos || line.find("经验值数据表") != std::string::npos)
            out.push_back(line);
    return out;
}

size_t FailedReadsIn(const std::vector<std::string>& texts)
{
    size_t count = 0;
    for (const std::string& text : texts)
        if (text.find(kReadFailed) != std::string::npos) ++count;
    return count;
}

std::string DataPath(const std::string& folder, const std::string& file)
{
    return folder + "\\data\\" + file;
}

int TextRows(const std::string& folder, const std::string& file)
{
    int rows = 0;
    if (std::FILE* f = std::fopen((folder + "/data/" + file).c_str(), "rb"))
    {
        int c = 0;
        while ((c = std::fgetc(f)) != EOF)
            if (c == '\n') ++rows;
        std::fclose(f);
    }
    return rows;
}

std::string CopyKit(const kvtest::TempDir& dir)
{
    const std::string folder = dir.File("kit");
    fs::copy(datakit::FixtureFolder(), folder, fs::copy_options::recursive);
    return folder;
}

void WriteExperience(const kvtest::TempDir& dir, int rows, int repeatAt)
{
    std::string text;
    long long exp = 0;
    for (int i = 0; i < rows; ++i)
    {
        if (i != repeatAt) exp += 100;
        text += std::to_string(exp) + "\t" + std::to_string(60 + i) + "\r\n";
    }
    dir.WriteFile("kit/data/experience.txt", text);
}
}  // namespace

TEST(ClientStartUpTest, LoadsTheKitInBothFormsAndAgainAfterShutdown)
{
    kvtest::ErrorLogCapture capture;
    const std::string folder = datakit::FixtureFolder();
    int firstEquipRows = -1;
    for (int binary : {1, 0, 1})
    {
        SCOPED_TRACE(binary);
        {
            ClientStartUp start(folder, binary);
            ASSERT_NE(gpKVObjList, nullptr);
            CKVObjList* list = gpKVObjList;
            EXPECT_EQ(list->GetMaxMaxKvObjs(), KV_CLIENT_OBJECT_SLOTS);
            KV_InitClient(2);  // a second call keeps the list
            EXPECT_EQ(gpKVObjList, list);
            EXPECT_EQ(KV_GetNetType(), 2);
            EXPECT_STREQ(KV_GetErrorFile(), "korvath.log");
            EXPECT_EQ(KV_GetNewExcelSwitch(), KV_NEW_EXCEL_CLIENT);
            EXPECT_NE(CMD_GetCommandByName("help"), nullptr);
            EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

            g_PrestigeLevelData[0].nCell[2] = 77;
            CKVPerson::m_BaseAttr[3] = SBaseAttr();
            EXPECT_EQ(KV_OnInitClientPart(), 0);
            EXPECT_THAT(FailedReads(capture), testing::IsEmpty());

            EXPECT_GT(g_ItemTable.GetMaxLn(), 0u);
            EXPECT_GT(g_StoreBoxGoodsExc.GetMaxLn(), 0u);
            EXPECT_GT(g_FaBaoExpTable.GetMaxLn() + g_TeamSystemTable.GetMaxLn(), 0u);
            EXPECT_GT(g_ChatGfxIconTable.GetMaxLn(), 0u);  // client-only table
            EXPECT_EQ(g_SummonIndexTable.GetMaxLn(), 0u);  // server-only table
            EXPECT_EQ(g_MineInfoTable.GetMaxLn(), 0u);
            CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
            ASSERT_NE(skills, nullptr);
            EXPECT_GT(skills->GetSkillTable().GetMaxLn(), 0u);

            // The binary Equip_0 holds the rows of all ten text files.
            const int equipRows = static_cast<int>(g_EquipTable.GetMaxLn());
            EXPECT_GT(equipRows, TextRows(folder, "Equip_0.txt"));
            if (firstEquipRows < 0) firstEquipRows = equipRows;
            EXPECT_EQ(equipRows, firstEquipRows);

            EXPECT_EQ(g_PrestigeLevelData[0].nCell[2], -1);
            EXPECT_EQ(g_PlayerLevelExp[0], 10);
            EXPECT_EQ(g_PlayerLevelExp[KV_MAX_LEVEL - 1], 10LL * 250 * 250 * 250 * 250);
            EXPECT_EQ(g_PlayerLevelMinTime[1], 120);
            EXPECT_EQ(g_SummonLevelExp[1], 40);
            EXPECT_EQ(KVD_GetPersonLevel(10), 1);
            const SBaseAttr& attr = CKVPerson::m_BaseAttr[3];
            EXPECT_EQ(attr.nWord10, 100);
            EXPECT_EQ(attr.nWord4[1], 50);
            EXPECT_EQ(attr.nWord11[4], 5);
            EXPECT_EQ(attr.nWord20[0], 10);
        }
        EXPECT_EQ(gpKVObjList, nullptr);
        EXPECT_EQ(KV_GetNetType(), 0);
        EXPECT_EQ(g_ItemTable.GetMaxLn(), 0u);
        EXPECT_EQ(g_EquipupdateTable.GetMaxLn(), 0u);
        EXPECT_EQ(g_TransferTable.GetMaxLn(), 0u);
        EXPECT_EQ(CKVSkillNewMng::m_pKVSkillNewMng->GetSkillTable().GetMaxLn(), 0u);
    }
    KV_Fini();  // without a start-up: harmless
    EXPECT_EQ(gpKVObjList, nullptr);
}

TEST(ClientStartUpTest, EachDamagedFileGivesOneFailureAndTheLoadGoesOn)
{
    struct Case
    {
        int binary;
        const char* file;
        const char* damage;  // "missing", "empty", "half" or "count"
        CExcelTableMng* table;
    };
    const Case cases[] = {
        {1, "Ghost_Gem.bin", "missing", &g_GhostGemTable}, {1, "item_0.bin", "empty", &g_ItemTable},
        {1, "NPC_NPC_YiBan.bin", "half", &g_NpcTable},     {1, "SubEffect_001.bin", "count", &g_SubEffectTable},
        {1, "newskill_001.Bin", "half", nullptr},          {0, "Ghost_Gem.txt", "empty", &g_GhostGemTable},
        {0, "StoreBox.txt", "missing", &g_StoreBoxExc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " " + c.damage);
        kvtest::TempDir dir;
        const std::string folder = CopyKit(dir);
        const std::string rel = std::string("kit/data/") + c.file;
        const std::string bytes = dir.ReadFile(rel);
        const std::string damage = c.damage;
        if (damage == "missing")
            fs::remove(dir.File(rel));
        else if (damage == "empty")
            dir.WriteFile(rel, "");
        else if (damage == "half")
            dir.WriteFile(rel, bytes.substr(0, bytes.size() / 2));
        else
        {
            // Every 32-bit word past the version made huge: counts beyond the file.
            std::string bad = bytes;
            for (size_t i = 8; i + 4 <= bad.size() && i < 64; i += 4) bad.replace(i, 4, "\xF0\xFF\xFF\x7F");
            dir.WriteFile(rel, bad);
        }

        kvtest::ErrorLogCapture capture;
        ClientStartUp start(folder, c.binary);
        EXPECT_EQ(KV_OnInitClientPart(), 1);
        const std::vector<std::string> failed = FailedReads(capture);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_NE(failed[0].find(std::string(kReadFailed) + DataPath(folder, c.file) + ">!"), std::string::npos)
            << failed[0];
        if (c.table)
        {
            EXPECT_EQ(c.table->GetMaxLn(), 0u);
        }
        EXPECT_GT(g_FaBaoExpTable.GetMaxLn() + g_TeamSystemTable.GetMaxLn(), 0u);  // the last reads
        EXPECT_GT(g_StoneProOddsExc.GetMaxLn(), 0u);
    }
}

// The files the load lists are those it reads, in its order: with no binary table in the kit,
// each read fails and names its file.
TEST(ClientStartUpTest, TheListedFilesAreThoseTheLoadReads)
{
    kvtest::TempDir dir;
    const std::string folder = CopyKit(dir);
    for (const auto& entry : fs::directory_iterator(folder + "/data"))
    {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bin" || ext == ".Bin") fs::remove(entry.path());
    }
    kvtest::ErrorLogCapture capture;
    ClientStartUp start(folder, 1);
    std::vector<std::string> listed;
    KV_LoadFiles(false, listed);
    EXPECT_EQ(KV_OnInitClientPart(), static_cast<int>(listed.size()));
    std::vector<std::string> failed;
    for (const std::string& line : FailedReads(capture))
    {
        if (line.find("经验值数据表") != std::string::npos) continue;  // the experience check, not a read
        const size_t at = line.find(kReadFailed);
        const size_t end = line.find(">!", at);
        if (at != std::string::npos && end != std::string::npos)
            failed.push_back(line.substr(at + std::strlen(kReadFailed), end - at - std::strlen(kReadFailed)));
    }
    EXPECT_EQ(failed, listed);
    EXPECT_EQ(listed.size(), 84u);
    EXPECT_EQ(listed.front(), DataPath(folder, "newskilldamage_001.Bin"));
    EXPECT_EQ(listed.back(), DataPath(folder, "fabaoexp.bin"));
}

// Files read ahead of the load give what the load reads in turn: a kit with a missing file
// and files cut short loads to the same failures, messages and tables either way.
TEST(ClientStartUpTest, ReadAheadGivesTheSameLoadAsReadingInTurn)
{
    kvtest::TempDir dir;
    const std::string folder = CopyKit(dir);
    fs::remove(dir.File("kit/data/Ghost_Gem.bin"));
    for (const char* file : {"NPC_NPC_YiBan.bin", "item_0.bin", "newskillattack_001.Bin", "fabaoexp.bin"})
    {
        const std::string rel = std::string("kit/data/") + file;
        const std::string bytes = dir.ReadFile(rel);
        dir.WriteFile(rel, bytes.substr(0, bytes.size() * 2 / 3));
    }
    struct SLoad
    {
        int failures = -1;
        std::vector<std::string> texts;
        std::vector<std::string> tables;  // each table as it saves, or "<not saved>"
    };
    auto load = [&](bool readAhead)
    {
        SLoad out;
        CTableLoadScope::SetPrefetch(readAhead);
        kvtest::ErrorLogCapture capture;
        {
            ClientStartUp start(folder, 1);
            out.failures = KV_OnInitClientPart();
            CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
            CExcelTableMng* tables[] = {&g_StoreBoxGoodsExc,
                                        &g_GhostGemTable,
                                        &g_GhostPotTable,
                                        &g_NpcTable,
                                        &g_NpcSellItemsTable,
                                        &g_ItemTable,
                                        &g_EquipTable,
                                        &g_SubEffectTable,
                                        &g_ExpTable,
                                        &g_TeamSystemTable,
                                        &g_FaBaoExpTable,
                                        skills ? &skills->GetSkillAttackTable() : nullptr,
                                        skills ? &skills->GetSkillTable() : nullptr};
            const std::string saved = dir.File(readAhead ? "ahead.bin" : "in_turn.bin");
            for (CExcelTableMng* table : tables)
            {
                fs::remove(saved);
                const bool ok = table && SUCCEEDED(table->Save(saved.c_str())) && fs::exists(saved);
                out.tables.push_back(ok ? dir.ReadFile(fs::path(saved).filename().string()) : "<not saved>");
            }
        }
        out.texts = capture.Texts();
        CTableLoadScope::SetPrefetch(false);
        return out;
    };
    const SLoad inTurn = load(false);
    const SLoad ahead = load(true);
    EXPECT_EQ(inTurn.failures, 5);
    EXPECT_EQ(ahead.failures, inTurn.failures);
    EXPECT_EQ(FailedReadsIn(inTurn.texts), 5u);
    EXPECT_EQ(ahead.texts, inTurn.texts);
    ASSERT_EQ(ahead.tables.size(), inTurn.tables.size());
    for (size_t i = 0; i < ahead.tables.size(); ++i) EXPECT_TRUE(ahead.tables[i] == inTurn.tables[i]) << "table " << i;
    EXPECT_EQ(inTurn.tables[1], "<not saved>");  // the missing file's table is empty
    EXPECT_NE(inTurn.tables[0], "<not saved>");  // the tables around it are read
    EXPECT_NE(inTurn.tables[9], "<not saved>");
}

TEST(ClientStartUpTest, ExperienceChecksReportButDoNotFail)
{
    struct Case
    {
        int rows;
        int repeatAt;  // row whose value equals the one before; -1 for none
        int messages;
    };
    for (const Case& c : {Case{300, -1, 0}, Case{249, -1, 1}, Case{250, 11, 1}, Case{250, -1, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, repeat at " << c.repeatAt);
        kvtest::TempDir dir;
        const std::string folder = CopyKit(dir);
        WriteExperience(dir, c.rows, c.repeatAt);
        g_PlayerLevelExp[KV_MAX_LEVEL - 1] = -7;

        kvtest::ErrorLogCapture capture;
        ClientStartUp start(folder, 0);
        EXPECT_EQ(KV_OnInitClientPart(), 0);
        EXPECT_EQ(FailedReads(capture).size(), static_cast<size_t>(c.messages));
        EXPECT_EQ(g_PlayerLevelExp[0], 100);
        EXPECT_EQ(g_PlayerLevelExp[KV_MAX_LEVEL - 1], c.rows < KV_MAX_LEVEL ? -7 : (c.repeatAt < 0 ? 25000 : 24900));
    }
}

// The client's rules: formulas, predicates, the hireling item lookups and the senders work
// with no operator manager, no command central and no person, player or room.
TEST(ClientStartUpTest, RulesAnswerWithoutAServerWorld)
{
    ClientStartUp start(datakit::FixtureFolder(), 1);
    ASSERT_EQ(KV_OnInitClientPart(), 0);
    EXPECT_EQ(CKVOperatorMng::m_pKVOperatorMng, nullptr);
    EXPECT_EQ(gpKVCmdCentral, nullptr);
    EXPECT_EQ(gRoomList.GetCount() + gPersonList.GetCount() + gPlayerList.GetCount(), 0);

    const SFormulaParameter& p = gFormulaParaSet;
    const auto& attack = p.KVF_Attrib_Calc_BaseAttackPointP;
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_BaseAttackPointP(10, 1, 0.5f), 10 * attack.P1[1] * attack.C1 + 0.5f);
    EXPECT_EQ(KVF_Attrib_Calc_BaseExperienceOfLevel(300, 2), KVF_Attrib_Calc_BaseExperienceOfLevel(250, 2));
    EXPECT_FLOAT_EQ(KVF_Attrib_Calc_TurnSpeed(-1), -1.0f);
    EXPECT_EQ(KVF_Fight_Dice_Deathblow(100), 1);
    EXPECT_EQ(KVF_Item_Is_CanDressToPos(3, 0, std::vector<int>(18, -1).data(), nullptr), 1);
    EXPECT_EQ(IsChiBang(7200001), 1);
    EXPECT_EQ(GetBookLevel(431565), 15);

    int found = 0;
    EXPECT_EQ(GetItemTableDataInt(440002, 18, &found), 100);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(GetItemTableDataInt(440002, 88, nullptr), 1);
    const auto& hp = p.KV_Attrib_Housecral_HPMAX;
    EXPECT_FLOAT_EQ(KV_Attrib_Housecral_HPMAX(10, 1.5f, 5, 7.0f), (5 * hp.C3 + 10 * hp.C2 * 1.5f + 7.0f) * hp.C1);
    EXPECT_FLOAT_EQ(KV_Attrib_Housecarl_BaseValueEx(1, 1, 1, 1, 2, 1, 1), 6.0f);

    ShowRollMsg(nullptr, 1u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    SendRollMsgToAllPlayer(30, 1u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    SendRollMsgToAllPlayer(30, u"x", MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    SendSystemMsg(u"x", 3, 0, 0, 0, 0);
    AddPublicMessage(nullptr, u"x", 0, 0);
    EXPECT_EQ(GetNationIsOpenLgc(), 0);
    EXPECT_EQ(CKVOperatorMng::GetPlayerByCRID(0), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetRoomBySceneID(30), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetPersonByExcelID(1), nullptr);
    EXPECT_EQ(CKVOperatorMng::KVGetOnlineUserInfoByGlobleID(1, 1), nullptr);
    EXPECT_EQ(FindObjectByAlias("x", 0), nullptr);
    EXPECT_EQ(ThisPlayer(), nullptr);

    // The sub-effect table is read but only a server builds the effects from it.
    EXPECT_GT(g_SubEffectTable.GetMaxLn(), 0u);
    ASSERT_NE(CKVSubEffectNewMng::m_pSubEffectNewMng, nullptr);
    EXPECT_EQ(CKVSubEffectNewMng::m_pSubEffectNewMng->GetNumber(), 0u);
    EXPECT_EQ(CKVSubEffectNewMng::m_pSubEffectNewMng->GetEffectByID(1), nullptr);
    EXPECT_STREQ(CKVSubEffectNewMng::GetEffectNameByType(40), "力量");
    SGetRelationPara relation;
    relation.nAttackerSide = -1;
    relation.nTargetSide = 1;
    EXPECT_EQ(EX_GetRelation(&relation), RELATION_ENEMY);
    EXPECT_EQ(EX_GetRelationEx(nullptr, nullptr, 0), RELATION_NEUTRAL);
    EXPECT_EQ(EX_IsCanUseSkill(1, 3), 1);
    EXPECT_EQ(GetXingHunType(1200000), 1);
    EXPECT_FLOAT_EQ(CalculateEffectValue(2, 1, 0, 2.5f, 0.0f, 40, 0, 0, 0, 0), 3.0f);
}
