#pragma once
// CExcelTableMng: the base of every game data table. It holds one block of rows of a class
// that the derived table supplies, reads them from a tab-separated text file or from the
// table's binary file, saves the binary file, and finds rows by ID through index tables.

#include <cstdint>
#include <map>
#include <memory>

#include "base/tables/ETIndexTable.h"
#include "base/tables/ExcelTableItem.h"
#include "base/tables/TableItemValueType.h"
#include "win32/types.h"

class CBXArchive;
class CExcelTextTable;
class CKVString;
class IVirtualFile;

class CExcelTableMng
{
public:
    static constexpr DWORD kFileVersion = 2;  // binary files are written with this version

    CExcelTableMng() = default;
    CExcelTableMng(const CExcelTableMng&) = delete;
    CExcelTableMng& operator=(const CExcelTableMng&) = delete;

    // Reads the text file: rows appended, an index table over the ID column built for the
    // save list. S_OK with an index table, E_FAIL without one (the rows are read), S_FALSE
    // for a file without rows, E_FAIL when the file cannot be read.
    virtual HRESULT ReadFromExcelTextFile(const char* path, int idCol, int option1, int option2);
    // Reads the binary file (a loaded table is emptied first). The file layer's error when it
    // cannot be opened; E_FAIL for a damaged file, which leaves the table empty.
    virtual HRESULT Read(const char* path);
    // Writes the binary file, version 2. E_FAIL when not loaded.
    virtual HRESULT Save(const char* path);
    // The table's own header inside the binary file; nothing here.
    virtual void Serialize(CBXArchive& ar);
    virtual void CleanUp();
    virtual const SExcelTableItem* GetItemByIndex(DWORD index) const;
    virtual SExcelTableItem* GetItemByIndex(DWORD index);
    // A derived table releases its rows in its own destructor (CleanUp): the row block can
    // only be freed by the class that made it.
    virtual ~CExcelTableMng();
    // `count` rows in one block, and the bytes from one row to the next; null for 0 rows or
    // when memory is short.
    virtual SExcelTableItem* NewItemArray(DWORD count, DWORD& stride) const = 0;
    virtual void DeleteItemArray(SExcelTableItem* rows, DWORD count) const = 0;
    virtual int ReadExcelTable(const char* path, int option1, int option2);
    virtual int GetMaxCol() const;
    virtual int FindLn(int col, const char* text);
    virtual int FindLn(int col, int value);
    virtual int GetDupLns(int col, int value, int* rows, int max);
    // Cell reads; the base gives the default (and returns 0).
    virtual int Get(int row, int col, char* buf, int size, const char* def);
    virtual int Get(int row, int col, uint64_t& out, uint64_t def);
    virtual int Get(int row, int col, int64_t& out, int64_t def);
    virtual int Get(int row, int col, DWORD& out, DWORD def);
    virtual int Get(int row, int col, float& out, float def);
    virtual int Get(int row, int col, int& out, int def);
    virtual TABLE_ITEM_VALUE_TYPE GetColValueType(int col) const;
    // A cell as text, by the column's value type; other types leave `out` unchanged.
    virtual void GetEditString(int row, int col, CKVString& out);
    // As CleanUp, but keeps the ID column.
    virtual void Reset();
    // The body of Read over a file that is already open, `name` naming it in reports.
    virtual HRESULT ReadFromVirtualFile(IVirtualFile& file, const char* name);
    // Moves `count` rows of one block into the first rows of another.
    virtual void MoveItemArray(SExcelTableItem* dst, SExcelTableItem* src, DWORD count) const = 0;

    static void EnableReadBinFile(int enable) { m_bReadBinFile = enable; }
    static int IsReadBinFile() { return m_bReadBinFile; }

    int IsLoaded() const { return m_bLoaded; }
    DWORD GetMaxLn() const { return m_dwNumItems; }
    DWORD GetNumItems() const { return m_dwNumItems; }
    int GetIDCol() const { return m_nIDCol; }
    void SetIDCol(int col) { m_nIDCol = col; }

    // Row number of an ID through the index tables read from a binary file; 0xFFFFFFFF when
    // there is none.
    DWORD GetIndexByID(DWORD id) const;
    SExcelTableItem* GetItem(DWORD id) { return GetItemByIndex(GetIndexByID(id)); }
    const SExcelTableItem* GetItem(DWORD id) const { return GetItemByIndex(GetIndexByID(id)); }

    // 1 when the first cell of a text file is FALSE in any case, 0 otherwise, 2 when the
    // file cannot be opened.
    static int GetExcelFileState(const char* path);

    // Reads from the binary file (1, the default) or from the text file.
    static int m_bReadBinFile;

protected:
    using IndexMap = std::map<DWORD, std::unique_ptr<CETIndexTable>, std::less<DWORD>,
                              ExcelTableMngAlloc<std::pair<const DWORD, std::unique_ptr<CETIndexTable>>>>;

    // Writes the index tables to save, or reads index tables into the lookup map.
    void SerializeIdxTabs(CBXArchive& ar, DWORD version);
    // Grows the row block by `count` rows, moving the rows it held; `first` gets the number
    // of the first new row. S_OK or E_OUTOFMEMORY (nothing changes).
    HRESULT GrowItems(DWORD count, DWORD& first);
    // Reads what precedes the rows in a binary file: version, ID column, table header and
    // index tables. E_FAIL for an unknown version; a short file throws.
    HRESULT LoadFileHead(CBXArchive& ar);
    // Builds the index table of a text read: S_OK with `table` set, S_FALSE when no row has
    // an ID, or Init's failure.
    static HRESULT BuildTextIndex(const CExcelTextTable& text, int idCol, std::unique_ptr<CETIndexTable>& table);

    SExcelTableItem* m_pItems = nullptr;
    DWORD m_dwNumItems = 0;
    DWORD m_dwItemStride = 0;
    int m_bLoaded = 0;
    int m_nIDCol = -1;
    IndexMap m_mapIdxTabs;            // read from a binary file, keyed by last ID
    CETIndexTableList m_listIdxTabs;  // built by text reads; what Save writes
};
