#include "setup/SystemDetector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "d3d8/D3D8.h"
#include "ddraw/DDraw.h"
#include "setup/Resources.h"
#include "setup/ScriptedSystemProbe.h"
#include "setup/SetupApp.h"
#include "testing/env_guard.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"
#include "win32/memory.h"
#include "win32/system.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/ListCtrl.h"

namespace
{
[[maybe_unused]] const bool g_detectorPinned = (kvtest::PinGraphicsLibraries(), true);

constexpr uint64_t kMiB = 1ull << 20;
constexpr time_t kMarch7At20Utc = 1772913600;  // 8 March 04:00 in the tests' zone (UTC+8)

constexpr const char* kDetectorTexts =
    "[Label]\r\nTitle=Analysis\r\nQuitBn=Leave\r\nRecommendBn=Advise\r\n"
    "[GameNode0]\r\nGameConfig=Item\r\nGameProperty=Found\r\nGameVerify=Verdict\r\n"
    "GameVerifyValid=Good\r\nGameVerifyInValid=Bad\r\n"
    "[GameNode1]\r\nOSTYPE=System\r\nSupportCPU=Processor\r\nCPUFrequency=Clock\r\nMainMemory=Memory\r\n"
    "GraphicCard=Card\r\nVideoMemory=Video\r\nDirectX=DX\r\nSoundCard=Sound\r\n"
    "ValidSoundCard=Sound found\r\nInValidSoundCard=No sound\r\n";

HRESULT FailingDirectDrawCreate(GUID*, LPDIRECTDRAW* dd, void*)
{
    *dd = nullptr;
    return DDERR_INVALIDPARAMS;
}

IDirect3D8* NoDirect3D(UINT)
{
    return nullptr;
}

SOSVersionRecord XpProfessionalSp2()
{
    SOSVersionRecord r;
    r.dwMajorVersion = 5;
    r.dwMinorVersion = 1;
    r.dwBuildNumber = 2600;
    r.dwPlatformId = VER_PLATFORM_WIN32_NT;
    r.szCSDVersion = "Service Pack 2";
    r.wProductType = VER_NT_WORKSTATION;
    return r;
}

class SystemDetectorTest : public ::testing::Test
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
        plat::ResetMessageBoxes();
        plat::SetTime(kMarch7At20Utc);
        plat::SetTotalPhysicalMemoryForTest(511 * kMiB + 300 * 1024);
        plat::DDrawTest_SetSysRoot(m_sys.Path().c_str());
        SetVideoMemory(128 * kMiB);
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.VertexShaderVersion = 0xFFFE0101u;
        D3D8Test_SetCaps(caps);

        m_probe.SetProcessor("GenuineIntel", 0xF29);
        m_probe.description = "Intel(R) Pentium(R) 4 CPU 3.20GHz";
        m_probe.processorName = "Intel(R) Pentium(R) 4 CPU 3.20GHz";
        m_probe.processorMHz = 3192;
        m_probe.extendedRecord = XpProfessionalSp2();
        m_probe.fileVersions = {{"ddraw.dll", kDDrawFileVersion}, {"d3d8.dll", kD3D8FileVersion}};
    }
    void TearDown() override
    {
        plat::SetModuleFileNameForTest(nullptr);
        plat::SetDialogScript(nullptr);
        plat::ResetMessageBoxes();
        plat::ResetClock();
        plat::SetTotalPhysicalMemoryForTest(0);
        plat::DDrawTest_SetSysRoot(nullptr);
        D3D8Test_ResetCaps();
    }

    void SetVideoMemory(uint64_t bytes) const
    {
        m_sys.WriteFile("class/drm/card0/device/mem_info_vram_total", std::to_string(bytes) + "\n");
    }
    void WriteTexts(const std::string& requests) const
    {
        m_dir.WriteFile("Region/ChinesePRC/SystemDetector.ini", std::string(kDetectorTexts) + requests);
    }
    std::string Report() const { return m_dir.ReadFile("log/Environment.log"); }

    // Runs the detector modally; `inside` sees it while it is open; the recommend button is
    // pressed at the end when `recommend` holds. Returns DoModal's result.
    INT_PTR Run(const std::function<void(CSystemDetector&)>& inside, bool recommend = false)
    {
        plat::SetDialogScript(
            [&](CDialog& d)
            {
                if (d.GetTemplateId() != IDD_SYSTEM_DETECTOR) return;
                auto& detector = static_cast<CSystemDetector&>(d);
                if (inside) inside(detector);
                if (recommend) plat::ClickDlgItem(d, IDOK);
            });
        CSystemDetector detector(nullptr, &m_probe);
        const INT_PTR result = detector.DoModal();
        m_result = detector.Result();
        plat::SetDialogScript(nullptr);
        return result;
    }

    static CListCtrl& List(CSystemDetector& d) { return *static_cast<CListCtrl*>(d.GetDlgItem(1046)); }
    static std::string Cell(CSystemDetector& d, int row, int column)
    {
        return std::string(List(d).GetItemText(row, column));
    }
    static std::string Caption(const CWnd& w)
    {
        CString text;
        w.GetWindowText(text);
        return std::string(text);
    }

    static std::string AdapterDescription()
    {
        IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DADAPTER_IDENTIFIER8 id{};
        d3d->GetAdapterIdentifier(0, D3DENUM_NO_WHQL_LEVEL, &id);
        d3d->Release();
        return id.Description;
    }

    kvtest::EnvGuard m_env;
    // The report's date is local time: the tests' zone whatever the process was started with.
    kvtest::TimeZoneGuard m_zone{"CST-8"};
    kvtest::TempDir m_dir;
    kvtest::TempDir m_sys;
    CScriptedSystemProbe m_probe;
    SDetectorResult m_result;
};

