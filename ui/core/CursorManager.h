#pragma once
// CCursorManager: the mouse cursors of the game window. It loads the 34 game cursors named in
// "Cursor.idx", switches between them by id, shows and hides the system cursor, makes a
// colour cursor from the carried item's pixels, and keeps the mouse position in UI
// coordinates for the UI core's mouse records.

#include "win32/bitmap.h"
#include "win32/types.h"

class CTextureMng;
class IDirect3DDevice8;

// Cursor ids 0-33; any other value counts as 0.
enum ENUM_CURSOR_ID : int
{
    CURSOR_NORMAL = 0,
    CURSOR_COUNT = 34,
};

class CCursorManager
{
public:
    CCursorManager() { m_pOnlyOne = this; }
    // Frees the cursor set still loaded.
    virtual ~CCursorManager()
    {
        if (m_pCursors || m_hItemCursor) Release();
        if (m_pOnlyOne == this) m_pOnlyOne = nullptr;
    }
    CCursorManager(const CCursorManager&) = delete;
    CCursorManager& operator=(const CCursorManager&) = delete;

    static CCursorManager* GetCursorManager() { return m_pOnlyOne; }
    // The index-file item of a cursor id (the id clamped to 0-33).
    static int GetCursorItemID(int id);

    // Loads the cursor set; S_OK, or E_OUTOFMEMORY.
    long Build(CTextureMng*, const char*);
    void Release();
    void SetCurrentCursor(ENUM_CURSOR_ID id);
    void ResetCurrentCursor(ENUM_CURSOR_ID id);
    int GetCurrentCursorID() const { return m_nCurrentID; }
    HCURSOR GetCursorHandle(int id) const;
    // Shows or hides the system cursor; the show counter moves by one per change.
    void Show(int show);
    int IsShown() const { return m_bShown; }
    int GetShowCount() const { return m_nShowCount; }
    // Makes the item cursor h current (null: none); the manager owns it.
    void SetItemCursor(HICON h);
    HICON GetItemCursor() const { return m_hItemCursor; }
    // A colour cursor from ARGB pixels (alpha 128 or more opaque); null on a 9x system, for an
    // empty size or a picture without an opaque pixel.
    HICON CreateItemCursor(int width, int height, int hotX, int hotY, DWORD* pixels);
    // A monochrome cursor where the alpha is 128 or more: those pixels invert the screen, the
    // rest is transparent. Null for an empty size.
    HICON CreateUnicolorCursor(int width, int height, int hotX, int hotY, DWORD* pixels);
    // Reads the mouse position into UI coordinates; switches to the arrow above the client area.
    void FrameMove();
    // Reads the mouse position into UI coordinates now (a mouse message's record takes it, so
    // it is where the cursor is when the message is handled); nothing before Build.
    void ReadMousePos();
    int Render(IDirect3DDevice8*) { return m_pCursors ? 0 : 1; }
    // The mouse position in UI coordinates.
    int GetMouseX() const { return m_nMouseX; }
    int GetMouseY() const { return m_nMouseY; }
    void SetMousePos(int x, int y)
    {
        m_nMouseX = x;
        m_nMouseY = y;
    }
    int IsInClient() const { return m_bInClient; }
    void ShowErro(int on) { m_bShowErro = on; }
    int IsShowErro() const { return m_bShowErro; }
    int IsBuilt() const { return m_bBuilt; }

    inline static CCursorManager* m_pOnlyOne = nullptr;

private:
    void ApplyCursor(HCURSOR h);
    // Keeps a client position, scaled from the window's client size to the UI's.
    void KeepMousePos(POINT pt);

    int m_bBuilt = 0;
    int m_nCurrentID = -1;
    int m_nMouseX = 0;
    int m_nMouseY = 0;
    int m_bShown = 1;
    HCURSOR* m_pCursors = nullptr;
    HICON m_hItemCursor = nullptr;
    int m_bInClient = 1;
    int m_nShowCount = 1;
    int m_bShowErro = 0;
};
