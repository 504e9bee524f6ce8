// The server configuration table of the ranking-mission manager: single values, the load
// command and its worker side. The worker only reads the table (and copies the overlay);
// everything the load sets is applied on the logic thread when the command finishes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "quillet/Convert.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/database/SortMissionReaders.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/services/DataBaseResult.h"

namespace
{
constexpr const char* kSortMissionCfgSource = "SortMissionDBMngServerCfg.cpp";

// A table name as a quoted identifier (backticks doubled).
std::string SortMissionQuotedName(const std::string& name)
{
    std::string quoted = "`";
    for (char c : name)
    {
        quoted += c;
        if (c == '`') quoted += '`';
    }
    return quoted + "`";
}

std::string SortMissionCellText(const CDataBaseResultAtom& atom)
{
    return std::string(atom.c_str(), atom.size());
}

// Up to 127 characters of a text, as the row buffers of the shop loader keep them.
std::string SortMissionCut127(const std::string& text)
{
    return text.substr(0, std::min<size_t>(std::strlen(text.c_str()), 127));
}

// Colon-separated tokens after `from`; each token read with atoi.
std::vector<std::string> SortMissionTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = text.find(':', start);
        const std::string token = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!token.empty()) tokens.push_back(token);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return tokens;
}
}  // namespace

const char* SServerCfgValues::Find(const char* section, const char* name) const
{
    const auto found = values.find({section ? section : "null_space", name ? name : ""});
    return found == values.end() ? nullptr : found->second.c_str();
}

bool ParseGameShopRow(const std::string& nameText, const std::string& dataText, SSellItemTrade& item,
                      SSellItemTradePackage*& package)
{
    package = nullptr;
    const std::string name = SortMissionCut127(nameText);
    std::string data = SortMissionCut127(dataText);
    const bool isPackage = !name.empty() && name[0] == ':';
    item = SSellItemTrade{};
    std::vector<uint32_t> entries;
    if (isPackage)
    {
        const std::vector<std::string> tokens = SortMissionTokens(name.substr(1));
        if (tokens.empty()) return false;
        const int id = std::atoi(tokens[0].c_str());
        if (id <= 0) return false;
        for (size_t i = 1; i < tokens.size(); ++i)
        {
            const int entry = std::atoi(tokens[i].c_str());
            if (entry == 0) continue;
            if (entries.size() == 10) return false;
            entries.push_back(static_cast<uint32_t>(entry));
        }
        item.dwItemID = static_cast<uint32_t>(id);
    }
    else
    {
        item.dwItemID = static_cast<uint32_t>(std::atoi(name.c_str()));
    }

    std::u16string displayName;
    if (!data.empty() && data[0] == '"')
    {
        const size_t close = data.find('"', 1);
        if (close == std::string::npos) return false;
        if (isPackage) displayName = quillet::GbkToUtf16(data.substr(1, close - 1));
        data = data.substr(close + 1);
    }
    const std::vector<std::string> tokens = SortMissionTokens(data);
    if (tokens.size() < 5) return false;
    const int first = std::atoi(tokens[0].c_str());
    const uint32_t second = static_cast<uint32_t>(std::atoi(tokens[1].c_str())) & SSellItemTrade::PRICE_MASK;
    const bool flagA = std::atoi(tokens[2].c_str()) != 0;
    const bool flagB = std::atoi(tokens[3].c_str()) != 0;
    const bool flagC = std::atoi(tokens[4].c_str()) != 0;
    int upperFirst = tokens.size() > 5 ? std::atoi(tokens[5].c_str()) : 0;
    uint32_t upperSecond =
        tokens.size() > 6 ? static_cast<uint32_t>(std::atoi(tokens[6].c_str())) & SSellItemTrade::PRICE_MASK : 0;
    if (upperFirst == 0) upperFirst = first;
    if (upperSecond == 0) upperSecond = second;
    if (upperFirst < first || upperSecond < second) return false;
    item.nPrice = first;
    item.nUpperPrice = upperFirst;
    item.dwPrice2 = second | (flagA ? SSellItemTrade::FLAG_A : 0) | (flagB ? SSellItemTrade::FLAG_B : 0);
    item.dwUpperPrice2 = upperSecond | (flagC ? SSellItemTrade::FLAG_C : 0);
    if (!isPackage) return true;

    item.byKind = SSellItemTrade::KIND_PACKAGE;
    if (item.nPrice == 0 && item.dwUpperPrice2 == 0) return true;
    const uint32_t nameLen = static_cast<uint32_t>(std::min<size_t>(displayName.size(), 20));
    package = NewSellItemTradePackage(SSellItemTradePackage::HEAD_SIZE + 4 * static_cast<uint32_t>(entries.size()) +
                                      2 * nameLen);
    std::memcpy(static_cast<void*>(package), &item, sizeof(item));
    package->dwFlags |= 1u;
    package->dwCounts = 0;
    package->SetEntryCount(static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) package->SetEntry(static_cast<uint32_t>(i), entries[i]);
    package->SetName(displayName.c_str(), nameLen);
    return true;
}

