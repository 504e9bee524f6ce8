// The operator manager's operation logs: records of what happens to items, money and
// characters, and the important-operation trail of the database manager.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/log/LogOutputHelp.h"
#include "base/log/LogRecord.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/OptLogDBMng.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperaLogTypes.h"

int bWriteOperaLogToFile = 0;

namespace
{
constexpr DWORD kOperaLogLevel = 4;
constexpr DWORD kOperaLogInfo = 0x60010004u;
constexpr DWORD kOptLogErr = 0xE001002Eu;
constexpr const char* kOperaLogSource = "KVOperatorMng";

struct SOperaLogName
{
    int type;
    const char* name;
};
constexpr SOperaLogName kOperaLogNames[] = {
    {10000, "从NPC那里买道具"},
    {10001, "向NPC那里卖道具"},
    {10002, "玩家间的交易"},
    {10003, "捡道具"},
    {10004, "仍道具"},
    {10005, "使用道具"},
    {10006, "角色死亡时凋落的道具"},
    {10007, "合成道具"},
    {10008, "镶嵌道具"},
    {10009, "道具入库"},
    {10010, "道具出库"},
    {10013, "摆摊"},
    {10014, "修理道具"},
    {20000, "角色升级"},
    {20001, "角色死亡"},
    {20002, "角色建立队伍"},
    {20003, "角色加入队伍"},
    {20004, "角色离开队伍"},
    {20005, "角色解散队伍"},
    {20006, "角色建立国家"},
    {20007, "角色加入国家"},
    {20008, "角色离开国家"},
    {20009, "角色解散国家"},
    {20010, "交友"},
    {20011, "取消交友"},
    {50020, "角色之间的点卡交易"},
};

int OperaLogSwitch()
{
    return gFormulaParaSet.WriteOperaLogToDB;
}

// Items below the preciousness limit are left out while the switch is 1.
bool BelowItemLimit(const CKVItem* item)
{
    return OperaLogSwitch() == 1 && item->GetInt(78) < gFormulaParaSet.WriteOperaLogItemLimit;
}

const CKVPlayer* OperaLogPlayer(const CKVPerson* person)
{
    return person && person->GetType() == KV_TYPE_PLAYER ? static_cast<const CKVPlayer*>(person) : nullptr;
}

int UserOf(const CKVPlayer* player)
{
    return static_cast<int>(player->IDUser());
}

void SetRecordFile(STableCurrencyLog& record, const char* file, int line)
{
    if (file) std::snprintf(record.szFile, sizeof(record.szFile), "%s", file);
    record.nLine = line;
}

void InformOperaLog(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void InformOperaLog(const char* file, int line, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    OutputInformation(kOperaLogInfo, text, file, line);
}

const char* TypeName(int type, CKVString& name)
{
    GetOperaLogTypeName(type, name);
    return name.c_str();
}
}  // namespace

void GetOperaLogTypeName(int type, CKVString& name)
{
    for (const SOperaLogName& entry : kOperaLogNames)
    {
        if (entry.type == type)
        {
            name = entry.name;
            return;
        }
    }
    name.Format("未知类型id:%d", type);
}

void CKVOperatorMng::InitOutputOperaLogPara(STableCurrencyLog& record, ENUM_OPERA_LOG_TYPE type, DWORD level,
                                            CKVPerson* first, CKVPerson* second, CKVItem* item, WORD extra)
{
    record.dwLevel = level;
    record.wCode = static_cast<uint16_t>(type);
    if (const CKVPlayer* a = OperaLogPlayer(first))
    {
        record.dwUserID = a->IDUser();
        record.dwGlobalID = static_cast<uint32_t>(a->IDGlobal());
    }
    if (const CKVPlayer* b = OperaLogPlayer(second))
    {
        record.dwUserID2 = b->IDUser();
        record.dwGlobalID2 = static_cast<uint32_t>(b->IDGlobal());
    }
    record.wExtra = extra;
    if (!item) return;
    record.szText[sizeof(record.szText) - 1] = 0;
    const size_t used = std::strlen(record.szText);
    const int64_t created = item->GetCreateTime();
    std::snprintf(record.szText + used, sizeof(record.szText) - used, "\t%d%d",
                  static_cast<int32_t>(static_cast<uint64_t>(created) & 0xFFFFFFFFu),
                  static_cast<int32_t>(static_cast<uint64_t>(created) >> 32));
    char guid[37];
    ItemGuidText(item->GetItemGUID(), guid);
    std::memcpy(record.szGuid1, guid, 18);
    record.szGuid1[18] = 0;
    std::memcpy(record.szGuid2, guid + 18, 18);
    record.szGuid2[18] = 0;
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, CKVItem* item, const char* file,
                                   int line, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player || !item) return -1;
    if (type == OPERA_LOG_USE) return 0;
    if (type != OPERA_LOG_NO_ITEM_LIMIT && BelowItemLimit(item)) return 0;
    const int excelID = item->GetInt(3);
    if (bWriteOperaLogToFile)
    {
        CKVString name;
        InformOperaLog(file, line, "%s    :    角色的UserID<%d>,角色的GlobleID<%d>,道具的ID<%d>", TypeName(type, name),
                       UserOf(player), player->IDGlobal(), excelID);
    }
    STableCurrencyLog record{};
    if (IsHousecarlItem(static_cast<DWORD>(excelID)))
    {
        if (const SKVItemHirelInfo* info = item->GetItemHirelInfo())
        {
            if (type == OPERA_LOG_HIRELING_PHASE || type == OPERA_LOG_HIRELING_PHASE2)
                std::snprintf(record.szText, sizeof(record.szText), "%d 阶=%d", excelID, static_cast<int>(info->phase));
            else if (type == OPERA_LOG_HIRELING_STAR)
                std::snprintf(record.szText, sizeof(record.szText), "%d 星级=%d", excelID, info->star);
        }
    }
    else
    {
        std::snprintf(record.szText, sizeof(record.szText), "ExcelID:%d\t Num:%d", excelID, item->GetInt(97));
    }
    SetRecordFile(record, file, line);
    InitOutputOperaLogPara(record, type, kOperaLogLevel, person, nullptr, item, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, CKVItem* item, int count, int money,
                                   const char* file, int line, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player || !item) return -1;
    if ((type == OPERA_LOG_BUY_FROM_NPC || type == OPERA_LOG_SELL_TO_NPC) && BelowItemLimit(item)) return 0;
    const int excelID = item->GetInt(3);
    if (bWriteOperaLogToFile)
    {
        CKVString name;
        InformOperaLog(file, line, "%s    :    角色的UserID<%d>,角色的GlobleID<%d>,道具的数量<%d>,钱<%d>,道具的ID<%d>",
                       TypeName(type, name), UserOf(player), player->IDGlobal(), count, money, excelID);
    }
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%d\t%d\t%u", count, money, static_cast<unsigned>(excelID));
    SetRecordFile(record, file, line);
    InitOutputOperaLogPara(record, type, kOperaLogLevel, person, nullptr, item, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVItem* item, int value, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    if (!item) return -1;
    if (type == OPERA_LOG_EXPIRED && BelowItemLimit(item)) return 0;
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%d\t%d", value, item->GetInt(3));
    InitOutputOperaLogPara(record, type, kOperaLogLevel, nullptr, nullptr, item, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, int oldLevel, int newLevel,
                                   const char* file, int line, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player) return -1;
    if (bWriteOperaLogToFile)
    {
        CKVString name;
        InformOperaLog(file, line, "%s    :    角色的UserID<%d>,角色的GlobleID<%d>,原级数<%d>,现级数<%d>",
                       TypeName(type, name), UserOf(player), player->IDGlobal(), oldLevel, newLevel);
    }
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%d\t%d", oldLevel, newLevel);
    SetRecordFile(record, file, line);
    InitOutputOperaLogPara(record, type, kOperaLogLevel, person, nullptr, nullptr, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, int money, const char* file, int line,
                                   WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player) return -1;
    if (bWriteOperaLogToFile)
    {
        CKVString name;
        InformOperaLog(file, line, "%s    :    角色的UserID<%d>,角色的GlobleID<%d>,钱数<%d>", TypeName(type, name),
                       UserOf(player), player->IDGlobal(), money);
    }
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "%d", money);
    SetRecordFile(record, file, line);
    InitOutputOperaLogPara(record, type, kOperaLogLevel, person, nullptr, nullptr, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, DWORD id, const char* file, int line,
                                   WORD)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player) return -1;
    if (bWriteOperaLogToFile)
    {
        CKVString name;
        InformOperaLog(file, line, "%s    :    角色的UserID<%d>,角色的GlobleID<%d>,队伍或国家ID<%d>",
                       TypeName(type, name), UserOf(player), player->IDGlobal(), static_cast<int>(id));
    }
    const CLogPara params[] = {CLogPara::UInt(player->IDUser()), CLogPara::UInt(static_cast<DWORD>(player->IDGlobal())),
                               CLogPara::UInt(id)};
    return ::OutputOperaLog(type, kOperaLogLevel, params, 3, file, line);
}