// A value wider than its column (a long processor name) stands whole on a line of its own below
// the list; values that fit are not repeated there.
TEST_F(SystemDetectorTest, TheLineBelowTheListShowsTheValuesTheColumnCuts)
{
    WriteTexts("");
    m_probe.processorName = "Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz with a long model name";
    Run(
        [&](CSystemDetector& d)
        {
            const std::string line = Caption(*d.GetDlgItem(IDC_DETECTOR_DETAIL));
            const std::string lines = "\n" + line + "\n";
            EXPECT_NE(lines.find("\n" + *m_probe.processorName + "\n"), std::string::npos) << line;
            EXPECT_EQ(lines.find("\n" + Cell(d, 3, 1) + "\n"), std::string::npos) << line;  // the memory fits
        });
}

TEST_F(SystemDetectorTest, ListsAndReportsEveryFactWithItsVerdict)
{
    WriteTexts(
        "[GameRequest]\r\nOSTYPE_Major=5\r\nOSTYPE_Minor=1\r\nCPUFre=2000\r\nMemory=520\r\n"
        "VideoMemory=64\r\nDirectX=8.1\r\n");
    m_dir.WriteFile("log/Environment.log", std::string(2000, 'x'));  // an earlier report is replaced
    const std::string card = AdapterDescription();
    Run(
        [&](CSystemDetector& d)
        {
            EXPECT_EQ(Caption(d), "Analysis");
            EXPECT_EQ(Caption(*d.GetDlgItem(IDOK)), "Advise");
            EXPECT_EQ(Caption(*d.GetDlgItem(IDCANCEL)), "Leave");
            CListCtrl& list = List(d);
            ASSERT_EQ(list.GetItemCount(), 8);
            ASSERT_EQ(list.GetColumnCount(), 3);
            RECT window{}, c0{}, c1{}, c2{};
            list.GetWindowRect(&window);
            list.GetSubItemRect(0, 0, LVIR_LABEL, c0);
            list.GetSubItemRect(0, 1, LVIR_LABEL, c1);
            list.GetSubItemRect(0, 2, LVIR_LABEL, c2);
            const double width = window.right - window.left;
            EXPECT_EQ(c0.right - c0.left, static_cast<int>(width * 0.4));
            EXPECT_EQ(c1.right - c1.left, static_cast<int>(width * 0.4));
            EXPECT_EQ(c2.right - c2.left, static_cast<int>(width * 0.2));
            EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);

            const struct
            {
                const char* name;
                std::string value;
            } rows[] = {
                {"System", "Microsoft Windows XP Professional Service Pack 2 (Build 2600)\n"},
                {"Processor", "Intel(R) Pentium(R) 4 CPU 3.20GHz"},
                {"Clock", "3200"},
                {"Memory", "512"},
                {"Card", card},
                {"Video", "131"},
                {"DX", "DirectX 8.1 "},
                {"Sound", "Sound found"},
            };
            for (int i = 0; i < 8; ++i)
            {
                EXPECT_EQ(Cell(d, i, 0), rows[i].name) << i;
                EXPECT_EQ(Cell(d, i, 1), rows[i].value) << i;
                EXPECT_EQ(Cell(d, i, 2), "Good") << i;
                ASSERT_EQ(d.Rows().size(), 8u);
                EXPECT_EQ(d.Rows()[i].nRow, i);
                EXPECT_EQ(d.Rows()[i].crBack, 0xFFFFFFu);
                EXPECT_EQ(d.Rows()[i].bValid, 1);
            }
            // The list paints from the records it was handed.
            auto* painted = dynamic_cast<CListCtrlEx*>(&list);
            ASSERT_NE(painted, nullptr);
            EXPECT_EQ(painted->m_rows.size(), 8u);
            EXPECT_EQ(d.DxDiagClock(), 3200u);
        });
    EXPECT_EQ(Report(),
              "*********QUV Online System Detector*********\r\n"
              "Current Time is 3 Month,8 Day,2026 Year!!!Welcome to System Detector Reporter\r\n"
              "Operating System    :   Microsoft Windows XP Professional Service Pack 2 (Build 2600)\n\r\n"
              "CPU Type            :   Intel(R) Pentium(R) 4 CPU 3.20GHz\r\n"
              "CPU Frequency(Mhz)  :   3200\r\n"
              "Main Memory(MB)     :   512\r\n"
              "GraphicsCard        :   " +
                  card +
                  "\r\n"
                  "Video Memory(MB)    :   131\r\n"
                  "DirectX ver         :   DirectX 8.1 \r\n"
                  "Sound Card          :   Sound found\r\n"
                  "*********Detector Over,Enjoy your Game!!!**************");
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
}