char* CSortMissionDBMng::LoadServerCfg(char* buffer, const char* name, const char* section)
{
    if (!buffer) return nullptr;
    if (!section) section = "null_space";
    const uint32_t widths[1] = {128};
    CDataBaseResult result(1, widths);
    const SDBParam params[2] = {SDBParam::Text(section), SDBParam::Text(name)};
    const int rows = RunPrepared(&result, params, 2, "SELECT strData FROM %s WHERE strSection = ? AND strName = ?;",
                                 GetTableNameByEnum(TABLE_SERVER_CFG));
    if (rows < 0)
    {
        OutputError(ERROR_DB, kSortMissionCfgSource, __LINE__, "加载服务器配置表([%s]%s)失败, Error [%d]:%s", section,
                    name ? name : "", GetErrno(), GetError());
        return nullptr;
    }
    if (rows == 0 || result.GetRows().empty()) return nullptr;
    const CDataBaseResultAtom& cell = result.GetRows().front()[0];
    if (cell.null() || cell.size() == 0 || cell.c_str()[0] == '\0') return nullptr;
    const size_t length = std::min<size_t>(cell.size(), 127);
    std::memcpy(buffer, cell.c_str(), length);
    buffer[length] = '\0';
    return buffer;
}

int CSortMissionDBMng::SaveServerCfg(const char* name, const char* section, const char* value)
{
    if (!value)
    {
        value = section;
        section = "null_space";
    }
    if (!section) section = "null_space";
    const char* table = GetTableNameByEnum(TABLE_SERVER_CFG);
    const SDBParam insert[3] = {SDBParam::Text(name), SDBParam::Text(section), SDBParam::Text(value)};
    if (RunPrepared(nullptr, insert, 3, "INSERT INTO %s (strName, strSection, strData) VALUES (?, ?, ?);", table) >= 0)
        return 0;
    const SDBParam update[3] = {SDBParam::Text(value), SDBParam::Text(name), SDBParam::Text(section)};
    if (RunPrepared(nullptr, update, 3, "UPDATE %s SET strData = ? WHERE strName = ? AND strSection = ? LIMIT 1;",
                    table) >= 0)
        return 0;
    OutputError(ERROR_DB, kSortMissionCfgSource, __LINE__, "数据库修改配置的时候失败%d:%s\n%s::%s(%d)", GetErrno(),
                GetError(), section, name ? name : "", value ? std::atoi(value) : 0);
    return -1;
}

int CSortMissionDBMng::DoOptServerCfgTable(bool)
{
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdLoadServerCfgTable>(this, CSortMissionCmdLoadServerCfgTable::MODE_FULL);
    return GetThreadHandle()->PushCommand(holder);
}

void CSortMissionDBMng::LoadCityBattleInfo()
{
    auto* manager = new CCityBattleMng();
    if (CCityBattleMng* current = CCityBattleMng::GetCityBattleMng()) *manager = *current;
    RecordTimeMonitor_DB(3);
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    auto* command =
        holder.New<CSortMissionCmdLoadServerCfgTable>(this, CSortMissionCmdLoadServerCfgTable::MODE_CITY_BATTLE);
    command->SetCityBattle(manager);
    GetThreadHandle()->PushCommand(holder);
}

bool CSortMissionDBMng::LoadCityBattleInto(CCityBattleMng* target)
{
    return target && target->Load(this);
}

