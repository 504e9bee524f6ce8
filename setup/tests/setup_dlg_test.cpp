#include "setup/SetupDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "d3d8/D3D8.h"
#include "ddraw/DDraw.h"
#include "mfc/Menu.h"
#include "setup/Resources.h"
#include "setup/ScriptedSystemProbe.h"
#include "setup/SetupApp.h"
#include "testing/env_guard.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "win32/command_line.h"
#include "win32/memory.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "win32dlg/Button.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/SliderCtrl.h"
#include "win32ui/cursor.h"

namespace
{
[[maybe_unused]] const bool g_setupDlgPinned = (kvtest::PinGraphicsLibraries(), true);

class SetupDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_env.Set("LC_ALL", nullptr);
        m_env.Set("LC_MESSAGES", nullptr);
        m_env.Set("LANG", "zh_CN.UTF-8");
        m_dir.WriteFile("Setup/QuvSetup", "");
        plat::SetModuleFileNameForTest(m_dir.File("Setup/QuvSetup").c_str());
        theApp.GetProgramFolder();
        theApp.m_bRecommendationConfirmed = false;
        plat::ResetMessageBoxes();
        plat::SetCommandLineForTest("QuvSetup");
        plat::DDrawTest_SetSysRoot(m_sys.Path().c_str());
        SetVideoMemory(128 << 20);
        plat::SetTotalPhysicalMemoryForTest(2048ull << 20);
        m_probe.processorMHz = 3000;
    }
    void TearDown() override
    {
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetDialogScript(nullptr);
        plat::ResetMessageBoxes();
        plat::SetCommandLineForTest(nullptr);
        plat::DDrawTest_SetSysRoot(nullptr);
        plat::SetTotalPhysicalMemoryForTest(0);
        theApp.m_bRecommendationConfirmed = false;
    }

    void SetVideoMemory(uint64_t bytes) const
    {
        m_sys.WriteFile("class/drm/card0/device/mem_info_vram_total", std::to_string(bytes));
    }

    void WriteOptions(const std::string& text) { m_dir.WriteFile("data/GameOption.cfg", text); }
    void WriteSystem(const std::string& text) { m_dir.WriteFile("data/System.cfg", text); }
    void WriteLabels(const std::string& text) { m_dir.WriteFile("Region/ChinesePRC/QuvSetupText.ini", text); }
    std::string Options() const { return m_dir.ReadFile("data/GameOption.cfg"); }

    // Runs the settings dialog modally with `script` acting on it (and `analysis` on each
    // system analysis it opens); returns DoModal's result.
    INT_PTR Run(const std::function<void(CSetupDlg&)>& script, const std::function<void(CDialog&)>& analysis = nullptr)
    {
        plat::SetDialogScript(
            [&](CDialog& d)
            {
                if (d.GetTemplateId() == IDD_SETUP_DIALOG && script) script(static_cast<CSetupDlg&>(d));
                if (d.GetTemplateId() == IDD_SYSTEM_DETECTOR && analysis) analysis(d);
            });
        CSetupDlg dlg;
        dlg.SetProbe(&m_probe);
        const INT_PTR result = dlg.DoModal();
        plat::SetDialogScript(nullptr);
        return result;
    }

    kvtest::EnvGuard m_env;
    kvtest::TempDir m_dir;
    kvtest::TempDir m_sys;
    CScriptedSystemProbe m_probe;
};

CString Text(const CDialog& d, int id)
{
    CString text;
    if (CWnd* w = d.GetDlgItem(id)) w->GetWindowText(text);
    return text;
}

CString Item(const CDialog& d, int id, int index)
{
    CString text;
    static_cast<CComboBox*>(d.GetDlgItem(id))->GetLBText(index, text);
    return text;
}

int Sel(const CDialog& d, int id)
{
    return static_cast<CComboBox*>(d.GetDlgItem(id))->GetCurSel();
}

CSliderCtrl* Slider(const CDialog& d, int id)
{
    return static_cast<CSliderCtrl*>(d.GetDlgItem(id));
}

bool Checked(const CDialog& d, int id)
{
    return static_cast<CButton*>(d.GetDlgItem(id))->GetCheck() == BST_CHECKED;
}