TEST_F(SystemDetectorTest, VerdictsTurnAtTheirLimits)
{
    const struct
    {
        const char* requests;
        int row;
        int valid;
    } cases[] = {
        {"Memory=520", 3, 1},                                  // 511 - 520 = -9
        {"Memory=521", 3, 0},                                  // -10
        {"CPUFre=3250", 2, 1},                                 // 50 MHz allowed with a report
        {"CPUFre=3251", 2, 0},     {"VideoMemory=137", 5, 1},  // 128 - 137 = -9
        {"VideoMemory=138", 5, 0}, {"OSTYPE_Major=5", 0, 1},
        {"OSTYPE_Major=6", 0, 0},  {"DirectX=8.9", 6, 1},  // its integer part
        {"DirectX=9", 6, 0},
    };
    for (const auto& c : cases)
    {
        WriteTexts(std::string("[GameRequest]\r\n") + c.requests + "\r\n");
        Run(
            [&](CSystemDetector& d)
            {
                EXPECT_EQ(d.Rows()[c.row].bValid, c.valid) << c.requests;
                EXPECT_EQ(d.Rows()[c.row].crBack, c.valid ? 0xFFFFFFu : 0x0000FFu) << c.requests;
                EXPECT_EQ(Cell(d, c.row, 2), c.valid ? "Good" : "Bad") << c.requests;
            });
    }
}

TEST_F(SystemDetectorTest, WithoutItsTextFileKeyNamesShowAndNothingIsRequired)
{
    m_probe.waveOutDevices = 0;
    Run(
        [&](CSystemDetector& d)
        {
            EXPECT_EQ(Caption(d), "QUV Online System Detector");
            EXPECT_EQ(Caption(*d.GetDlgItem(IDOK)), "Recommend");
            EXPECT_EQ(Caption(*d.GetDlgItem(IDCANCEL)), "Quit");
            EXPECT_EQ(Cell(d, 0, 0), "OSTYPE");
            EXPECT_EQ(Cell(d, 5, 0), "VideoMemory");
            EXPECT_EQ(Cell(d, 7, 1), "InValidSoundCard");  // a sound device count of 0
            EXPECT_EQ(Cell(d, 7, 2), "GameVerifyInValid");
            for (int row = 0; row < 7; ++row) EXPECT_EQ(Cell(d, row, 2), "GameVerifyValid") << row;
            // Painted on its record's colours: the sound row red, the rest white.
            CListCtrl& list = List(d);
            plat::PaintWindow(list);
            for (int row : {6, 7})
            {
                RECT bounds{};
                ASSERT_TRUE(list.GetItemRect(row, &bounds, LVIR_BOUNDS));
                EXPECT_EQ(plat::WindowPixel(list, bounds.right - 2, bounds.top + 1), row == 7 ? 0x0000FFu : 0xFFFFFFu);
            }
        });
}

