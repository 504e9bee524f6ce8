#pragma once
// The task, team and prize panels as a person sees them in the program's window: where the
// kit's layouts put them and what shows that they are up (client/tests/support/program_session.h).

#include "client/tests/support/program_session.h"

namespace clienttest
{
// The task list, centred by the program.
inline POINT TaskListAt(int id, int dx = 0, int dy = 0)
{
    const datakit::SKitPlace p = KitPlace("NUI_TASKLIST_1", id);
    return POINT{(kInputWindowW - 366) / 2 + p.x + dx, (kInputWindowH - 402) / 2 + p.y + dy};
}
// The task list's close button shows its face: the list is up where the program centres it.
inline bool TaskListShown(ProgramSession& program)
{
    return kvtest::ColorNear(program.Pixel(TaskListAt(0, 3, 3)), datakit::kClientButtonFace, 3);
}
// Where the program opens the requests panel.
constexpr POINT kRequestsAt{258, 236};
// The requests panel's close button shows its face.
inline bool RequestsShown(ProgramSession& program)
{
    const datakit::SKitPlace close = KitPlace("NewApplyDlg", 1);
    return kvtest::ColorNear(program.Pixel(POINT{kRequestsAt.x + close.x + 3, kRequestsAt.y + close.y + 3}),
                             datakit::kClientButtonFace, 3);
}
}  // namespace clienttest

namespace clienttest
{
// A button of the command bar above the quick bar's right end, near its top left corner (off
// its word).
inline POINT CommandBarAt(int id)
{
    const POINT bar = KitSize("NUI_QUICKBAR"), size = KitSize("NUI_QUICKBAR_COMMAND");
    const datakit::SKitPlace toggle = KitPlace("NUI_QUICKBAR", 38), p = KitPlace("NUI_QUICKBAR_COMMAND", id);
    const int right = (kInputWindowW - bar.x) / 2 + toggle.x + toggle.w, bottom = kInputWindowH + 1 - bar.y + 3;
    return POINT{right - size.x + p.x + 3, bottom - size.y + p.y + 3};
}
// A button of the quick bar's bottom row, near its top left corner.
inline POINT QuickBarAt(int id)
{
    const POINT size = KitSize("NUI_QUICKBAR");
    const datakit::SKitPlace p = KitPlace("NUI_QUICKBAR", id);
    return POINT{(kInputWindowW - size.x) / 2 + p.x + 4, kInputWindowH + 1 - size.y + p.y + 4};
}
}  // namespace clienttest
