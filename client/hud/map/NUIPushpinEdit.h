#pragma once
// CNUIPushpinEdit: the marker editor of the large map (layout "PushpinEdit"). It sends add,
// modify and delete requests and changes the local copies only when the server's answer
// reports success.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/hud/map/NUIPushpinList.h"
#include "ui/core/UIWndDialog.h"

class CNUIPushpinEdit : public TDlgSingleton<CNUIPushpinEdit, CUIWndDialog, EDlgInstance::Latest>
{
public:
    // Child ids.
    enum
    {
        ID_NAME = 6,
        ID_CONFIRM = 9,
        ID_DELETE = 10,
        ID_FIRST_ICON = 14,
        ID_LAST_ICON = 21,
        ID_SELECTION = 22,
        ID_PLACE = 23,
    };
    // The server keeps names below 30 units with their ending zero: 28 letters, so that every
    // name the box takes is kept.
    static constexpr int kMaxNameChars = 28;

    CNUIPushpinEdit() = default;
    CNUIPushpinEdit(const CNUIPushpinEdit&) = delete;
    CNUIPushpinEdit& operator=(const CNUIPushpinEdit&) = delete;

    // Builds once from "PushpinEdit"; 0 without the layout.
    int InitDialog();
    int IsBuilt() const { return m_bBuilt; }
    // Opens the editor for a marker (ignored while a request is pending).
    void OpenFor(const SPushpinRecord& record, int isNew);
    // With both set, centres the dialog on the mouse, kept on the screen; then shows or hides.
    void ShowAtCursor(int show, int place);
    // Add or modify; an existing marker without changes sends nothing.
    void Confirm();
    void Delete();
    // The top-left corner that centres the dialog on the mouse, kept on the screen.
    static void PlaceAtCursor(int mouseX, int mouseY, int width, int height, int screenW, int screenH, int& x, int& y);
    // Confirm (9), delete (10); icon pictures 14 to 21 select icons 0 to 7.
    void OnChildClick(int id);
    // The answer to an add (0), modify (1) or delete (2).
    void OnPushpinNotice(int operation, int result, int id);

    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    void Render(LONG x, LONG y) override;
    void ShowWindow(int show) override;

    int IsShown() const { return m_bShown; }
    int IsPending() const { return m_bPending; }
    int GetSelectedIcon() const { return m_nSelectedIcon; }
    const SPushpinRecord& GetMarker() const { return m_Marker; }

private:
    int HasNameFocus();
    std::u16string NameText();

    SPushpinRecord m_Marker;
    SPushpinRecord m_SavedCopy;
    int m_bBuilt = 0;
    int m_bNew = 0;
    int m_bPending = 0;
    int m_nSelectedIcon = 0;
    int m_bShown = 0;
};