int Width(const CDialog& d)
{
    RECT r{};
    d.GetWindowRect(&r);
    return r.right - r.left;
}

TEST_F(SetupDlgTest, LabelsComeFromTheFileWithDefaultsForMissingKeys)
{
    const struct
    {
        int id;
        const char* withoutFile;
        const char* withFile;
    } cases[] = {
        {1045, "SystemBn", "分析"},
        {IDOK, "Ok", "Ok"},
        {1022, "Music Volume", "Music Volume"},
        {1036, "High", "VeryHighQuality"},
        {1009, "High", "VeryHighQuality"},
        {1056, "High", "VeryHighQ"},  // read again into ten characters
        {1054, "Low", "Low"},
        {1004, "Close", "Close"},
        {1052, "Open", "Open"},
        {1037, "Custom", "Custom"},
        {1026, "Advance Image Options", "Advance Image Options"},
        {1058, "PlayVideo", "PlayVideo"},
    };
    for (bool withFile : {false, true})
    {
        if (withFile)
            WriteLabels("[Label]\r\nTitle=设置\r\nSystemBn=分析\r\nHigh=VeryHighQuality\r\nResolutionValue4=XGA\r\n");
        Run(
            [&](CSetupDlg& d)
            {
                CString caption;
                d.GetWindowText(caption);
                EXPECT_EQ(caption, withFile ? "设置" : "QUV Online Setup");
                for (const auto& c : cases) EXPECT_EQ(Text(d, c.id), withFile ? c.withFile : c.withoutFile) << c.id;
                EXPECT_EQ(Item(d, 1002, 0), "Full screen");
                EXPECT_EQ(Item(d, 1002, 1), "Window");
                EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(1003))->GetCount(), 30);
                EXPECT_EQ(Item(d, 1003, 0), "800*600pels  16bit");
                EXPECT_EQ(Item(d, 1003, 3), withFile ? "XGA" : "1024*768pels 32bit");
                EXPECT_EQ(Item(d, 1003, 29), "2048*1536pels 32bit");
            });
    }
}

TEST_F(SetupDlgTest, ViewRangeIsKeptInsideTheSystemLimits)
{
    const struct
    {
        const char* system;  // null: no System.cfg
        int stored;
        int position;
        int others;
        const char* min;
        const char* max;
    } cases[] = {
        {nullptr, 300, 125, 2, "50", "200"},  // not above 125, not below 112
        {nullptr, 80, 80, 1, "50", "200"},
        {nullptr, 112, 112, 2, "50", "200"},
        {nullptr, 126, 126, 3, "50", "200"},
        {nullptr, 49, 125, 2, "50", "200"},
        {"[UI]\r\nui_VisibleRangeMin=10\r\nui_VisibleRangeMax=100\r\n", 60, 60, 3, "10", "100"},
        {"[UI]\r\nui_VisibleRangeMin=10\r\nui_VisibleRangeMax=100\r\n", 150, 55, 2, "10", "100"},
        // Limits at the ends of int: sums do not wrap.
        {"[UI]\r\nui_VisibleRangeMin=2147483600\r\nui_VisibleRangeMax=2147483647\r\n", 5, 2147483623, 1, "2147483600",
         "2147483647"},
        {"[UI]\r\nui_VisibleRangeMin=-2147483648\r\nui_VisibleRangeMax=-2147483600\r\n", 5, -2147483624, 2,
         "-2147483648", "-2147483600"},
    };
    for (const auto& c : cases)
    {
        if (c.system) WriteSystem(c.system);
        WriteOptions("[UI]\r\nui_VisibleRange=" + std::to_string(c.stored) + "\r\n");
        Run(
            [&](CSetupDlg& d)
            {
                EXPECT_EQ(Slider(d, 1041)->GetPos(), c.position) << c.stored;
                EXPECT_EQ(Slider(d, 1041)->GetPageSize(), 10);
                EXPECT_EQ(Slider(d, 1053)->GetPos(), c.others) << c.stored;
                EXPECT_EQ(Slider(d, 1053)->GetRangeMin(), 1);
                EXPECT_EQ(Slider(d, 1053)->GetRangeMax(), 3);
                EXPECT_EQ(Text(d, 1042), c.min);
                EXPECT_EQ(Text(d, 1043), c.max);
            });
    }
}

