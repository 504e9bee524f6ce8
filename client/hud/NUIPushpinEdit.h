#pragma once
// CNUIPushpinEdit: the marker editor of the large map. It sends add, modify and delete requests
// and changes the local copies only when the server's answer reports success.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/hud/NUIPushpinList.h"

class CNUIPushpinEdit : public TDlgSingleton<CNUIPushpinEdit>
{
public:
    static constexpr int kMaxNameChars = 29;

    int InitDialog()
    {
        m_bBuilt = 1;
        return 1;
    }
    // Opens the editor for a marker (ignored while a request is pending).
    void OpenFor(const SPushpinRecord& record, int isNew);
    // Add or modify; an existing marker without changes sends nothing.
    void Confirm();
    void Delete();
    // The top-left corner that centres the dialog on the mouse, kept on the screen.
    static void PlaceAtCursor(int mouseX, int mouseY, int width, int height, int screenW, int screenH, int& x, int& y);
    // Confirm (9), delete (10); icon pictures 14 to 21 select icons 0 to 7.
    void Click(int id);
    void KeyDown(int key);
    // The answer to an add (0), modify (1) or delete (2).
    void OnPushpinNotice(int operation, int result, int id);

    // What the edit box holds (at most 29 characters).
    void SetEditText(const std::u16string& text) { m_strEdit = text.substr(0, kMaxNameChars); }
    void SetEditFocus(int focus) { m_bEditFocus = focus; }
    int IsPending() const { return m_bPending; }
    int GetSelectedIcon() const { return m_nSelectedIcon; }
    int IsDeleteEnabled() const { return m_bNew ? 0 : 1; }
    const SPushpinRecord& GetMarker() const { return m_Marker; }
    // Label 23: "%s(%d, %d)" with the scene's name and the truncated scene position.
    const std::u16string& GetPlaceLabel() const { return m_strPlace; }

private:
    SPushpinRecord m_Marker;
    SPushpinRecord m_SavedCopy;
    std::u16string m_strEdit;
    std::u16string m_strPlace;
    int m_bBuilt = 0;
    int m_bNew = 0;
    int m_bPending = 0;
    int m_nSelectedIcon = 0;
    int m_bEditFocus = 0;
};
