#pragma once
// The header of a character save file, written and read field by field in its serialised order
// (never as a memory image). Reading repairs the scene, the experience and attribute 200.

#include <cstdint>

#include "win32/types.h"

class CBXArchive;

struct SPlayerSaveFileHeader
{
    static constexpr uint32_t VERSION = 1025;
    // Bytes of the newest version as written.
    static constexpr uint32_t STORED_SIZE = 360;
    static constexpr int RESERVED_PAIRS = 16;

    SPlayerSaveFileHeader();

    // The newest version; the time is the caller's (taken anew at writing).
    void Write(CBXArchive& ar) const;
    // The fields of the stored version; what that version lacks keeps the constructor value.
    // Throws the archive's exception on a short read.
    void Read(CBXArchive& ar);
    // True below version 1004 or when both IDs match.
    bool IsSamePlayer(int userID, int globalID) const;

    uint32_t dwVersion;
    int64_t tSaveTime;
    DWORD dwSceneID;
    float fX;
    float fY;
    DWORD dwLevel;
    DWORD dwAttr137;
    DWORD dwProfessionLevel;
    DWORD dwAttr215;
    DWORD dwStrength;
    DWORD dwIntelligence;
    DWORD dwAgility;
    DWORD dwConstitution;
    DWORD dwAttr164;
    DWORD dwAttr172;
    DWORD dwAttr156;
    DWORD dwAttr169;
    int64_t n64Exp;
    int64_t n64ExpInLevel;
    int64_t n64LevelWidth;
    float fHP;
    float fMP;
    float fThirdPool;
    float fAttr51;
    int32_t nUserID;
    int32_t nGlobalID;
    DWORD dwBackSceneID;
    float fBackX;
    float fBackY;
    int32_t nAgeBasis;
    DWORD dwAttr216;
    DWORD dwAttr136;
    int32_t nAttr176;
    DWORD dwNation;
    int32_t nAttr177;
    float fPKValue1;
    float fPKValue2;
    int32_t nAttr200;
    int32_t nAttr50;
    int64_t n64DebtExp;
    DWORD dwAttr178to182[5];
    DWORD dwSkillActiveState;
    DWORD dwSkillSwitchState;
    double dPrestige;
    int32_t nLastPrestigeOnlineTime;
    int32_t nSinValue;
    int32_t nStimulationBurstTime;
    int32_t nReserved;
    DWORD dwReserved[RESERVED_PAIRS][2];

private:
    void RepairScene();
    void RepairExp();
};