TEST_F(SetupDlgTest, StoredOptionsFillTheControls)
{
    // Keys found without regard to case: the client writes [Gfx].
    WriteOptions(
        "[Audio]\r\na_MusicVolume=33\r\na_EffectVolume=77\r\n[Gfx]\r\nbWindowed=1\r\neResolution=5\r\n"
        "[Graphic]\r\nr_ParticleLevel=0\r\nr_ChaTexQualityLevel=1\r\nr_SceneTexQualityLevel=2\r\nr_ShadowLevel=0\r\n"
        "r_Footprint=0\r\nr_GlowEffect=0\r\nr_violence=0\r\nr_skipvideo=1\r\n");
    Run(
        [&](CSetupDlg& d)
        {
            EXPECT_EQ(Slider(d, 1000)->GetPos(), 33);
            EXPECT_EQ(Slider(d, 1001)->GetPos(), 77);
            EXPECT_EQ(Slider(d, 1000)->GetRangeMax(), 100);
            EXPECT_EQ(Slider(d, 1001)->GetPageSize(), 5);
            EXPECT_EQ(Slider(d, 1001)->GetTics(), (std::vector<int>{25, 50, 75}));
            EXPECT_EQ(Sel(d, 1002), 1);
            EXPECT_EQ(Sel(d, 1003), 3);
            EXPECT_EQ(Item(d, 1003, Sel(d, 1003)), "1024*768pels 32bit");
            for (int id : {1004, 1008, 1012, 1013, 1016, 1048, 1051, 1037, 1058}) EXPECT_TRUE(Checked(d, id)) << id;
            EXPECT_EQ(d.m_nPreset, 3);
            EXPECT_EQ(Width(d), 870);  // custom opens expanded
        });

    // Without a file: the key table's defaults, which form the high preset.
    m_dir.WriteFile("data/GameOption.cfg", "");
    Run(
        [&](CSetupDlg& d)
        {
            EXPECT_EQ(Slider(d, 1000)->GetPos(), 50);
            EXPECT_EQ(Sel(d, 1002), 0);
            EXPECT_EQ(Sel(d, 1003), CB_ERR);  // eResolution 0 selects nothing
            for (int id : {1006, 1009, 1012, 1015, 1017, 1049, 1052, 1036}) EXPECT_TRUE(Checked(d, id)) << id;
            EXPECT_FALSE(Checked(d, 1058));
            EXPECT_EQ(Width(d), 414);
            RECT r{};
            d.GetWindowRect(&r);
            EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 414) / 2);
            EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 507) / 2);
        });
}

TEST_F(SetupDlgTest, PresetsSetTheirFiveOptionsAndCustomExpands)
{
    WriteOptions(
        "[Graphic]\r\nr_ParticleLevel=2\r\nr_ChaTexQualityLevel=2\r\nr_SceneTexQualityLevel=2\r\n"
        "r_ShadowLevel=2\r\nr_Footprint=1\r\nr_GlowEffect=0\r\nr_violence=1\r\n");
    Run(
        [&](CSetupDlg& d)
        {
            EXPECT_TRUE(Checked(d, 1036));  // high
            EXPECT_EQ(Width(d), 414);
            EXPECT_TRUE(plat::ClickDlgItem(d, 1018));  // low
            for (int id : {1004, 1007, 1010, 1013, 1016}) EXPECT_TRUE(Checked(d, id)) << id;
            EXPECT_TRUE(Checked(d, 1048));  // glow untouched
            EXPECT_TRUE(Checked(d, 1051));  // blood effect off
            EXPECT_EQ(Width(d), 414);

            // An advanced option that leaves every preset makes it custom; one that matches
            // a preset again selects it. Neither changes the size.
            EXPECT_TRUE(plat::ClickDlgItem(d, 1014));  // shadows low
            EXPECT_EQ(d.m_nPreset, 3);
            EXPECT_TRUE(Checked(d, 1037));
            EXPECT_TRUE(plat::ClickDlgItem(d, 1013));
            EXPECT_EQ(d.m_nPreset, 0);
            EXPECT_TRUE(Checked(d, 1018));
            EXPECT_EQ(Width(d), 414);

            EXPECT_TRUE(plat::ClickDlgItem(d, 1037));
            EXPECT_EQ(Width(d), 870);
            EXPECT_TRUE(plat::ClickDlgItem(d, 1035));  // medium keeps the size
            for (int id : {1005, 1008, 1011, 1014, 1017, 1052}) EXPECT_TRUE(Checked(d, id)) << id;
            EXPECT_EQ(Width(d), 870);
            EXPECT_EQ(d.GetPresetLevel(), 1);
        });
}