TEST_F(SystemDetectorTest, WithoutALogFolderTheListIsFilledWithoutAReport)
{
    // The program folder lies under a file: no log folder can be made beside it (nor any
    // text read there).
    m_dir.WriteFile("blocked", "");
    plat::SetModuleFileNameForTest(m_dir.File("blocked/Setup/QuvSetup").c_str());
    theApp.GetProgramFolder();
    D3DCAPS8 caps = D3D8DefaultCaps();
    caps.VertexShaderVersion = 0;
    D3D8Test_SetCaps(caps);
    Run(
        [&](CSystemDetector& d)
        {
            EXPECT_EQ(Caption(d), "QUV Online System Detector");
            EXPECT_EQ(Caption(*d.GetDlgItem(IDOK)), "推荐配置");  // the resource's captions stay
            EXPECT_EQ(Caption(*d.GetDlgItem(IDCANCEL)), "退出");
            EXPECT_EQ(Cell(d, 2, 1), "3192");  // the registry's clock, not the description's
            EXPECT_EQ(d.DxDiagClock(), 0u);
            EXPECT_EQ(d.Rows()[4].bValid, 1);  // no shader test
            EXPECT_EQ(List(d).GetItemCount(), 8);
        });
    EXPECT_FALSE(m_dir.Exists("log"));

    // With a log folder the same card fails the shader test.
    plat::SetModuleFileNameForTest(m_dir.File("Setup/QuvSetup").c_str());
    theApp.GetProgramFolder();
    Run([&](CSystemDetector& d) { EXPECT_EQ(d.Rows()[4].bValid, 0); });
    EXPECT_TRUE(m_dir.Exists("log/Environment.log"));
}

TEST_F(SystemDetectorTest, AReportThatCannotBeOpenedLeavesTheListAsWithAReport)
{
    WriteTexts("[GameRequest]\r\nCPUFre=3250\r\n");
    m_dir.WriteFile("log", "a file where the folder belongs");
    Run(
        [&](CSystemDetector& d)
        {
            EXPECT_EQ(Caption(*d.GetDlgItem(IDOK)), "Advise");
            EXPECT_EQ(d.DxDiagClock(), 3200u);
            EXPECT_EQ(d.Rows()[2].bValid, 1);  // the allowance of the report path
            EXPECT_EQ(List(d).GetItemCount(), 8);
        });
    EXPECT_EQ(m_dir.ReadFile("log"), "a file where the folder belongs");
}

