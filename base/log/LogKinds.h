#pragma once
// The process-wide log kinds and their create, release and get functions.
//
// Each kind is one global log object, null until its create function ran. A create function
// refuses a tag outside 1 to 260 characters; otherwise it builds the daily file path in the
// log folder beside the program's folder ("%s..\log\ErrorLog_%s_%s.log" of program folder,
// program name and tag), creates the object, keeps it (also when its Init fails) and returns
// the result of Init with the settings of "..\data\para.cfg". A release function cleans and
// destroys the object; always 1.

#include "base/log/LogSystem.h"

class CErrorLogSystem : public CLogSystem
{
public:
    CErrorLogSystem();
    // Formats without prefix and writes with the level of the code.
    int WriteError(DWORD code, const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
};

class CHeartJumpLogSystem : public CLogSystem
{
public:
    CHeartJumpLogSystem();
    int WriteHeartJump(DWORD code, const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
};

class CCustomLogSystem : public CLogSystem
{
public:
    CCustomLogSystem();
};

class CLoseItemLogSystem : public CLogSystem
{
public:
    CLoseItemLogSystem();
};

class CSaveItemInfoLogSystem : public CLogSystem
{
public:
    CSaveItemInfoLogSystem();
};

int InitErrorLogSystem(const char* tag);
int ReleaseErrorLogSystem();
CErrorLogSystem* GetErrorLogSystem();

int InitSeverHeartjumpingSystem(const char* tag);
int ReleaseSeverHeartjumpingSystem();
CHeartJumpLogSystem* GetHeartJumpSystem();

int InitCustomLogSystem(const char* tag);
int ReleaseCustomLogSystem();

int InitLoseItemLogSystem(const char* tag);
int ReleaseLoseItemLogSystem();

int InitSaveItemInfoLogSystem(const char* tag);
int ReleaseSaveItemInfoLogSystem();
