#pragma once
// CIndexLib: a library of items (SIdxLibItem) by ID and by name, kept in an index file.
//
// Items sit in a table, one slot per index in file order; a removed item leaves a null
// slot until the library is loaded again. Each item's data lives either inside the index
// file (a stream library: the item's stored bytes) or in the item's own file, whose path
// is the item path (the index file's folder, the library's sub-folder and a backslash)
// followed by the item's name. Items are read on demand (LoadItemFile) or all at Load.
// Derived libraries create and destroy their own item type in OnNewItem and
// OnDeleteItem. Not thread-safe, except that GetItemDataBuffer may run on another
// thread while nothing changes the library.
//
// Index file (all numbers little-endian unsigned 32-bit; every count and length is
// checked against the bytes left, and a file with bytes after the last item is refused):
//
//   magic "BXIL" (4 bytes), version 1, flags (bit 0: stream library), next ID (the ID
//   Import gives when none is asked), sub-folder length s (at most 259), s bytes of
//   sub-folder (GBK, no terminator), item count n, then n items:
//     ID (not 0xFFFFFFFF), name length m (1 to 127), m bytes of name (GBK; no NUL, no
//     '\' '/' ':', not "." or ".."), stored length d (0 unless a stream library),
//     d stored bytes.
//
// A sub-folder may hold backslashes but no ".." component, drive colon or leading
// separator.

#include <memory>

#include "brelix/IdxLibItem.h"
#include "win32/types.h"

class CIndexLib
{
public:
    static constexpr DWORD NONE = 0xFFFFFFFFu;

    CIndexLib();
    virtual ~CIndexLib();
    CIndexLib(const CIndexLib&) = delete;
    CIndexLib& operator=(const CIndexLib&) = delete;

    // Creates one item of the library's type into pItem; S_OK or E_OUTOFMEMORY. The base
    // creates a plain SIdxLibItem.
    virtual HRESULT OnNewItem(SIdxLibItem*& pItem);
    // Destroys an item of OnNewItem and nulls the pointer; null is left alone.
    virtual void OnDeleteItem(SIdxLibItem*& pItem);

    // Index of the first item whose name equals `name` ignoring ASCII case; NONE if none.
    virtual DWORD FindIndexByItemName(const char* name);
    // First index from dwStart on whose name matches: mode 0 equal, mode 1 equal
    // ignoring ASCII case, mode 2 starting with `name` ignoring ASCII case. NONE if none.
    virtual DWORD FindFistIndexByItemNameEx(const char* name, DWORD dwStart, int nMode);
    // The next match of the last FindFistIndexByItemNameEx; NONE when there is no more.
    virtual DWORD FindNextIndexByItemNameEx();

