#pragma once
// CSendInfoBase: base of the message records that turn themselves into bytes and back.
//
// A record supplies its field layout through Serialize; the base saves it as the body
// followed by a u16 trailing length (body + 2) and loads it back from a caller's bytes.

#include <cstdint>

#include "win32/types.h"

class CBXArchive;

class CSendInfoBase
{
public:
    CSendInfoBase();
    // The base fields are not copied: a copy starts with no size and no data pointer.
    CSendInfoBase(const CSendInfoBase& other);
    // Copies the data size and the data pointer (never the owned buffer).
    CSendInfoBase& operator=(const CSendInfoBase& other);
    virtual ~CSendInfoBase();

    // Stores the fields into (storing archive) or reads them from (loading archive) `ar`.
    // Nonzero on success. The save and load conversions pass 0 as `dwPara`.
    virtual int Serialize(CBXArchive& ar, DWORD dwPara) = 0;

    WORD GetDataSize() const { return m_wDataSize; }
    const void* GetData() const { return m_pData; }

    // Saves the record into `pBuffer`; the saved form must be strictly shorter than
    // `nBufferSize`. The saved length (equal to the trailing word), or -1.
    // Uses one process-wide buffer: one thread at a time.
    int SaveToBuffer(void* pBuffer, unsigned int nBufferSize);
    // Loads the record from `nBufferSize` bytes at `pBuffer`. The trailing length word as
    // stored (not checked against the bytes consumed), or -1.
    int LoadFromBuffer(const void* pBuffer, unsigned int nBufferSize);

    // Number of live records (a statistic, not atomic).
    static int s_nSendInfoTotal;

protected:
    WORD m_wDataSize;    // trailing length of the last save or load
    void* m_pData;       // destination of the last save
    char* m_pOwnBuffer;  // owned bytes (new[]), freed by the destructor
};
