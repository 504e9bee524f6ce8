#pragma once
// CKVPurposeMng: the times, switches, state and address text of the server's purpose
// manager. Here: its fields, accessors and copies; the purpose rules extend it.
// Kept for the game server that shares the rules library: nothing in the client calls it; only
// its tests reach it.

#include <string>

#include "win32/types.h"

enum PURPOSESTATE : int
{
    PURPOSE_STATE_NONE = 0,
};

class CKVPurposeMng
{
public:
    CKVPurposeMng() = default;
    virtual ~CKVPurposeMng() = default;
    CKVPurposeMng(const CKVPurposeMng&) = default;
    CKVPurposeMng& operator=(const CKVPurposeMng&) = default;

    DWORD GetBeginTime() const { return m_dwBeginTime; }
    void SetBeginTime(DWORD time) { m_dwBeginTime = time; }
    DWORD GetEndTime() const { return m_dwEndTime; }
    void SetEndTime(DWORD time) { m_dwEndTime = time; }
    DWORD GetStartTime() const { return m_dwStartTime; }
    int GetExecute() const { return m_nExecute; }
    void SetExecute(int execute) { m_nExecute = execute; }
    int GetGMExecute() const { return m_nGMExecute; }
    void SetGMExecute(int execute) { m_nGMExecute = execute; }
    PURPOSESTATE GetState() const { return m_eState; }
    void SetState(PURPOSESTATE state) { m_eState = state; }
    // A copy of the address text.
    std::string GetIP() const { return m_strIP; }
    // Replaces the address text; null empties it.
    void SetIP(const char* ip) { m_strIP = ip ? ip : ""; }

    // The server's purpose manager; null until the purpose rules make one.
    static CKVPurposeMng* m_pKVPurposeMng;

private:
    DWORD m_dwBeginTime = 0;
    DWORD m_dwEndTime = 0;
    DWORD m_dwStartTime = 0;
    int m_nExecute = 0;
    int m_nGMExecute = 0;
    PURPOSESTATE m_eState = PURPOSE_STATE_NONE;
    std::string m_strIP;
};

// The purpose manager, CKVPurposeMng::m_pKVPurposeMng; never creates one.
CKVPurposeMng* GetKVPurposeMng();
