// The settings program on the client kit's region folders, started as a person starts it:
// the settings dialog and the system analysis show the kit's texts, and the analysis's
// report holds the facts its list shows, on this machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datakit/client/ClientKit.h"
#include "setup/Resources.h"
#include "setup/SetupApp.h"
#include "setup/SetupDlg.h"
#include "setup/SystemDetector.h"
#include "testing/env_guard.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "win32/command_line.h"
#include "win32/system.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/DialogTemplate.h"
#include "win32dlg/ListCtrl.h"

namespace
{
[[maybe_unused]] const bool g_setupKitPinned = (kvtest::PinGraphicsLibraries(), true);

class SetupOnTheKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(datakit::ClientFixtureFolder() + "/Region", m_game.File("Region"),
                              std::filesystem::copy_options::recursive);
        m_game.WriteFile("Setup/QuvSetup", "");
        plat::SetModuleFileNameForTest(m_game.File("Setup/QuvSetup").c_str());
        plat::SetCommandLineForTest("QuvSetup");
        theApp.GetProgramFolder();
        plat::ResetMessageBoxes();
        m_env.Set("LC_ALL", nullptr);
        m_env.Set("LC_MESSAGES", nullptr);
    }
    void TearDown() override
    {
        plat::SetDialogScript(nullptr);
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetCommandLineForTest(nullptr);
        plat::ResetMessageBoxes();
    }
    static std::string Caption(const CWnd* w)
    {
        CString text;
        if (w) w->GetWindowText(text);
        return std::string(text);
    }
    static std::string Cell(CDialog& d, int row, int column)
    {
        return std::string(static_cast<CListCtrl*>(d.GetDlgItem(1046))->GetItemText(row, column));
    }

    kvtest::EnvGuard m_env;
    kvtest::TempDir m_game;
};

TEST_F(SetupOnTheKit, TheDialogAndTheAnalysisShowTheKitsTexts)
{
    const struct
    {
        const char* lang;
        const char* analysisButton;
        const char* detectorTitle;
        const char* osRow;
        const char* soundRow;
    } cases[] = {
        {"C", "System Analysis", "QUV Online System Detector", "Operating system", "Sound card"},
        {"zh_CN.UTF-8", "系统分析与推荐配置", "系统分析", "操作系统", "声卡"},
    };
    for (const auto& c : cases)
    {
        m_env.Set("LANG", c.lang);
        int analyses = 0;
        plat::SetDialogScript(
            [&](CDialog& d)
            {
                if (d.GetTemplateId() == IDD_SETUP_DIALOG)
                {
                    EXPECT_EQ(Caption(d.GetDlgItem(1045)), c.analysisButton) << c.lang;
                    EXPECT_TRUE(plat::ClickDlgItem(d, 1045));
                    EXPECT_TRUE(plat::ClickDlgItem(d, IDCANCEL));
                    return;
                }
                if (d.GetTemplateId() != IDD_SYSTEM_DETECTOR) return;
                ++analyses;
                EXPECT_EQ(Caption(&d), c.detectorTitle) << c.lang;
                EXPECT_EQ(Cell(d, 0, 0), c.osRow) << c.lang;
                EXPECT_EQ(Cell(d, 7, 0), c.soundRow) << c.lang;
                EXPECT_NE(Cell(d, 0, 2), "GameVerifyValid") << c.lang;
                EXPECT_NE(Cell(d, 0, 2), "GameVerifyInValid") << c.lang;
                EXPECT_TRUE(plat::ClickDlgItem(d, IDCANCEL));
            });
        CSetupDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.lang;
        EXPECT_EQ(analyses, 1) << c.lang;
    }
}

