#include "base/log/LogKinds.h"

#include <cstdarg>
#include <cstdio>

#include "base/log/ErrorLevel.h"
#include "base/log/LogKindTable.h"

namespace
{
int WriteFormatted(CLogSystem& log, DWORD code, const char* file, int line, const char* format, va_list args)
    __attribute__((format(printf, 5, 0)));

int WriteFormatted(CLogSystem& log, DWORD code, const char* file, int line, const char* format, va_list args)
{
    char message[LOG_TEXT_SIZE] = {};
    if (format) std::vsnprintf(message, sizeof message, format, args);
    return log.WriteLog(code, static_cast<DWORD>(GetErrorLevel(code)), message, file, line, 0, CTime());
}
}  // namespace

CErrorLogSystem::CErrorLogSystem() : CLogSystem("ErrorLog", "ErrorLog") {}

int CErrorLogSystem::WriteError(DWORD code, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = WriteFormatted(*this, code, file, line, format, args);
    va_end(args);
    return result;
}

CHeartJumpLogSystem::CHeartJumpLogSystem() : CLogSystem("HeartJump", "HeartJump") {}

int CHeartJumpLogSystem::WriteHeartJump(DWORD code, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = WriteFormatted(*this, code, file, line, format, args);
    va_end(args);
    return result;
}

CCustomLogSystem::CCustomLogSystem() : CLogSystem("CustomLog", "CustomLog") {}
CLoseItemLogSystem::CLoseItemLogSystem() : CLogSystem("LoseItemLog", "LoseItemLog") {}
CSaveItemInfoLogSystem::CSaveItemInfoLogSystem() : CLogSystem("SaveItemInfoLog", "SaveItemInfoLog") {}

int InitErrorLogSystem(const char* tag)
{
    return CreateLogOfKind(LOGKIND_ERROR, tag);
}
int ReleaseErrorLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_ERROR);
}
CErrorLogSystem* GetErrorLogSystem()
{
    return static_cast<CErrorLogSystem*>(GetLogOfKind(LOGKIND_ERROR));
}

int InitSeverHeartjumpingSystem(const char* tag)
{
    return CreateLogOfKind(LOGKIND_HEARTJUMP, tag);
}
int ReleaseSeverHeartjumpingSystem()
{
    return ReleaseLogOfKind(LOGKIND_HEARTJUMP);
}
CHeartJumpLogSystem* GetHeartJumpSystem()
{
    return static_cast<CHeartJumpLogSystem*>(GetLogOfKind(LOGKIND_HEARTJUMP));
}

int InitCustomLogSystem(const char* tag)
{
    return CreateLogOfKind(LOGKIND_CUSTOM, tag);
}
int ReleaseCustomLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_CUSTOM);
}

int InitLoseItemLogSystem(const char* tag)
{
    return CreateLogOfKind(LOGKIND_LOSEITEM, tag);
}
int ReleaseLoseItemLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_LOSEITEM);
}

int InitSaveItemInfoLogSystem(const char* tag)
{
    return CreateLogOfKind(LOGKIND_SAVEITEMINFO, tag);
}
int ReleaseSaveItemInfoLogSystem()
{
    return ReleaseLogOfKind(LOGKIND_SAVEITEMINFO);
}