int CKVOperatorMng::OutputOperaLog(ENUM_OPERA_LOG_TYPE type, CKVPerson* personA, const int* itemsA, int countA,
                                   int moneyA, CKVPerson* personB, const int* itemsB, int countB, int moneyB,
                                   const char* file, int line, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* a = OperaLogPlayer(personA);
    const CKVPlayer* b = OperaLogPlayer(personB);
    if (!a || !b || countA < 0 || countB < 0 || (countA > 0 && !itemsA) || (countB > 0 && !itemsB)) return -1;
    int result = 0;
    const auto side = [&](CKVPerson* giver, CKVPerson* other, const int* items, int count, int money)
    {
        for (int i = 0; i < count; ++i)
        {
            if (i == 0 && money != 0)
            {
                STableCurrencyLog record{};
                std::snprintf(record.szText, sizeof(record.szText), "%d\t0\t0", money);
                SetRecordFile(record, file, line);
                InitOutputOperaLogPara(record, type, kOperaLogLevel, giver, other, nullptr, extra);
                result = ::OutputOperaLog(record);
            }
            CKVItem* item = GetItemByID(items[i]);
            if (!item) continue;
            STableCurrencyLog record{};
            std::snprintf(record.szText, sizeof(record.szText), "0\t%u", static_cast<unsigned>(item->GetInt(3)));
            SetRecordFile(record, file, line);
            InitOutputOperaLogPara(record, type, kOperaLogLevel, giver, other, item, extra);
            result = ::OutputOperaLog(record);
        }
    };
    side(personA, personB, itemsA, countA, moneyA);
    side(personB, personA, itemsB, countB, moneyB);
    if (bWriteOperaLogToFile)
    {
        const auto list = [](const int* items, int count)
        {
            CKVString text;
            for (int i = 0; i < count; ++i)
            {
                const CKVItem* item = GetItemByID(items[i]);
                CKVString one;
                one.Format("<%d>", item ? item->GetInt(3) : -1);
                text += one.c_str();
            }
            return text;
        };
        CKVString name;
        const CKVString listA = list(itemsA, countA);
        const CKVString listB = list(itemsB, countB);
        InformOperaLog(file, line,
                       "%s    :    "
                       "角色A的UserID<%d>,角色A的GlobleID<%d>,角色B的UserID<%d>,角色B的GlobleID<%d>,"
                       "角色A拿出道具的数量<%d>,角色A拿出钱的数量<%d>,角色B拿出道具的数量<%d>,角色B拿出钱的数量<%d>,"
                       "角色A拿出道具的ID %s,角色B拿出道具的ID %s",
                       TypeName(type, name), UserOf(a), a->IDGlobal(), UserOf(b), b->IDGlobal(), countA, moneyA, countB,
                       moneyB, listA.c_str(), listB.c_str());
    }
    return result;
}

