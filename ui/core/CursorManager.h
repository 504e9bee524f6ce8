#pragma once
// CCursorManager: the mouse cursors of the game window and the mouse position in UI
// coordinates. Loading the cursor set, switching cursors and item cursors join it with the
// cursor code; until then it keeps the position, the shown flag and the item cursor handle.

#include "win32/bitmap.h"
#include "win32/types.h"

class CCursorManager
{
public:
    CCursorManager() { m_pOnlyOne = this; }
    virtual ~CCursorManager()
    {
        if (m_pOnlyOne == this) m_pOnlyOne = nullptr;
    }
    CCursorManager(const CCursorManager&) = delete;
    CCursorManager& operator=(const CCursorManager&) = delete;

    static CCursorManager* GetCursorManager() { return m_pOnlyOne; }

    // Shows or hides the system cursor; the show counter moves by one per change.
    void Show(int show)
    {
        if (show == m_bShown) return;
        m_nShowCount += show ? 1 : -1;
        m_bShown = show;
    }
    int IsShown() const { return m_bShown; }
    int GetShowCount() const { return m_nShowCount; }
    // Makes the item cursor h current (null: none).
    void SetItemCursor(HICON h) { m_hItemCursor = h; }
    HICON GetItemCursor() const { return m_hItemCursor; }
    // A colour cursor from ARGB pixels; none until the cursor code exists.
    HICON CreateItemCursor(int, int, int, int, DWORD*) { return nullptr; }
    // The mouse position in UI coordinates.
    int GetMouseX() const { return m_nMouseX; }
    int GetMouseY() const { return m_nMouseY; }
    void SetMousePos(int x, int y)
    {
        m_nMouseX = x;
        m_nMouseY = y;
    }

    inline static CCursorManager* m_pOnlyOne = nullptr;

private:
    int m_bBuilt = 0;
    int m_nCurrentID = -1;
    int m_nMouseX = 0;
    int m_nMouseY = 0;
    int m_bShown = 1;
    HICON m_hItemCursor = nullptr;
    int m_nShowCount = 1;
};
