#pragma once
// The corps and bodyguard windows of the running program (client/tests/support/program_session.h):
// where the kit's layouts put their controls in the 800 x 600 window, and what shows they are up.

#include <algorithm>
#include <string>

#include "client/tests/support/program_session.h"

namespace clienttest
{
// A point on the face of a control, off its word: 3 right of and below its top left corner (a
// word in the faces' large letters may start 4 in, as VIEW does on a 54 x 20 face).
constexpr int kKitFaceInset = 3;
inline POINT KitFacePoint(POINT origin, const datakit::SKitPlace& p)
{
    return POINT{origin.x + p.x + kKitFaceInset, origin.y + p.y + kKitFaceInset};
}

// The top left corner of a dialog centred in the window.
inline POINT CentredDialogOrigin(const std::string& layout)
{
    const POINT size = KitSize(layout);
    return POINT{(kInputWindowW - size.x) / 2, (kInputWindowH - size.y) / 2};
}

// A control's face of a centred dialog.
inline POINT CentredFace(const std::string& layout, int id)
{
    return KitFacePoint(CentredDialogOrigin(layout), KitPlace(layout, id));
}

// A control of a page of the corps window: each page lies 4 right of and 35 below the first
// tab's button.
inline POINT CorpsPageFace(const std::string& page, int id)
{
    const POINT window = CentredDialogOrigin("CorpsDialog");
    const datakit::SKitPlace tab = KitPlace("CorpsDialog", 13);
    return KitFacePoint(POINT{window.x + tab.x + 4, window.y + tab.y + 35}, KitPlace(page, id));
}
// The rectangle of a control of a corps page.
inline RECT CorpsPageRect(const std::string& page, int id)
{
    const POINT face = CorpsPageFace(page, id);
    const datakit::SKitPlace p = KitPlace(page, id);
    const POINT corner{face.x - kKitFaceInset, face.y - kKitFaceInset};
    return RECT{corner.x, corner.y, corner.x + p.w, corner.y + p.h};
}

// The bodyguard window, where the program puts it when its layout gives no place.
constexpr int kGuardWindowX = 240, kGuardWindowY = 55;
inline POINT GuardFace(int id)
{
    return KitFacePoint(POINT{kGuardWindowX, kGuardWindowY}, KitPlace("NUI_HOUSECARL_MENU", id));
}

inline RECT GuardRect(int id)
{
    const datakit::SKitPlace p = KitPlace("NUI_HOUSECARL_MENU", id);
    return RECT{kGuardWindowX + p.x, kGuardWindowY + p.y, kGuardWindowX + p.x + p.w, kGuardWindowY + p.y + p.h};
}

// The hireling bar: in the middle of the bottom, 81 above the window's bottom edge.
inline POINT HirelingBarFace(int id)
{
    const POINT size = KitSize("HirelingControl");
    return KitFacePoint(POINT{(kInputWindowW - size.x) / 2, kInputWindowH - 81}, KitPlace("HirelingControl", id));
}

// The command bar's bodyguard button (GUARD) and the quick bar's corps button (CORPS).
inline POINT CommandBarGuardButton()
{
    const POINT first = ProgramSession::CommandBarButton();
    const datakit::SKitPlace one = KitPlace("NUI_QUICKBAR_COMMAND", 1), guard = KitPlace("NUI_QUICKBAR_COMMAND", 12);
    return POINT{first.x + guard.x - one.x, first.y + guard.y - one.y};
}
inline POINT QuickBarCorpsButton()
{
    const POINT bag = ProgramSession::BagButton();
    const datakit::SKitPlace bagPlace = KitPlace("NUI_QUICKBAR", 27), corps = KitPlace("NUI_QUICKBAR", 39);
    return POINT{bag.x + corps.x - bagPlace.x, bag.y + corps.y - bagPlace.y};
}

// A click at a point: a control whose face shows no mouse-over look (a chosen tab) takes it all
// the same.
inline bool ClickWithoutHover(ProgramSession& program, POINT p)
{
    return program.MoveTo(POINT{p.x + 1, p.y}) && program.MoveTo(p) && program.Click();
}

// Whether a face of a colour shows at a point (the plain colour, not under the mouse).
inline bool FaceShown(ProgramSession& program, POINT p, uint32_t face)
{
    return kvtest::ColorNear(program.Pixel(p), face, 3);
}

// The letters written in a rectangle: bright pixels (the labels' light gold, white or red) on the
// dark grounds of the windows.
inline int WrittenPixels(ProgramSession& program, RECT r)
{
    const kvtest::XwdImage shot = program.Shot();
    int count = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
        {
            const uint32_t c = PixelAt(shot, POINT{x, y});
            if (std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF}) > 150) ++count;
        }
    return count;
}