int CKVOperatorMng::OutputOperaLog_new(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, int a, int b, int c, const char*,
                                       int, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player) return -1;
    STableCurrencyLog record{};
    char* text = record.szText;
    const size_t size = sizeof(record.szText);
    const int user = UserOf(player);
    const int global = player->IDGlobal();
    switch (type)
    {
        case OPERA_LOG_BOX_OPENED:
            std::snprintf(text, size, "角色的UserID<%d>,角色的GlobleID<%d>,宝箱<%d>,开出道具ID<%d><%d>个", user, global,
                          a, b, c);
            break;
        case OPERA_LOG_ESSENCE_SPENT:
            std::snprintf(text, size, "角色的UserID<%d>,角色的GlobleID<%d>,消耗兵魂精华<%d>个", user, global, a);
            break;
        case OPERA_LOG_ESSENCE_GOT:
            std::snprintf(text, size, "角色的UserID<%d>,角色的GlobleID<%d>,得到兵魂精华<%d>个", user, global, a);
            break;
        case OPERA_LOG_SOUL_SPENT:
            std::snprintf(text, size, "角色的UserID<%d>,角色的GlobleID<%d>,消耗辅兵魂ID<%d>", user, global, a);
            break;
        case OPERA_LOG_JEWELRY_LOST:
            std::snprintf(text, size, "角色的UserID<%d>,角色的GlobleID<%d>,强化兵魂首饰套失败删除物品ID<%d>", user,
                          global, a);
            break;
        default:
            break;
    }
    InitOutputOperaLogPara(record, type, kOperaLogLevel, person, nullptr, nullptr, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOperaLog_Sui_new(ENUM_OPERA_LOG_TYPE type, CKVPerson* person, CKVItem*, CKVItem*,
                                           const char* text, const char*, WORD extra)
{
    if (OperaLogSwitch() == 0) return 0;
    const CKVPlayer* player = OperaLogPlayer(person);
    if (!player) return -1;
    STableCurrencyLog record{};
    std::snprintf(record.szText, sizeof(record.szText), "角色的UserID<%d>,角色的GlobleID<%d>,<%s>", UserOf(player),
                  player->IDGlobal(), text ? text : "");
    InitOutputOperaLogPara(record, type, kOperaLogLevel, person, nullptr, nullptr, extra);
    return ::OutputOperaLog(record);
}

int CKVOperatorMng::OutputOptLog(int type, int subKind, DWORD actorGlobalID, const char16_t* actorName,
                                 DWORD targetGlobalID, const char16_t* targetName, const char* detail)
{
    if (!m_pOptLogDBMng)
    {
        log_help::CLogOutputHelp()
            .SetFilePos(log_help::CLogOutputHelp::LOG_BADLY_ERROR, kOperaLogSource, __LINE__)
            .ShowLog(kOptLogErr, "记录重要操作日志的时候数据库句柄为空,严重不可能状态出现中");
        return -1;
    }
    const int result =
        m_pOptLogDBMng->OutputOptLog(type, subKind, actorGlobalID, actorName, targetGlobalID, targetName, detail);
    if (result != 0)
    {
        const char* error = m_pOptLogDBMng->GetError();
        log_help::CLogOutputHelp()
            .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kOperaLogSource, __LINE__)
            .ShowLog(kOptLogErr, "记录重要操作日志的时候发送请求失败,Errno(%d), Error(%s)", m_pOptLogDBMng->GetErrno(),
                     error ? error : "");
    }
    return result;
}

CVirtualDB* CKVOperatorMng::CreateOptDBMng(CVirtualDB* database, DWORD flag, const char* tableName)
{
    CVirtualDB* previous = nullptr;
    if (m_pOptLogDBMng)
        previous = m_pOptLogDBMng->SetNewDBPtr(database);
    else
        m_pOptLogDBMng = new COptLogDBMng(tableName, database, CDataBaseContainer::OWNS_DRIVER);
    m_pOptLogDBMng->ResetFlag(flag);
    return previous;
}

void CKVOperatorMng::ByteToStr(const uint8_t* bytes, int count, char* text)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    if (!text) return;
    int at = 0;
    for (int i = 0; bytes && i < count; ++i)
    {
        text[at++] = kHexDigits[bytes[i] >> 4];
        text[at++] = kHexDigits[bytes[i] & 0x0F];
    }
    text[at] = 0;
}
