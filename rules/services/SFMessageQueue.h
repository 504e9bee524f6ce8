#pragma once
// The two save-file queues that the host walks and clears: the SF queue of CSFMsgItem and
// the SFS queue of CSFSaveItem. Each record carries a file name and up to 1023 data bytes.
// The records come from a pool of the queue and go back to it at each clear.
//
// Main thread only; one cursor per queue, so walks of one queue do not nest.

#include "brelix/DMList.h"
#include "win32/types.h"

// A record for the SF queue; construction and Clear zero every field.
struct CSFMsgItem
{
    static constexpr int NAME_SIZE = 256;
    static constexpr int DATA_SIZE = 1024;

    CSFMsgItem() { Clear(); }
    void Clear();

    // The caller's three values, then its kind.
    DWORD m_dwParam[4];
    char m_szFileName[NAME_SIZE];
    BYTE m_byData[DATA_SIZE];
    // The number of data bytes; for kind 1 the caller's extra value.
    DWORD m_dwLength;

    // The record's node in its pool's in-use list while handed out, else null.
    POSITION m_posPool = nullptr;
};

// A record for the SFS queue; construction and Clear zero every field.
struct CSFSaveItem
{
    static constexpr int NAME_SIZE = 256;
    static constexpr int DATA_SIZE = 1024;

    CSFSaveItem() { Clear(); }
    void Clear();

    DWORD m_dwParam[2];
    char m_szFileName[NAME_SIZE];
    BYTE m_byData[DATA_SIZE];
    DWORD m_dwLength;

    POSITION m_posPool = nullptr;
};

// Appends a record: the file name cut to 255 characters, at most 1023 data bytes and a
// terminating zero, the three values and the kind; the length is the data bytes kept, or
// `extra` for kind 1. Returns the queue position, null when no record can be had. A null
// name or data, or a negative length, counts as empty.
POSITION KV_PushMessageSF(const char* fileName, const void* data, int length, DWORD a, DWORD b, DWORD c, DWORD kind,
                          DWORD extra);
// The same for the SFS queue, without kind (the data is cut to 1023 bytes as well).
POSITION KV_PushMessageSFS(const char* fileName, const void* data, int length, DWORD a, DWORD b);

// The first record (the cursor then stands behind it), then each next one; null at the end
// and after it until the next First.
CSFMsgItem* KV_FirstMessageSF();
CSFMsgItem* KV_NextMessageSF();
CSFSaveItem* KV_FirstMessageSFS();
CSFSaveItem* KV_NextMessageSFS();

// Empties the queue and returns its records to the pool's free list; a free list of more
// than 150 records is then trimmed to 100.
void KV_ClearMessageSF();
void KV_ClearMessageSFS();

// Empties both queues and frees every record (library start-up and finish).
void KV_ReleaseMessageSFQueues();

// The records on each pool's free list.
int KV_GetFreeMessageSFCount();
int KV_GetFreeMessageSFSCount();