TEST_F(SystemDetectorTest, EachMissingPieceIsReportedAndDetectionGoesOn)
{
    WriteTexts("[GameRequest]\r\nVideoMemory=8\r\n");
    const struct
    {
        const char* what;
        std::function<void(CScriptedSystemProbe&)> breakIt;
        const char* box;
        const char* caption;
        UINT type;
        int row;
        const char* value;
        int valid;
        const char* missingLine;
    } cases[] = {
        {"d3d8.dll", [](CScriptedSystemProbe& p) { p.bD3D8Loads = false; }, "Can not Load d3d8.dll", "QuvSetup", MB_OK,
         4, "Error:Can not initiate GraphicCard", 0, "GraphicsCard"},
        {"Direct3DCreate8", [](CScriptedSystemProbe& p) { p.d3d8Entry = nullptr; },
         "Error:Can not Find Direct3DCreate8", "QuvSetup", MB_OK, 4, "", 0, "GraphicsCard"},
        {"no Direct3D object", [](CScriptedSystemProbe& p) { p.d3d8Entry = &NoDirect3D; },
         "Error:Can not Find Direct3DCreate8", "QuvSetup", MB_OK, 4, "", 0, "GraphicsCard"},
        {"DirectDrawCreate", [](CScriptedSystemProbe& p) { p.ddrawEntry = nullptr; }, "Can not get DirectDrawCreate",
         "QuvSetup", MB_OK, 5, "Error:Video Memory Missing", 1, nullptr},
        {"no DirectDraw device", [](CScriptedSystemProbe& p) { p.ddrawEntry = &FailingDirectDrawCreate; },
         "Error : Can not get your Graphic Card Memory!", "Error", MB_OK | MB_ICONERROR, 5,
         "Error:Video Memory Missing", 1, nullptr},
    };
    for (const auto& c : cases)
    {
        CScriptedSystemProbe saved = m_probe;
        c.breakIt(m_probe);
        plat::ResetMessageBoxes();
        Run(
            [&](CSystemDetector& d)
            {
                ASSERT_EQ(List(d).GetItemCount(), 8) << c.what;
                EXPECT_EQ(Cell(d, c.row, 1), c.value) << c.what;
                EXPECT_EQ(d.Rows()[c.row].bValid, c.valid) << c.what;  // V -1 passes a need of 8
                EXPECT_EQ(Cell(d, 6, 1), "DirectX 8.1 ") << c.what;
            });
        const auto boxes = plat::MessageBoxCalls();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].type, c.type);
        const std::string report = Report();
        if (c.missingLine)
        {
            EXPECT_EQ(report.find(c.missingLine), std::string::npos) << c.what;
        }
        EXPECT_NE(report.find("Detector Over"), std::string::npos) << c.what;
        m_probe = saved;
    }
    // Without ddraw.dll no box shows: the size is simply missing.
    m_probe.bDDrawLoads = false;
    plat::ResetMessageBoxes();
    Run([&](CSystemDetector& d) { EXPECT_EQ(Cell(d, 5, 1), "Error:Video Memory Missing"); });
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
}

TEST_F(SystemDetectorTest, TheClockComesFromTheDescriptionThenTheRegistryThenTheCounters)
{
    WriteTexts("");
    m_probe.description = "Intel(R) Pentium(R) 4 CPU 2.8 GHz";  // a blank before the unit: no value
    Run([&](CSystemDetector& d) { EXPECT_EQ(Cell(d, 2, 1), "3192"); });
    m_probe.processorMHz.reset();
    m_probe.tscPerCounterTick = 500;  // 5000 MHz on the 10 MHz counter (705 in 32 bits)
    m_probe.counterStep = 5;
    Run([&](CSystemDetector& d) { EXPECT_EQ(Cell(d, 2, 1), "5000"); });
}

// The label, the value and the line end are pieces of their own: a long value is cut and
// its line still ends.
TEST_F(SystemDetectorTest, EachReportPieceIsCutTo259Characters)
{
    WriteTexts("");
    SOSVersionRecord linux;
    linux.dwPlatformId = VER_PLATFORM_LINUX;
    linux.linuxName = std::string(300, 'L');
    linux.linuxRelease = "6.1.0";
    m_probe.extendedRecord = linux;
    Run(nullptr);
    const std::string report = Report();
    EXPECT_NE(report.find("\r\nOperating System    :   " + std::string(259, 'L') + "\r\nCPU Type            :   "),
              std::string::npos)
        << report;
}

TEST_F(SystemDetectorTest, RecommendAnalysesAndEndsWithOk)
{
    WriteTexts("");
    EXPECT_EQ(Run(nullptr, true), IDOK);
    // 128 MiB of video memory, 3200 MHz from the description, 511 MiB of memory.
    EXPECT_EQ(m_result.nCharTexture, 2);
    EXPECT_EQ(m_result.nSceneTexture, 2);
    EXPECT_EQ(m_result.nShadow, 2);
    EXPECT_TRUE(m_result.bFootprint);
    EXPECT_EQ(m_result.nResolutionCap, 0);
    EXPECT_EQ(m_result.nParticle, 2);
    EXPECT_EQ(m_result.nViewRangeLevel, 1);
    EXPECT_EQ(m_result.nOtherPlayersLevel, 2);
    EXPECT_EQ(Run(nullptr, false), IDCANCEL);
    EXPECT_EQ(m_result.nParticle, -1);  // quitting analyses nothing
}