// The overlay table: copied into the configuration table once each time its "bNeedRead"
// is set.
static void SortMissionCopyOverlay(CSortMissionDBMng& mng)
{
    char buffer[128];
    const std::string overlay =
        mng.LoadServerCfg(buffer, "FixTableName", "DataBasesCfg") ? buffer : "server_cfg_table_fx";
    if (mng.Query("SHOW TABLES;") != 0)
    {
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionCfgSource, __LINE__, "枚举表的时候失败");
        return;
    }
    const uint32_t listWidths[1] = {128};
    CDataBaseResult tables(1, listWidths);
    if (mng.GetStoreResult(&tables) < 0)
    {
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionCfgSource, __LINE__, "取得枚举表数据的时候失败%d:%s",
                    mng.GetErrno(), mng.GetError());
        return;
    }
    bool exists = false;
    for (const CDataBaseResultRow& row : tables.GetRows())
        if (!row.empty() && SortMissionCellText(row[0]) == overlay) exists = true;
    if (!exists) return;

    const std::string quoted = SortMissionQuotedName(overlay);
    const uint32_t valueWidths[1] = {128};
    CDataBaseResult need(1, valueWidths);
    const int rows =
        mng.RunPrepared(&need, nullptr, 0,
                        "SELECT strData FROM %s WHERE strSection = 'this' AND strName = 'bNeedRead';", quoted.c_str());
    if (rows < 0)
    {
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionCfgSource, __LINE__, "查询附加配置表的时候失败了%d:%s",
                    mng.GetErrno(), mng.GetError());
        return;
    }
    if (rows == 0 || std::atoi(need.GetRows().front()[0].c_str()) == 0) return;

    const uint32_t rowWidths[3] = {80, 40, 128};
    CDataBaseResult all(3, rowWidths);
    if (mng.RunPrepared(&all, nullptr, 0, "SELECT strName, strSection, strData FROM %s;", quoted.c_str()) < 0)
    {
        OutputError(CSortMissionDBMng::ERROR_OTHER, kSortMissionCfgSource, __LINE__,
                    "取得查询附加配置表数据的时候失败%d:%s", mng.GetErrno(), mng.GetError());
        return;
    }
    for (const CDataBaseResultRow& row : all.GetRows())
    {
        if (row.size() < 3 || row[0].null() || row[1].null() || row[2].null()) continue;
        mng.SaveServerCfg(row[0].c_str(), row[1].c_str(), row[2].c_str());
    }
    // The mark is updated first: an overlay without a key would take a second row instead.
    if (mng.RunPrepared(nullptr, nullptr, 0,
                        "UPDATE %s SET strData = '0' WHERE strName = 'bNeedRead' AND strSection = 'this';",
                        quoted.c_str()) <= 0)
        mng.RunPrepared(nullptr, nullptr, 0,
                        "INSERT INTO %s (strName, strSection, strData) VALUES('bNeedRead', 'this', '0');",
                        quoted.c_str());
}

int CSortMissionDBMng::LoadServerCfgTable(SServerCfgValues& values)
{
    SortMissionCopyOverlay(*this);

    const uint32_t widths[3] = {80, 40, 128};
    CDataBaseResult result(3, widths);
    if (RunPrepared(&result, nullptr, 0, "SELECT strName, strSection, strData FROM %s;",
                    GetTableNameByEnum(TABLE_SERVER_CFG)) < 0)
    {
        OutputError(ERROR_DB, kSortMissionCfgSource, __LINE__, "加载服务器配置表([%s]%s)失败, Error [%d]:%s", "*", "*",
                    GetErrno(), GetError());
        return 7;
    }
    values.bNationalStrength = true;
    for (const CDataBaseResultRow& row : result.GetRows())
    {
        if (row.size() < 3 || row[0].null() || row[1].null()) continue;
        const std::string name = SortMissionCellText(row[0]);
        const std::string section = SortMissionCellText(row[1]);
        const std::string data = row[2].null() ? std::string() : SortMissionCellText(row[2]);
        if (section == "National_Strength")
        {
            try
            {
                int32_t nation = 0;
                float strength = 0.0f;
                getvalue_throw(row[0], &nation);
                getvalue_throw(row[2], &strength);
                values.nationalStrength[static_cast<uint32_t>(nation)] = strength;
            }
            catch (const std::runtime_error& e)
            {
                OutputError(ERROR_OTHER, kSortMissionCfgSource, __LINE__, "查询国力值失败(%s)", e.what());
            }
        }
        if (section == "game_shop") values.shopRows.emplace_back(name, data);
        if (section == "game_string") values.stringRows.emplace_back(name, data);
        if (!row[2].null() && !data.empty() && data[0] != '\0') values.values[{section, name}] = data.c_str();
    }

    // The game shop: only with 1 to 199 rows.
    if (!values.shopRows.empty() && values.shopRows.size() < 200)
    {
        values.pSellItems = std::make_unique<std::vector<SSellItemTrade>>();
        values.pSellItems->reserve(values.shopRows.size());
        values.packages.reserve(values.shopRows.size());
        for (const auto& [name, data] : values.shopRows)
        {
            SSellItemTrade item;
            SSellItemTradePackage* package = nullptr;
            if (!ParseGameShopRow(name, data, item, package)) continue;
            if (item.byKind & SSellItemTrade::KIND_PACKAGE)
            {
                if (package) values.packages.push_back(package);
            }
            else
            {
                values.pSellItems->push_back(item);
            }
        }
    }
    if (!values.stringRows.empty())
    {
        values.pStrings = std::make_unique<SGameStringMap>();
        for (const auto& [name, data] : values.stringRows)
            (*values.pStrings)[static_cast<uint32_t>(std::atoi(name.c_str()))] = quillet::GbkToUtf16(data.c_str());
    }
    return 0;
}