    // Reads the index file at `path` (a system path), replacing the library. Switches:
    // - bLoadAllItems: read every item's data now (an item that cannot be read stays
    //   unread; the load still succeeds);
    // - bRefuseDupIDs: refuse a file in which two items share an ID; with 0 the later
    //   item is left out;
    // - bUseStoredData: items with stored bytes read them (OnInitFromFileInMemory); with
    //   0 every item reads its own file (OnInitFromFile);
    // - bCacheData: keep every item's stored bytes in memory; with 0 only their places
    //   are kept and the bytes are read from the index file when needed.
    // S_OK; E_FAIL when the file cannot be read or is malformed (the library is then
    // empty); E_OUTOFMEMORY when an item cannot be created.
    virtual HRESULT Load(const char* path, int bLoadAllItems, int bRefuseDupIDs, int bUseStoredData, int bCacheData);
    // Load again from the same file with the same switches.
    virtual HRESULT Reload();
    // Writes the index file (to `path`, or to the library's own file for null). A stream
    // library writes every item's stored bytes. Afterwards the library's file is the one
    // written.
    virtual HRESULT Save(const char* path = nullptr);
    // Writes a stream library holding every item's bytes (stored, else its own file, else
    // none) at `path`; this library is unchanged.
    virtual HRESULT SaveAsStreamLib(const char* path);
    // Writes every item's stored bytes to its own file under the item path of `path` and
    // an index file without stored bytes at `path`; this library is unchanged.
    virtual HRESULT SaveAsUnstreamLib(const char* path);
    // The step behind SaveAsStreamLib.
    virtual HRESULT OnSerializeItemsToStreamLib(const char* path);
    // Reads the stream library at `path` into this library, replacing its items, with
    // the switches of the last Load (those of Create when there was none).
    virtual HRESULT OnUnserializeItemsFromStreamLib(const char* path);
    // Adds the file as a new item named after it (without folder) with the ID asked
    // (NONE: the next free ID, never 0) and stores the ID in *pID. A stream library keeps
    // the file's bytes; otherwise the file is copied to the item path unless it is there
    // already. The index file is saved. E_INVALIDARG for a bad name, E_FAIL when the file
    // cannot be read, the name or the ID is taken, or nothing can be written.
    virtual HRESULT Import(const char* file, DWORD* pID, DWORD dwWantedID = NONE);
    // Writes an item's bytes (stored, else its own file) to `path`.
    virtual HRESULT Export(DWORD id, const char* path);
    // Exports every item to `folder` followed by its name.
    virtual HRESULT ExportAll(const char* folder);
    // Removes an item (its slot becomes null) and saves the index file; with
    // bDeleteFile the item's own file is deleted too.
    virtual HRESULT Remove(DWORD id, int bDeleteFile);
    virtual HRESULT RemoveByIndex(DWORD index, int bDeleteFile);
    // Removes every item; the table becomes empty.
    virtual HRESULT RemoveAll(int bDeleteFiles);
    // Renames an item (and its own file when there is one) and saves the index file.
    virtual HRESULT ChangeItemNameByIndex(DWORD index, const char* name);
    virtual HRESULT ChangeItemName(DWORD id, const char* name);

    // Starts an empty library whose index file will be `path`; nothing is written until
    // Save or Import.
    HRESULT Create(const char* path, const char* subFolder, int bStream);

    // Index of an ID; NONE (not below the item count) when the ID is unknown.
    DWORD GetIndexFormID(DWORD id) const;
    SIdxLibItem* GetItem(DWORD id) const;
    // The item in a slot; null for an empty slot or an index outside the table.
    SIdxLibItem* GetItemByIndex(DWORD index) const;
    // Item names; null when there is no such item.
    const char* GetItemName(DWORD id) const;
    const char* GetItemNameByIndex(DWORD index) const;

    // Reads an item's data: its stored bytes through OnInitFromFileInMemory (with
    // bUseStoredData), else its own file through OnInitFromFile with the item path.
    // S_OK when the item is then loaded; E_FAIL when there is no such item, its data
    // cannot be read or the item did not take it.
    HRESULT LoadItemFile(DWORD id);
    HRESULT LoadItemFileByIndex(DWORD index);
    int IsItemFileLoaded(DWORD id) const;

    // The item's file path (item path + name) into buf, at most size - 1 bytes; S_OK,
    // or E_FAIL with an empty text when there is no such item or it does not fit.
    HRESULT GetFilePathname(DWORD id, char* buf, int size) const;
    HRESULT GetFilePathnameByIndex(DWORD index, char* buf, int size) const;

    // A new buffer holding an item's bytes (stored, else its own file), its length in
    // *pSize; null when there are none. Give it back with ReturnItemDataBuffer.
    void* GetItemDataBuffer(DWORD id, DWORD* pSize = nullptr) const;
    void* GetItemDataBufferByItem(const SIdxLibItem* item, DWORD* pSize = nullptr) const;
    void ReturnItemDataBuffer(void* buffer) const;

    // S_OK when the library is loaded and its items' data can be read (a library that
    // reads stored bytes from its index file checks that the file is still there).
    HRESULT PrepareReadDataFromFile();
    // Destroys every item and empties the library.
    void CleanUp();

    int IsLoaded() const;
    int IsStreamLib() const;
    DWORD GetNumItems() const;
    // The item table: GetNumItems() slots, null for an empty slot.
    SIdxLibItem* const* GetItemTable() const;
    const char* GetLibFile() const;    // the index file's path
    const char* GetFolder() const;     // its folder, ending in a separator (or empty)
    const char* GetSubFolder() const;  // the library's sub-folder
    const char* GetItemPath() const;   // folder + sub-folder + "\" (folder alone without a sub-folder)

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