// The thirteen keys the file lacks; the other players' view, not moved, is not written.
TEST_F(SetupDlgTest, OkWritesTheThirteenKeysInOrder)
{
    WriteOptions("; client options\r\n[Gfx]\r\neResolution=5\r\nwidth=1024\r\n[SHORTCUT]\r\nkey=1\r\n");
    const INT_PTR result = Run(
        [&](CSetupDlg& d)
        {
            EXPECT_TRUE(plat::DragDlgSlider(d, 1000, 40));
            EXPECT_TRUE(plat::ChooseDlgListItem(d, 1002, 1));
            EXPECT_TRUE(plat::ClickDlgItem(d, 1058));
            EXPECT_TRUE(plat::ClickDlgItem(d, IDOK));
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
    // New keys follow their section in the order written; every other line stays.
    const std::string file = Options();
    EXPECT_EQ(file,
              "; client options\r\n[Gfx]\r\neResolution=5\r\nwidth=1024\r\nbWindowed=1\r\n[SHORTCUT]\r\nkey=1\r\n"
              "\r\n[Audio]\r\na_MusicVolume=40\r\na_EffectVolume=50\r\n"
              "\r\n[Graphic]\r\nr_ParticleLevel=2\r\nr_ChaTexQualityLevel=2\r\nr_SceneTexQualityLevel=2\r\n"
              "r_ShadowLevel=2\r\nr_Footprint=1\r\nr_GlowEffect=1\r\nr_violence=1\r\nr_skipvideo=1\r\n"
              "\r\n[UI]\r\nui_VisibleRange=80\r\n");
}

// The other players' view that a recommendation set is kept by OK and read back on the next
// start, mapped through the game's character update ranges (defaults 48 and 24 without the
// parameter file): level 3 is twice the range, 2 is 0.55 of range and minimum, 1 the minimum.
TEST_F(SetupDlgTest, TheOtherPlayersViewIsKeptByOk)
{
    const struct
    {
        const char* formula;
        int level;
        const char* stored;
    } cases[] = {
        {nullptr, 3, nullptr},  // where it started: nothing stored
        {nullptr, 2, "r_PlayersRenderRangeSQ=1568.16"},
        {nullptr, 1, "r_PlayersRenderRangeSQ=576"},
        {"[GLB]\r\nUpdateChaRange=100\r\nUpdateChaRangeMin=40\r\n", 2, "r_PlayersRenderRangeSQ=5929"},
        {"[GLB]\r\nUpdateChaRange=100\r\nUpdateChaRangeMin=0\r\n", 1, "r_PlayersRenderRangeSQ=40000"},
    };
    for (const auto& c : cases)
    {
        if (c.formula)
            m_dir.WriteFile("KvData/FormulaParameter.cfg", c.formula);
        else
            std::filesystem::remove(m_dir.File("KvData/FormulaParameter.cfg"));
        WriteOptions("[gfx]\r\neResolution=5\r\n[UI]\r\nui_VisibleRange=200\r\n");  // the slider starts at 3
        SDetectorResult result;
        result.nParticle = result.nCharTexture = result.nSceneTexture = result.nShadow = 1;
        result.nOtherPlayersLevel = c.level - 1;
        Run(
            [&](CSetupDlg& d)
            {
                d.ApplyRecommendation(result);
                EXPECT_TRUE(plat::ClickDlgItem(d, IDOK));
            });
        const std::string saved = Options();
        const size_t found = saved.find(c.stored ? std::string(c.stored) + "\r\n" : "r_PlayersRenderRangeSQ");
        EXPECT_EQ(found != std::string::npos, c.stored != nullptr) << saved;
        // Without the minimum every level draws at twice the range, which reads as the top level.
        const int expected = c.formula && std::string(c.formula).find("Min=0") != std::string::npos ? 3 : c.level;
        Run([&](CSetupDlg& d) { EXPECT_EQ(Slider(d, 1053)->GetPos(), expected) << c.level; });
    }
}

// OK after a recommendation that leaves the view range within its level keeps every line the player did not
// change as the file holds it: the game's floats, the other players' range it cannot show, a range past the slider.
TEST_F(SetupDlgTest, OkKeepsWhatWasNotChangedAsTheFileHoldsIt)
{
    const struct
    {
        const char* range;
        int level;
        int shown;
    } cases[] = {{"120.000000", 1, 120}, {"300", -1, 125}, {"60", 0, 60}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.range);
        const std::string text = std::string(
                                     "[gfx]\r\nbWindowed=1\r\neResolution=5\r\n[Graphic]\r\n"
                                     "r_PlayersRenderRangeSQ=10000\r\nr_ShadowLevel=2\r\n[Audio]\r\n"
                                     "a_MusicVolume=80.000000\r\na_EffectVolume=70.000000\r\n[UI]\r\n"
                                     "ui_VisibleRange=") +
                                 c.range + "\r\n";
        WriteOptions(text);
        Run(
            [&](CSetupDlg& d)
            {
                SDetectorResult result;
                result.nParticle = result.nCharTexture = result.nSceneTexture = 2;
                result.nShadow = 1;
                result.bFootprint = true;
                result.nViewRangeLevel = c.level;
                d.ApplyRecommendation(result);
                EXPECT_EQ(Slider(d, 1041)->GetPos(), c.shown);
                EXPECT_TRUE(plat::ClickDlgItem(d, IDOK));
            });
        const std::string saved = Options();
        for (const char* line : {"bWindowed=1", "eResolution=5", "r_PlayersRenderRangeSQ=10000",
                                 "a_MusicVolume=80.000000", "a_EffectVolume=70.000000"})
            EXPECT_NE(saved.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << saved;
        EXPECT_NE(saved.find(std::string("\r\nui_VisibleRange=") + c.range + "\r\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\r\nr_ShadowLevel=1\r\n"), std::string::npos) << saved;
    }
}

TEST_F(SetupDlgTest, OkRefusesAMissingOrWrongChoice)
{
    const struct
    {
        const char* options;
        const char* message;
    } cases[] = {
        {"[gfx]\r\neResolution=1\r\n", "Please setup the Option:Resolution"},
        {"[gfx]\r\neResolution=32\r\n", "Please setup the Option:Resolution"},
        {"[gfx]\r\neResolution=-2147483648\r\n", "Please setup the Option:Resolution"},
        {"[gfx]\r\nbWindowed=2\r\neResolution=1\r\n", "Please setup the Option:Window mode"},
        {"[gfx]\r\neResolution=4\r\n[Graphic]\r\nr_ShadowLevel=3\r\n", "Please setup the Option:Advance Image Options"},
        {"[gfx]\r\neResolution=4\r\n[Graphic]\r\nr_violence=2\r\n", "Please setup the Option:Advance Image Options"},
    };
    for (const auto& c : cases)
    {
        WriteOptions(c.options);
        plat::ResetMessageBoxes();
        bool stayedOpen = false;
        const INT_PTR result = Run(
            [&](CSetupDlg& d)
            {
                plat::ClickDlgItem(d, IDOK);
                stayedOpen = !d.IsEnded();
            });
        EXPECT_EQ(result, IDCANCEL) << c.options;
        EXPECT_TRUE(stayedOpen);
        const auto boxes = plat::MessageBoxCalls();
        ASSERT_EQ(boxes.size(), 1u) << c.options;
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, "QuvSetup");
        EXPECT_EQ(Options(), c.options);  // nothing written
    }

    // The prefix comes from the label file.
    WriteLabels("[Label]\r\nMessage1=请设置:\r\nResolution=分辨率\r\n");
    WriteOptions("");
    plat::ResetMessageBoxes();
    Run([](CSetupDlg& d) { plat::ClickDlgItem(d, IDOK); });
    ASSERT_EQ(plat::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(plat::MessageBoxCalls()[0].text, "请设置:分辨率");
}

TEST_F(SetupDlgTest, AFailedWriteShowsTheBoxAndKeepsTheDialogOpen)
{
    // No data folder: the file cannot be made (not even by root).
    bool stayedOpen = false;
    const INT_PTR result = Run(
        [&](CSetupDlg& d)
        {
            plat::ChooseDlgListItem(d, 1003, 3);
            EXPECT_FALSE(d.SaveOptions());
            plat::ClickDlgItem(d, IDOK);
            stayedOpen = !d.IsEnded();
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    const auto boxes = plat::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes)
    {
        EXPECT_EQ(box.text, "Can't write file System.cfg!!");
        EXPECT_EQ(box.caption, "error!");
    }
    EXPECT_FALSE(m_dir.Exists("data"));
}

TEST_F(SetupDlgTest, CancelWritesNothing)
{
    const std::string stored = "[Audio]\r\na_MusicVolume=10\r\n";
    WriteOptions(stored);
    const INT_PTR result = Run(
        [&](CSetupDlg& d)
        {
            plat::DragDlgSlider(d, 1000, 90);
            plat::ClickDlgItem(d, IDCANCEL);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Options(), stored);
    EXPECT_FALSE(m_dir.Exists("data/System.cfg"));
}

TEST_F(SetupDlgTest, SystemCommandsSixteenToThirtyOneShowTheAboutBox)
{
    int abouts = 0;
    bool menuItem = false;
    bool focusOnAnalysis = false;
    plat::SetDialogScript(
        [&](CDialog& d)
        {
            if (d.GetTemplateId() == IDD_ABOUTBOX)
            {
                ++abouts;
                return;
            }
            CMenu* menu = d.GetSystemMenu(FALSE);
            CString text;
            menuItem = menu && menu->GetMenuString(IDM_ABOUTBOX, text, MF_BYCOMMAND) > 0 &&
                       text == "关于 QuvSetup(&A)..." && menu->GetMenuItemID(menu->GetMenuItemCount() - 2) == 0;
            focusOnAnalysis = CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == 1045;
            plat::SendDlgSysCommand(d, 16);
            plat::SendDlgSysCommand(d, 31);
            plat::SendDlgSysCommand(d, 32);  // not the About box
            EXPECT_FALSE(d.IsEnded());
            plat::SendDlgSysCommand(d, SC_CLOSE);  // the default handler cancels
        });
    CSetupDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(abouts, 2);
    EXPECT_TRUE(menuItem);
    EXPECT_TRUE(focusOnAnalysis);
    EXPECT_FALSE(m_dir.Exists("data"));
}
TEST_F(SetupDlgTest, ARecommendationIsTakenOverWithTheGlowCheck)
{
    const struct
    {
        DWORD pixelShader;
        int glow;
        bool glowOnEnabled;
    } adapters[] = {{0xFFFF0100u, 0, false}, {0xFFFF0101u, 1, true}, {0xFFFF0200u, 1, true}};
    for (const auto& a : adapters)
    {
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.PixelShaderVersion = a.pixelShader;
        D3D8Test_SetCaps(caps);
        WriteOptions("[Graphic]\r\nr_GlowEffect=1\r\n[UI]\r\nui_VisibleRange=60\r\n");
        Run(
            [&](CSetupDlg& d)
            {
                EXPECT_TRUE(d.GetDlgItem(1049)->IsWindowEnabled());  // not checked at plain start
                plat::ClickDlgItem(d, 1058);                         // a change not yet read

                SDetectorResult low;
                low.nParticle = 0;
                low.nCharTexture = 0;
                low.nSceneTexture = 0;
                low.nShadow = 0;
                low.nViewRangeLevel = 1;
                low.nOtherPlayersLevel = 0;
                d.ApplyRecommendation(low);
                EXPECT_EQ(d.m_nPreset, 0);
                EXPECT_TRUE(Checked(d, 1018));
                EXPECT_EQ(Slider(d, 1041)->GetPos(), 125);  // (50 + 200) / 2
                EXPECT_EQ(Slider(d, 1053)->GetPos(), 1);    // the other-players level wins
                EXPECT_TRUE(Checked(d, 1058));
                EXPECT_EQ(d.m_nGlow, a.glow) << std::hex << a.pixelShader;
                EXPECT_TRUE(Checked(d, a.glow ? 1049 : 1048));
                EXPECT_EQ(d.GetDlgItem(1049)->IsWindowEnabled() != FALSE, a.glowOnEnabled);

                SDetectorResult high = low;
                high.nParticle = high.nCharTexture = high.nSceneTexture = high.nShadow = 2;
                high.bFootprint = true;
                high.nViewRangeLevel = 2;
                high.nOtherPlayersLevel = -1;
                d.ApplyRecommendation(high);
                EXPECT_EQ(d.m_nPreset, 2);
                EXPECT_EQ(Slider(d, 1041)->GetPos(), 166);  // 250 * 2 / 3
                EXPECT_EQ(Slider(d, 1053)->GetPos(), 3);
                high.nViewRangeLevel = 0;
                high.bFootprint = false;
                d.ApplyRecommendation(high);
                EXPECT_EQ(d.m_nPreset, 3);
                EXPECT_EQ(Slider(d, 1041)->GetPos(), 83);  // 250 / 3
                EXPECT_EQ(Slider(d, 1053)->GetPos(), 3);   // level 0 leaves it
            });
    }
    D3D8Test_ResetCaps();
}

TEST_F(SetupDlgTest, TheResolutionCapLowersOnlyLargerChoices)
{
    const struct
    {
        int selected;
        int cap;
        int after;
    } cases[] = {
        {5, 1, 1}, {2, 1, 1}, {1, 1, 1},    {0, 1, 0},   {5, 2, 3},   {4, 2, 3},
        {3, 2, 3}, {2, 2, 2}, {29, -1, 29}, {29, 0, 29}, {29, 3, 29}, {-1, 1, -1},
    };
    for (const auto& c : cases)
    {
        WriteOptions("[gfx]\r\neResolution=" + std::to_string(c.selected + 2) + "\r\n");
        Run(
            [&](CSetupDlg& d)
            {
                ASSERT_EQ(Sel(d, 1003), c.selected);
                d.ApplyResolutionCap(c.cap);
                EXPECT_EQ(Sel(d, 1003), c.after) << c.selected << " cap " << c.cap;
            });
    }
}

TEST_F(SetupDlgTest, TheAnalysisButtonTakesOverAConfirmedRecommendation)
{
    // 16 MiB of video memory (cap 1, low textures), 3000 MHz, 2 GiB.
    SetVideoMemory(16 << 20);
    const std::string stored = "[gfx]\r\neResolution=9\r\n[Graphic]\r\nr_ParticleLevel=0\r\n";
    for (bool confirm : {false, true})
    {
        WriteOptions(stored);
        int analyses = 0;
        Run(
            [&](CSetupDlg& d)
            {
                EXPECT_TRUE(plat::ClickDlgItem(d, 1045));
                EXPECT_EQ(analyses, 1);
                EXPECT_EQ(theApp.m_bRecommendationConfirmed, confirm);
                EXPECT_EQ(Sel(d, 1003), confirm ? 1 : 7);
                EXPECT_EQ(d.m_nParticle, confirm ? 2 : 0);
                EXPECT_EQ(d.m_nCharTexture, confirm ? 0 : 2);
                EXPECT_EQ(d.m_nShadow, confirm ? 1 : 2);
                EXPECT_EQ(d.m_nFootprint, confirm ? 0 : 1);
                EXPECT_EQ(Slider(d, 1041)->GetPos(), confirm ? 166 : 80);  // view range level 2
                EXPECT_EQ(Slider(d, 1053)->GetPos(), confirm ? 3 : 1);
                EXPECT_EQ(Options(), stored);  // nothing is saved here
            },
            [&](CDialog& analysis)
            {
                ++analyses;
                if (confirm)
                {
                    EXPECT_TRUE(plat::ClickDlgItem(analysis, IDOK));
                }
            });
        EXPECT_TRUE(m_dir.Exists("log/Environment.log"));
    }
}

TEST_F(SetupDlgTest, SysDetectorAnalysesAndSavesAtOnceUnlessConfirmed)
{
    // 30 MiB of video memory: cap 2, medium textures.
    SetVideoMemory(30 << 20);
    const std::string stored = "[gfx]\r\neResolution=9\r\n";
    const struct
    {
        const char* commandLine;
        bool confirm;
        bool analysed;
        bool savedAtOnce;
    } cases[] = {
        {"QuvSetup -sysDetector", false, true, true},
        {"QuvSetup --x-sysDetector-y", false, true, true},  // a plain substring
        {"QuvSetup -sysDetector", true, true, false},
        {"QuvSetup -sysdetector", false, false, false},  // case counts
    };
    for (const auto& c : cases)
    {
        plat::SetCommandLineForTest(c.commandLine);
        theApp.m_bRecommendationConfirmed = false;
        WriteOptions(stored);
        int analyses = 0;
        Run(
            [&](CSetupDlg& d)
            {
                EXPECT_EQ(analyses, c.analysed ? 1 : 0) << c.commandLine;
                const std::string file = Options();
                if (c.savedAtOnce)
                {
                    // Written before the person touches the dialog.
                    EXPECT_EQ(GetPrivateProfileIntA("gfx", "eResolution", 0, m_dir.File("data/GameOption.cfg").c_str()),
                              5u);
                    EXPECT_NE(file.find("r_ChaTexQualityLevel=1\r\n"), std::string::npos) << file;
                    EXPECT_NE(file.find("r_ParticleLevel=2\r\n"), std::string::npos) << file;
                }
                else
                {
                    EXPECT_EQ(file, stored) << c.commandLine;
                }
                if (c.confirm)
                {
                    EXPECT_EQ(Sel(d, 1003), 3);  // applied, kept until OK
                }
            },
            [&](CDialog& analysis)
            {
                ++analyses;
                if (c.confirm) plat::ClickDlgItem(analysis, IDOK);
            });
    }
}

TEST_F(SetupDlgTest, GlowIsOffWithoutTheDirect3DLibrary)
{
    SDetectorResult medium;
    medium.nParticle = medium.nCharTexture = medium.nSceneTexture = medium.nShadow = 1;
    medium.bFootprint = true;
    m_probe.bD3D8Loads = false;
    Run(
        [&](CSetupDlg& d)
        {
            d.ApplyRecommendation(medium);
            EXPECT_EQ(d.m_nGlow, 0);
            EXPECT_FALSE(d.GetDlgItem(1049)->IsWindowEnabled());
        });
    // Without an object nothing changes.
    m_probe.bD3D8Loads = true;
    m_probe.d3d8Entry = nullptr;
    WriteOptions("[Graphic]\r\nr_GlowEffect=1\r\n");
    Run(
        [&](CSetupDlg& d)
        {
            d.ApplyRecommendation(medium);
            EXPECT_EQ(d.m_nGlow, 1);
            EXPECT_TRUE(d.GetDlgItem(1049)->IsWindowEnabled());
        });
}

TEST_F(SetupDlgTest, TheApplicationIconIsSetAndDragged)
{
    Run(
        [&](CSetupDlg& d)
        {
            HICON icon = d.OnQueryDragIcon();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(d.GetIcon(TRUE), icon);
            EXPECT_EQ(d.GetIcon(FALSE), icon);
            plat::CursorImage image;
            ASSERT_TRUE(plat::CursorImageOf(icon, &image));
            EXPECT_EQ(image.width, 32);
            EXPECT_EQ(image.pixels[16 * 32 + 16] >> 24, 0xFFu);  // opaque in the middle
            EXPECT_EQ(image.pixels[0] >> 24, 0u);                // clear in the corner
        });
}
}  // namespace