CSortMissionCmdLoadServerCfgTable::CSortMissionCmdLoadServerCfgTable(CBackgroundThread* thread, CSortMissionDBMng* mng,
                                                                     int mode)
    : CThreadCommandHandle(thread, sortmission::MONITOR_LOAD_CFG, sortmission::LIMIT_DEFAULT_MS),
      m_pMng(mng),
      m_nMode(mode)
{
}

CSortMissionCmdLoadServerCfgTable::~CSortMissionCmdLoadServerCfgTable()
{
    for (SSellItemTradePackage* package : m_Values.packages) DeleteSellItemTradePackage(package);
    delete m_pCityBattle;
}

void CSortMissionCmdLoadServerCfgTable::OnPush()
{
    SetDeadline(NEVER_EXPIRES);
}

void CSortMissionCmdLoadServerCfgTable::SetCityBattle(CCityBattleMng* manager)
{
    delete m_pCityBattle;
    m_pCityBattle = manager;
}

void CSortMissionCmdLoadServerCfgTable::Execute()
{
    switch (m_nMode)
    {
        case MODE_FULL:
        {
            if (const int result = m_pMng->LoadServerCfgTable(m_Values))
            {
                SetResult(result);
                return;
            }
            // The city battle: a fresh state that loads itself from its settings file.
            if (!m_pCityBattle) m_pCityBattle = new CCityBattleMng();
            m_pMng->LoadCityBattleInto(m_pCityBattle);
            break;
        }
        case MODE_LGC_REFRESH_TIME:
        {
            const uint32_t widths[1] = {10};
            CDataBaseResult result(1, widths);
            const SDBParam params[2] = {SDBParam::Text(m_strCounterName.c_str()), SDBParam::Text("lgc_refresh_time")};
            const int rows =
                m_pMng->RunPrepared(&result, params, 2, "SELECT strData FROM %s WHERE strName = ? AND strSection = ?;",
                                    m_pMng->GetTableNameByEnum(CSortMissionDBMng::TABLE_SERVER_CFG));
            if (rows < 0)
                SetResult(7);
            else
                m_nValue = rows > 0 ? std::atoi(result.GetRows().front()[0].c_str()) : 0;
            break;
        }
        case MODE_CITY_BATTLE:
            if (!m_pCityBattle) m_pCityBattle = new CCityBattleMng();
            m_pMng->LoadCityBattleInto(m_pCityBattle);
            break;
        default:
            SetResult(8);
            break;
    }
}

void CSortMissionCmdLoadServerCfgTable::OnFinish()
{
    if (m_pCityBattle && GetResult() == 0)
    {
        delete CCityBattleMng::SetNewCityBattleMng(m_pCityBattle);
        m_pCityBattle = nullptr;
    }
    if (m_nMode == MODE_FULL && GetResult() == 0) m_pMng->ApplyServerCfg(m_Values);
    if (m_nMode == MODE_LGC_REFRESH_TIME)
        m_pMng->UpdateLgcRefreshTime(m_strCounterName, static_cast<unsigned>(m_nValue), GetResult() == 0);
}