// The size of a text at the dialogs' font (the layer draws every control's text with it).
RECT SetupTextSize(CWnd* control, const std::string& text)
{
    CClientDC dc(control);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    RECT size{0, 0, 0, 0};
    dc.DrawText(text.c_str(), -1, &size, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    return size;
}
int SetupTextWidth(CWnd* control, const std::string& text)
{
    const RECT size = SetupTextSize(control, text);
    return size.right - size.left;
}

// The room a control of a kind leaves its text: a check mark's box and gap before a choice's
// caption, a group's frame on both sides of its caption, a list's drop button.
int SetupTextRoom(DialogControlKind kind, int width)
{
    switch (kind)
    {
        case DialogControlKind::AutoRadioButton:
        case DialogControlKind::AutoCheckBox:
            return width - 17;
        case DialogControlKind::GroupBox:
            return width - 16;
        case DialogControlKind::DropDownList:
            return width - 22;
        default:
            return width;
    }
}

// Every text of the settings dialog and of the analysis, in English and in Chinese, fits its
// control at the dialogs' font (a label its height too): the labels, buttons, choices and group captions, the items of
// the drop-down lists, the analysis's item names and verdicts in their columns; a value found
// that its column cuts stands whole on a line of its own below the list.
TEST_F(SetupOnTheKit, EveryTextFitsItsControlInBothLanguages)
{
    const auto fits = [](CDialog& d)
    {
        const DialogTemplateDef* def = plat::FindDialogTemplate(d.GetTemplateId());
        ASSERT_NE(def, nullptr);
        for (const DialogControlDef& c : def->controls)
        {
            CWnd* control = c.id == -1 ? nullptr : d.GetDlgItem(c.id);
            if (!control) continue;
            RECT client{};
            control->GetClientRect(&client);
            const int room = SetupTextRoom(c.kind, client.right);
            const std::string caption = Caption(control);
            if (c.kind != DialogControlKind::ListView && c.kind != DialogControlKind::DropDownList &&
                c.id != IDC_DETECTOR_DETAIL)
            {
                EXPECT_LE(SetupTextWidth(control, caption), room) << c.id << " \"" << caption << "\"";
            }
            // A label is as high as its line, descenders included.
            if (c.kind == DialogControlKind::Static && !caption.empty())
            {
                const RECT size = SetupTextSize(control, caption);
                EXPECT_LE(size.bottom - size.top, client.bottom) << c.id << " \"" << caption << "\"";
            }
            if (c.kind != DialogControlKind::DropDownList) continue;
            auto* list = static_cast<CComboBox*>(control);
            for (int i = 0; i < list->GetCount(); ++i)
            {
                CString item;
                list->GetLBText(i, item);
                EXPECT_LE(SetupTextWidth(control, std::string(item)), room)
                    << c.id << " \"" << item.GetString() << "\"";
            }
        }
    };
    for (const char* lang : {"C", "zh_CN.UTF-8"})
    {
        m_env.Set("LANG", lang);
        int analyses = 0;
        plat::SetDialogScript(
            [&](CDialog& d)
            {
                SCOPED_TRACE(lang);
                fits(d);
                if (d.GetTemplateId() == IDD_SETUP_DIALOG)
                {
                    EXPECT_TRUE(plat::ClickDlgItem(d, 1045));
                    EXPECT_TRUE(plat::ClickDlgItem(d, IDCANCEL));
                    return;
                }
                if (d.GetTemplateId() != IDD_SYSTEM_DETECTOR) return;
                ++analyses;
                auto* list = static_cast<CListCtrl*>(d.GetDlgItem(1046));
                const std::string detail = Caption(d.GetDlgItem(IDC_DETECTOR_DETAIL));
                for (int row = 0; row < list->GetItemCount(); ++row)
                    for (int column = 0; column < 3; ++column)
                    {
                        RECT cell{};
                        ASSERT_TRUE(list->GetSubItemRect(row, column, LVIR_LABEL, cell));
                        std::string text = Cell(d, row, column);
                        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                        if (SetupTextWidth(list, text) <= cell.right - cell.left) continue;
                        EXPECT_EQ(column, 1) << row << " \"" << text << "\"";
                        EXPECT_NE(("\n" + detail + "\n").find("\n" + text + "\n"), std::string::npos)
                            << row << " \"" << text << "\" not in \"" << detail << "\"";
                    }
                // The line holds its lines whole.
                CWnd* line = d.GetDlgItem(IDC_DETECTOR_DETAIL);
                RECT client{}, size{0, 0, 0, 0};
                line->GetClientRect(&client);
                CClientDC dc(line);
                dc.SelectStockObject(DEFAULT_GUI_FONT);
                dc.DrawText(detail.c_str(), -1, &size, DT_CALCRECT | DT_NOPREFIX);
                EXPECT_LE(size.right, client.right) << detail;
                EXPECT_LE(size.bottom, client.bottom) << detail;
                EXPECT_TRUE(plat::ClickDlgItem(d, IDCANCEL));
            });
        CSetupDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << lang;
        EXPECT_EQ(analyses, 1) << lang;
    }
}

// Every fact of the list is in the report, on the line of its row, the sound devices too.
TEST_F(SetupOnTheKit, TheReportHoldsTheFactsTheListShows)
{
    m_env.Set("LANG", "C");
    std::vector<std::string> values;
    plat::SetDialogScript(
        [&](CDialog& d)
        {
            if (d.GetTemplateId() != IDD_SYSTEM_DETECTOR) return;
            for (int row = 0; row < 8; ++row) values.push_back(Cell(d, row, 1));
            plat::ClickDlgItem(d, IDCANCEL);
        });
    CSystemDetector detector(nullptr, nullptr);
    detector.DoModal();
    plat::SetDialogScript(nullptr);
    ASSERT_EQ(values.size(), 8u);
    // The list's processor name without the line end it may carry.
    if (values[1].size() >= 2 && values[1].compare(values[1].size() - 2, 2, "\r\n") == 0)
        values[1].resize(values[1].size() - 2);
    const std::string report = m_game.ReadFile("log/Environment.log");
    const char* labels[8] = {
        "Operating System    :   ", "CPU Type            :   ", "CPU Frequency(Mhz)  :   ", "Main Memory(MB)     :   ",
        "GraphicsCard        :   ", "Video Memory(MB)    :   ", "DirectX ver         :   ", "Sound Card          :   "};
    for (int row = 0; row < 8; ++row)
        EXPECT_NE(report.find(labels[row] + values[static_cast<size_t>(row)].substr(0, 259) + "\r\n"),
                  std::string::npos)
            << labels[row] << values[static_cast<size_t>(row)] << "\n"
            << report;
}
}  // namespace
