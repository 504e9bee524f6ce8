#include "setup/AboutDlg.h"

#include <gtest/gtest.h>

#include "setup/Resources.h"
#include "testing/graphics_libraries.h"
#include "win32/cstring.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/DialogTemplate.h"

namespace
{
[[maybe_unused]] const bool g_aboutPinned = (kvtest::PinGraphicsLibraries(), true);

TEST(AboutDlg, RunsModallyAndOkClosesIt)
{
    CAboutDlg about;
    bool ran = false;
    plat::SetDialogScript(
        [&](CDialog& d)
        {
            ran = true;
            CString text;
            d.GetWindowText(text);
            EXPECT_EQ(text, "关于 QuvSetup");
            ASSERT_NE(d.GetDlgItem(IDOK), nullptr);
            d.GetDlgItem(IDOK)->GetWindowText(text);
            EXPECT_EQ(text, "确定");
            EXPECT_TRUE(plat::ClickDlgItem(d, IDOK));
        });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    plat::SetDialogScript(nullptr);
    EXPECT_EQ(about.DoModal(), IDCANCEL);  // no script: closed at once

    const DialogTemplateDef* def = plat::FindDialogTemplate(IDD_ABOUTBOX);
    ASSERT_NE(def, nullptr);
    int statics = 0;
    bool version = false, icon = false;
    for (const DialogControlDef& c : def->controls)
    {
        statics += c.kind == DialogControlKind::Static;
        version |= c.caption == "QuvSetup 1.0 版";
        icon |= c.kind == DialogControlKind::Icon;
    }
    EXPECT_EQ(statics, 2);
    EXPECT_TRUE(version);
    EXPECT_TRUE(icon);

    CString menuText;
    EXPECT_TRUE(menuText.LoadString(IDS_ABOUTBOX));
    EXPECT_EQ(menuText, "关于 QuvSetup(&A)...");
}
}  // namespace
