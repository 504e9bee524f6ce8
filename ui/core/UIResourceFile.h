#pragma once
// CUIResourceFile: the layout file "UIResource.dat": the picture tiles (handed once to the
// UI driver), the control classes and the named dialog layouts, found by name without regard
// to case. The init records of the controls live here too.
//
// File layout, little-endian, no padding:
//   header (40 bytes): u32 writer's tag (not read), u32 file size (must equal the file's
//     length), u32 writer's version (not read), u32 tile count T (at most 4200), u32 class
//     count C, u32 dialog count D, 16 bytes the writer may fill (not read);
//   T tiles of 196 bytes (the picture-tile record of the driver);
//   C classes of 116 bytes (SUICtrlClassRecord);
//   D dialogs: a 52-byte head (SUIDlgRecord) and its N control records of 64 bytes
//     (SUICtrlRecord), N from 0 to 511.
// A file whose counts run past its end, with more than 4200 tiles or a dialog of 512 or more
// controls is refused whole: nothing of it is read. When two layouts bear the same name
// (ignoring case), a lookup finds the one that comes first in the file.

#include <cstdint>

#include "ui/text/SortArray.h"
#include "win32/types.h"

class CFile;

#pragma pack(push, 1)
// Frame: the eight pictures, top, bottom, left and right edges, then the top-left,
// bottom-left, top-right and bottom-right corners.
struct SCTRLCLASS_INITFRAME
{
    DWORD dwPic[8];
};
static_assert(sizeof(SCTRLCLASS_INITFRAME) == 32);

// Message box: two backgrounds, the outer and inner frames, the OK and Cancel buttons.
struct SCTRLCLASS_INITMESSAGEBOX
{
    DWORD dwPic[26];
};
static_assert(sizeof(SCTRLCLASS_INITMESSAGEBOX) == 104);

// Title bar: left end, middle, right end, then two buttons of four pictures.
struct SCTRLCLASS_INITTITLE
{
    DWORD dwPic[11];
};
static_assert(sizeof(SCTRLCLASS_INITTITLE) == 44);

// A control class: its kind and the init record handed to the control's InitCtrl.
struct SUICtrlClassRecord
{
    DWORD dwReserved;     // not read
    DWORD dwKind;         // 1-16
    BYTE byReserved[44];  // not read
    BYTE byInitData[64];  // the class's init record
};
static_assert(sizeof(SUICtrlClassRecord) == 116);

// The head of a dialog layout.
struct SUIDlgRecord
{
    DWORD dwCtrlCount;
    DWORD dwWidth;
    DWORD dwHeight;
    LONG nX;
    LONG nY;
    char szName[32];
};
static_assert(sizeof(SUIDlgRecord) == 52);

// One control of a layout.
struct SUICtrlRecord
{
    DWORD dwReserved;  // not read
    DWORD dwClass;     // 1-based class number; 0 or above the class count: the empty class
    DWORD dwWidth;
    DWORD dwHeight;
    LONG nMouseID;    // 0 or -1: keep the default
    LONG nKeenVoice;  // 0 or -1: keep the default
    LONG nX;
    LONG nY;
    char szName[32];
};
static_assert(sizeof(SUICtrlRecord) == 64);
#pragma pack(pop)

// A dialog layout in memory: its head and its control records.
struct SUIDialogLayout
{
    SUIDlgRecord head{};
    SUICtrlRecord* pCtrls = nullptr;
    char szName[33] = {};  // the head's name, terminated also when it fills its 32 bytes
};

class CUIResourceFile
{
public:
    static constexpr DWORD kHeaderSize = 40;
    static constexpr DWORD kTileRecordSize = 196;
    static constexpr DWORD kMaxTiles = 4200;
    static constexpr DWORD kMaxCtrls = 511;

    CUIResourceFile();
    ~CUIResourceFile();
    CUIResourceFile(const CUIResourceFile&) = delete;
    CUIResourceFile& operator=(const CUIResourceFile&) = delete;

    // The layout file in use (the last one constructed).
    static CUIResourceFile* GetUIResourceFile() { return s_pUIResourceFile; }

    // Opens "UIResource.dat" in the profile folder and parses it; 0 when it cannot be opened.
    int LoadUIResourceFile();
    // Parses an open file; 1 on success.
    int ParseUIResourceFile(CFile& file);
    // The index of a layout, -1 when none; loads the file first when nothing is loaded.
    int FindUILayoutByName(const char* name);
    // Drops the dialog layouts and the name index; the classes and the tiles stay.
    void Release();

    int IsLoaded() const { return m_bLoaded; }
    int IsTilesLoaded() const { return m_bTilesLoaded; }
    DWORD GetDialogCount() const { return m_dwDialogCount; }
    // The layout at an index, the empty layout for any other index.
    const SUIDialogLayout& GetDialog(int index) const;
    // The class of a 1-based class number, the empty class for 0 or a number above the count.
    const SUICtrlClassRecord& GetCtrlClass(DWORD number) const;
    DWORD GetClassCount() const { return m_dwClassCount; }

private:
    struct SNameNode
    {
        const char* pName = nullptr;
        int nIndex = -1;
    };
    static int CompareNames(const SNameNode* a, const SNameNode* b);
    void FreeDialogs();

    SUIDialogLayout* m_pDialogs = nullptr;
    SUIDialogLayout m_EmptyDialog;
    DWORD m_dwDialogCount = 0;
    int m_bTilesLoaded = 0;
    int m_bLoaded = 0;
    SUICtrlClassRecord* m_pClasses = nullptr;
    SUICtrlClassRecord m_EmptyClass{};
    DWORD m_dwClassCount = 0;
    CSortArray<SNameNode> m_NameIndex;

    inline static CUIResourceFile* s_pUIResourceFile = nullptr;
};
