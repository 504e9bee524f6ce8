#pragma once
// SIdxLibItem: one item of an index library (CIndexLib). Derived items add their data
// and read it in OnInitFromFileInMemory (from the bytes the library stores for the item)
// or OnInitFromFile (from the item's own file).

#include "win32/types.h"

class IVirtualFile;  // file interface of the archive layer

struct SIdxLibItem
{
    SIdxLibItem();
    virtual ~SIdxLibItem();

    // Called after the library changed the item's ID or name; the base does nothing.
    virtual void OnUpdateItem();
    // Reads the item from its own file, `folder` followed by the item's file name. The
    // base reads the whole file and hands it to OnInitFromFileInMemory.
    virtual void OnInitFromFile(const char* folder);
    // Reads the item from a file image in memory. The base marks the item loaded when
    // the data and the size are both non-zero.
    virtual void OnInitFromFileInMemory(const void* data, DWORD size);
    // Writes the item to `folder` followed by its file name; the base does nothing.
    virtual void OnUpdateToFile(const char* folder) const;
    // Stream forms of the item; the base has none (E_NOTIMPL).
    virtual HRESULT UnserializeFrom(IVirtualFile* file);
    virtual HRESULT SerializeTo(IVirtualFile* file) const;
    // Frees what the item read; the base does nothing.
    virtual void Release();

    DWORD GetID() const { return m_dwID; }
    const char* GetFileName() const { return m_szFileName; }
    int IsLoaded() const { return m_bLoaded; }
    void SetLoaded(int bLoaded) { m_bLoaded = bLoaded; }
    // Bytes the library stores for the item; 0 when it stores none.
    DWORD GetDataSize() const { return m_dwDataSize; }

    DWORD m_dwID;            // 0xFFFFFFFF until the library numbers the item
    char m_szFileName[128];  // the item's name, which is also its file name
    int m_bLoaded;           // non-zero once the item's data was read
    DWORD m_dwDataSize;
};
