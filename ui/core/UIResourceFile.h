#pragma once
// CUIResourceFile: the dialog and control records of the layout file "UIResource.dat", and
// the init records of the controls.

#include <cstdint>

#include "win32/types.h"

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

class CUIResourceFile
{
public:
    CUIResourceFile() = default;
    CUIResourceFile(const CUIResourceFile&) = delete;
    CUIResourceFile& operator=(const CUIResourceFile&) = delete;

    // Loads the layout file; 1 when its layouts are loaded.
    int LoadUIResourceFile();
    // Drops the loaded layouts, so that the next lookup loads the file again.
    void Release();
    int IsLoaded() const { return m_bLoaded; }

private:
    int m_bLoaded = 0;
};
