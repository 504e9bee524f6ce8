#pragma once
// The operation log and the GM command log: binary daily logs in the packed-file store.
//
// Operation records are log entries (STableCurrencyLog) whose caller's area the rules
// library fills: user and global ID of the acting player (offsets 8, 12), the item's GUID
// text in two halves (16, 56), user and global ID of the second player (48, 52), the
// operation type as the code (88), a 16-bit extra value (94), the text (240) and the level
// (752). OutputOperaLog and OutputGMCmdLog answer 0 while their log does not exist.

#include <cstdint>

#include "base/log/LogSystem.h"

// Operation types and GM command log types are numbered by the rules library.
enum ENUM_OPERA_LOG_TYPE : int32_t;
enum ENUM_GMCMD_LOG_TYPE : int32_t;

// One parameter of a text operation record.
struct CLogPara
{
    enum : int32_t
    {
        KIND_INT = 0,
        KIND_UINT = 1,
        KIND_FLOAT = 2,
    };
    int32_t nKind;
    union
    {
        int32_t nValue;
        uint32_t dwValue;
        float fValue;
    };

    static CLogPara Int(int32_t v)
    {
        CLogPara p{KIND_INT, {}};
        p.nValue = v;
        return p;
    }
    static CLogPara UInt(uint32_t v)
    {
        CLogPara p{KIND_UINT, {}};
        p.dwValue = v;
        return p;
    }
    static CLogPara Float(float v)
    {
        CLogPara p{KIND_FLOAT, {}};
        p.fValue = v;
        return p;
    }
};
static_assert(sizeof(CLogPara) == 8);

class COperaLogSystem : public CLogSystem
{
public:
    COperaLogSystem();
    // Binary, then a daily packed-file log. 1 or 0.
    int Init(const char* path, const char* settingsFolder);
    // Each parameter formatted "%d", "%u" or "%f" by its kind (a kind outside 0-2: "%d" of
    // its bits) and followed by a tab, cut to the text field; written with code = type.
    int WriteOpera(ENUM_OPERA_LOG_TYPE type, DWORD level, const CLogPara* params, int count, const char* file,
                   int line);
    // The record form of WriteLog.
    int WriteOpera(const STableCurrencyLog& record);
};

class CGMCommandLogSystem : public CLogSystem
{
public:
    CGMCommandLogSystem();
    int Init(const char* path, const char* settingsFolder);
    // The first extra value goes to offset 12 of the record, the second to offset 8.
    int WriteGMCommandLog(ENUM_GMCMD_LOG_TYPE type, DWORD level, const char* text, const char* file, int line,
                          int extra1, int extra2);
};

int InitOperaLogSystem();
int ReleaseOperaLogSystem();
int InitGMCommandLogSystem();
int ReleaseGMCommandLogSystem();

int OutputOperaLog(const STableCurrencyLog& record);
int OutputOperaLog(ENUM_OPERA_LOG_TYPE type, DWORD level, const CLogPara* params, int count, const char* file,
                   int line);
int OutputGMCmdLog(ENUM_GMCMD_LOG_TYPE type, DWORD level, const char* text, const char* file, int line, int extra1,
                   int extra2);