// The light letters of a message ball on the left, between the monster's figure and the
// windows in the middle.
inline int BallLetters(ProgramSession& program)
{
    const kvtest::XwdImage shot = program.Shot();
    int count = 0;
    for (LONG y = 340; y < 390; ++y)
        for (LONG x = 104; x < 236; ++x)
            if (ProgramSession::Light(PixelAt(shot, POINT{x, y}))) ++count;
    return count;
}

// The corps window's pages are up: the member list's leave button, the applicants' select-all
// button, the notice's edit button (inactive without the right to edit).
inline bool CorpsPageShown(ProgramSession& program, int tab)
{
    if (tab == 0)
        return kvtest::ColorNear(program.Pixel(CorpsPageFace("Corps_Placard", 15)), datakit::kClientDisabledFace, 3);
    return kvtest::ColorNear(
        program.Pixel(tab == 1 ? CorpsPageFace("Corps_MemberList", 126) : CorpsPageFace("Corps_RequestInfo", 77)),
        datakit::kClientButtonFace, 3);
}
// Chooses a tab of the corps window with a click on its button, given again while the click
// was not taken (a tab shows no mouse-over look to wait for).
inline bool ChooseCorpsTab(ProgramSession& program, int tab)
{
    // The close button's mouse-over face first: the program follows the mouse in the window.
    const POINT close = CentredFace("CorpsDialog", 2);
    for (int attempt = 0; attempt < 3; ++attempt)
        if (program.HoverAt(
                close,
                [&] { return FaceShown(program, close, datakit::KitFaceShade(datakit::kClientCancelFace, 40)); }) &&
            ClickWithoutHover(program, CentredFace("CorpsDialog", 13 + tab)) && program.Park() &&
            program.WaitFor([&] { return CorpsPageShown(program, tab); }, std::chrono::seconds(20)))
            return true;
    return false;
}

// The windows are up: the corps list, the corps window and the bodyguard window by their close
// buttons, the rename, password and function dialogs by their OK buttons, the hireling bar by
// its mode buttons.
inline bool CorpsListShown(ProgramSession& program)
{
    return FaceShown(program, CentredFace("ListFactionDlg", 0), datakit::kClientCancelFace);
}
inline bool CorpsWindowShown(ProgramSession& program)
{
    return FaceShown(program, CentredFace("CorpsDialog", 2), datakit::kClientCancelFace);
}
inline bool GuardWindowShown(ProgramSession& program)
{
    return FaceShown(program, GuardFace(7), datakit::kClientCancelFace);
}
inline bool GuardNameShown(ProgramSession& program)
{
    return FaceShown(program, CentredFace("NUI_HOUSECARLSETNAME_MENU", 7), datakit::kClientOkFace);
}
inline bool CorpsPasswordShown(ProgramSession& program)
{
    return FaceShown(program, CentredFace("FactionUserPasswordDlg", 14), datakit::kClientOkFace);
}
inline bool FunctionListShown(ProgramSession& program)
{
    return FaceShown(program, CentredFace("CorpsPlaceList", 23), datakit::kClientOkFace);
}
// A radio button shows its plain face while chosen, its pressed one while not; every show of
// the bar chooses its second mode.
inline bool HirelingBarShown(ProgramSession& program)
{
    return FaceShown(program, HirelingBarFace(2), datakit::kClientButtonFace);
}
}  // namespace clienttest
