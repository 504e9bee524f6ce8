#include "rules/front/KVPaths.h"

#include <cstdio>
#include <cstring>

#include "base/tables/ExcelTableMng.h"
#include "brelix/BXSafeStr.h"
#include "rules/data/QuvWinIniFile.h"

namespace
{
char s_szResPath[KV_PATH_SIZE];
char s_szRootPath[KV_PATH_SIZE];
char s_szExecPath[KV_PATH_SIZE];
int s_nNewExcelSwitch = 0;
char s_szServerName[KV_SERVER_NAME_COUNT][KV_PATH_SIZE];
char s_szOldExcel[KV_EXCEL_NAME_COUNT][KV_EXCEL_NAME_SIZE];
char s_szNewExcel[KV_EXCEL_NAME_COUNT][KV_EXCEL_NAME_SIZE];
}  // namespace

void KV_SetResPath(const char* path)
{
    if (!path) return;
    BX_SafeStrCpy(s_szResPath, KV_PATH_SIZE, path);
    KV_SetRootPath(path);
}

int KV_SetRootPath(const char* path)
{
    if (!path) return 0;
    BX_SafeStrCpy(s_szRootPath, KV_PATH_SIZE, path);
    return 1;
}

int KV_SetExecPath(const char* path)
{
    if (!path) return 0;
    BX_SafeStrCpy(s_szExecPath, KV_PATH_SIZE, path);
    return 1;
}

const char* KV_GetResPath()
{
    return s_szResPath;
}

const char* KV_GetRootPath()
{
    return s_szRootPath;
}

const char* KV_GetExecPath()
{
    return s_szExecPath;
}

LONG KV_LoadNewExecl(int server)
{
    std::string path = s_szResPath;
    path += "LoadNewExecl.cfg";
    CQuvWinIniFile ini;
    const LONG hr = ini.Init(path.c_str());
    if (hr < 0) return hr;

    char key[32];
    if (server)
    {
        s_nNewExcelSwitch = ini.ReadInt("Server", "LoadNewExcel", 0);
    }
    else
    {
        s_nNewExcelSwitch = KV_NEW_EXCEL_CLIENT;
        for (int i = 0; i < KV_SERVER_NAME_COUNT; ++i)
        {
            std::snprintf(key, sizeof(key), "ServerName_%d", i + 1);
            ini.ReadString(s_szServerName[i], KV_PATH_SIZE, "Client", key);
        }
    }
    for (int i = 0; i < KV_EXCEL_NAME_COUNT; ++i)
    {
        std::snprintf(key, sizeof(key), "OldExcel_%d", i + 1);
        ini.ReadString(s_szOldExcel[i], KV_EXCEL_NAME_SIZE, "LoadExcel", key);
        std::snprintf(key, sizeof(key), "NewExcel_%d", i + 1);
        ini.ReadString(s_szNewExcel[i], KV_EXCEL_NAME_SIZE, "LoadExcel", key);
    }
    return hr;
}

const char* GetNewExcelTableName(const char* name)
{
    if (s_nNewExcelSwitch != 1 || !name) return name;
    for (int i = 0; i < KV_EXCEL_NAME_COUNT; ++i)
    {
        if (std::strcmp(s_szOldExcel[i], name) == 0) return s_szNewExcel[i];
    }
    return name;
}

int KV_GetNewExcelSwitch()
{
    return s_nNewExcelSwitch;
}

void KV_SetNewExcelSwitch(int value)
{
    s_nNewExcelSwitch = value;
}

const char* KV_GetServerName(int i)
{
    return i >= 0 && i < KV_SERVER_NAME_COUNT ? s_szServerName[i] : "";
}

std::string KV_GetDataFilePath(const char* name, const char* binExtension)
{
    std::string path = s_szRootPath;
    path += "data\\";
    path += name ? name : "";
    path += CExcelTableMng::IsReadBinFile() ? binExtension : ".txt";
    return path;
}
