#include "rules/records/SkillTableLoad.h"

#include <string>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/records/SkillRows.h"
#include "rules/records/SkillSideTables.h"

namespace
{
constexpr DWORD kSkillTableLoadReadFailed = 0xE0010001;
constexpr const char* kSkillTableLoadSource = "KVSkillNew_ReadData";

class CSkillTableReader
{
public:
    CSkillTableReader(const char* rootPath, SkillTableNameMap mapName)
        : m_strRoot(rootPath ? rootPath : ""),
          m_pMapName(mapName),
          m_pExt(CExcelTableMng::m_bReadBinFile ? ".Bin" : ".txt")
    {
    }

    // One of the four skill tables (null when there is no manager).
    void ReadSkillTable(CExcelTableMng* table, const char* name)
    {
        const std::string path = PathOf(name);
        HRESULT hr = E_FAIL;
        if (table)
        {
            table->Reset();
            if (CExcelTableMng::m_bReadBinFile)
                hr = table->Read(path.c_str());
            else
                hr = table->ReadFromExcelTextFile(path.c_str(), 0, 1, -1);
        }
        Check(table, hr, path);
    }

    // A side table, through its own reader (binary or text by the same switch).
    void ReadSideTable(CFSDExcelTable& table, const char* name)
    {
        const std::string path = PathOf(name);
        table.Reset();
        Check(&table, table.ReadFromExcelTextFile(path.c_str(), table.GetIDCol(), 1, -1), path);
    }

    int Failures() const { return m_nFailures; }

    std::string PathOf(const char* name) const
    {
        const char* mapped = m_pMapName ? m_pMapName(name) : nullptr;
        return m_strRoot + "data\\" + (mapped ? mapped : name) + m_pExt;
    }

    void Check(CExcelTableMng* table, HRESULT hr, const std::string& path)
    {
        if (table && SUCCEEDED(hr) && table->IsLoaded()) return;
        ++m_nFailures;
        if (table) table->Reset();
        OutputError(kSkillTableLoadReadFailed, kSkillTableLoadSource, __LINE__, "Read Excel table failed <%s>!",
                    path.c_str());
    }

    std::string m_strRoot;
    SkillTableNameMap m_pMapName;
    const char* m_pExt;
    int m_nFailures = 0;
};

// Damage, attack, unit, skill: each row links the rows of the table below it.
constexpr const char* kSkillLoadFourTables[] = {"newskilldamage_001", "newskillattack_001", "newskillunit_001",
                                                "newskill_001"};
constexpr const char* kSkillLoadPoison = "poison";
constexpr const char* kSkillLoadLimit = "Skill_Limit";

void ReadFourTables(CSkillTableReader& reader)
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    reader.ReadSkillTable(mng ? &mng->GetSkillDamageTable() : nullptr, kSkillLoadFourTables[0]);
    reader.ReadSkillTable(mng ? &mng->GetSkillAttackTable() : nullptr, kSkillLoadFourTables[1]);
    reader.ReadSkillTable(mng ? &mng->GetSkillUnitTable() : nullptr, kSkillLoadFourTables[2]);
    reader.ReadSkillTable(mng ? &mng->GetSkillTable() : nullptr, kSkillLoadFourTables[3]);
}

void ResetSideTables()
{
    g_PoisonTable.Reset();
    g_EffectLimitSkillTable.Reset();
}
}  // namespace

int ReadClientNewSkillExcelTable(const char* rootPath, SkillTableNameMap mapName)
{
    CSkillTableReader reader(rootPath, mapName);
    ReadFourTables(reader);
    ResetSideTables();
    return reader.Failures();
}

int ReadNewSkillExcelTable(const char* rootPath, SkillTableNameMap mapName)
{
    CSkillTableReader reader(rootPath, mapName);
    ReadFourTables(reader);
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;

    reader.ReadSideTable(g_PoisonTable, kSkillLoadPoison);
    if (mng) mng->BuildPoisonArray(&g_PoisonTable);

    reader.ReadSideTable(g_EffectLimitSkillTable, kSkillLoadLimit);
    if (mng) mng->BuildEffectLimitSkillArray(&g_EffectLimitSkillTable);

    ResetSideTables();
    return reader.Failures();
}

void SkillTablePaths(const char* rootPath, SkillTableNameMap mapName, bool server, std::vector<std::string>& paths)
{
    const CSkillTableReader reader(rootPath, mapName);
    for (const char* name : kSkillLoadFourTables) paths.push_back(reader.PathOf(name));
    if (!server) return;
    paths.push_back(reader.PathOf(kSkillLoadPoison));
    paths.push_back(reader.PathOf(kSkillLoadLimit));
}

void ReleaseSkillTables()
{
    ResetSideTables();
    if (CKVSkillNewMng::m_pKVSkillNewMng) CKVSkillNewMng::m_pKVSkillNewMng->ReleaseTables();
}