TEST_F(SystemDetectorTest, AnalyseWithoutDirectDrawCountsNoVideoMemory)
{
    m_probe.bDDrawLoads = false;
    m_probe.processorMHz = 1000;
    CSystemDetector detector(nullptr, &m_probe);
    detector.Analyse();  // without showing: the registry's clock
    const auto boxes = plat::MessageBoxCalls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can not Find d3d7.dll");
    const SDetectorResult& r = detector.Result();
    EXPECT_EQ(r.nResolutionCap, 1);
    EXPECT_EQ(r.nShadow, 0);
    EXPECT_FALSE(r.bFootprint);
    EXPECT_EQ(r.nParticle, 2);
    EXPECT_EQ(r.nOtherPlayersLevel, 1);
}

TEST(RecommendFor, FollowsTheTables)
{
    const struct
    {
        uint64_t vmMiB;
        uint64_t ramMiB;
        uint64_t mhz;
        SDetectorResult want;
    } cases[] = {
        // textures, shadows and footprints by video memory; the cap below 20 and 40 MiB
        {128, 2048, 3000, {2, 2, 2, 2, true, 2, 2, 0}},
        {61, 2048, 3000, {2, 2, 2, 2, true, 2, 2, 0}},
        {60, 2048, 3000, {2, 1, 1, 2, true, 2, 2, 0}},
        {40, 2048, 3000, {2, 1, 1, 2, true, 2, 2, 0}},
        {30, 2048, 3000, {2, 1, 1, 2, true, 2, 2, 2}},
        {29, 2048, 3000, {2, 0, 0, 1, false, 2, 2, 2}},
        {19, 2048, 3000, {2, 0, 0, 1, false, 2, 2, 1}},
        {6, 2048, 3000, {2, 0, 0, 1, false, 2, 2, 1}},
        {5, 2048, 3000, {2, 0, 0, 0, false, 2, 2, 1}},
        // particles at 980 and 450 MHz; other players at 1588 and 988 MHz
        {128, 2048, 979, {1, 2, 2, 2, true, 0, 0, 0}},
        {128, 2048, 980, {2, 2, 2, 2, true, 0, 0, 0}},
        {128, 2048, 449, {0, 2, 2, 2, true, 0, 0, 0}},
        {128, 2048, 988, {2, 2, 2, 2, true, 0, 1, 0}},
        {128, 2048, 1588, {2, 2, 2, 2, true, 1, 2, 0}},
        // view range: 2788 MHz with 1000 MiB, else 1188 MHz with 500 MiB
        {128, 1000, 2788, {2, 2, 2, 2, true, 2, 2, 0}},
        {128, 999, 2788, {2, 2, 2, 2, true, 1, 2, 0}},
        {128, 500, 1188, {2, 2, 2, 2, true, 1, 1, 0}},
        {128, 499, 1188, {2, 2, 2, 2, true, 0, 1, 0}},
        {128, 4096, 1187, {2, 2, 2, 2, true, 0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        const SDetectorResult r = RecommendFor({c.vmMiB * kMiB, c.ramMiB * kMiB, c.mhz});
        const std::string at =
            std::to_string(c.vmMiB) + " MiB, " + std::to_string(c.ramMiB) + " MiB, " + std::to_string(c.mhz) + " MHz";
        EXPECT_EQ(r.nParticle, c.want.nParticle) << at;
        EXPECT_EQ(r.nCharTexture, c.want.nCharTexture) << at;
        EXPECT_EQ(r.nSceneTexture, c.want.nSceneTexture) << at;
        EXPECT_EQ(r.nShadow, c.want.nShadow) << at;
        EXPECT_EQ(r.bFootprint, c.want.bFootprint) << at;
        EXPECT_EQ(r.nViewRangeLevel, c.want.nViewRangeLevel) << at;
        EXPECT_EQ(r.nOtherPlayersLevel, c.want.nOtherPlayersLevel) << at;
        EXPECT_EQ(r.nResolutionCap, c.want.nResolutionCap) << at;
    }
}
}  // namespace
