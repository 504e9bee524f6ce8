#include "setup/SystemDetector.h"

#include <cstdio>
#include <cstdlib>

#include "d3d8/D3D8.h"
#include "ddraw/DDraw.h"
#include "setup/CpuInfo.h"
#include "setup/DirectXVersion.h"
#include "setup/OSVersionText.h"
#include "setup/ProbeText.h"
#include "setup/Resources.h"
#include "setup/SetupApp.h"
#include "setup/SystemProbe.h"
#include "win32/file.h"
#include "win32/handle.h"
#include "win32/memory.h"
#include "win32/profile.h"
#include "win32dlg/DataExchange.h"

namespace
{
constexpr DWORD kDetectorTextSize = 260;
constexpr size_t kReportPieceLimit = 259;
constexpr COLORREF kValidColor = 0xFFFFFF;
constexpr COLORREF kInvalidColor = 0x0000FF;
constexpr uint64_t kMiB = uint64_t{1} << 20;

std::string DecimalText(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    return text;
}

std::string SignedDecimalText(int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

// The total video memory DirectDraw reports for the default device; 0 when the device or
// its capabilities cannot be had.
uint64_t DirectDrawTotal(DirectDrawCreateProc create)
{
    IDirectDraw* dd = nullptr;
    uint64_t total = 0;
    if (SUCCEEDED(create(nullptr, &dd, nullptr)) && dd)
    {
        DDCAPS caps{};
        caps.dwSize = sizeof caps;
        if (SUCCEEDED(dd->GetCaps(&caps, nullptr))) total = caps.dwVidMemTotal;
        dd->Release();
    }
    return total;
}
}  // namespace

SDetectorResult RecommendFor(const SAnalyseFacts& facts)
{
    SDetectorResult r;
    const uint64_t vm = facts.videoMemory;
    r.nResolutionCap = vm < 20 * kMiB ? 1 : vm < 40 * kMiB ? 2 : 0;
    if (vm > 60 * kMiB)
    {
        r.nCharTexture = r.nSceneTexture = r.nShadow = 2;
        r.bFootprint = true;
    }
    else if (vm > 29 * kMiB)
    {
        r.nCharTexture = r.nSceneTexture = 1;
        r.nShadow = 2;
        r.bFootprint = true;
    }
    else
    {
        r.nCharTexture = r.nSceneTexture = 0;
        r.nShadow = vm < 6 * kMiB ? 0 : 1;
        r.bFootprint = false;
    }
    const uint64_t c = facts.cpuMHz;
    const uint64_t ram = facts.physicalMemory;
    r.nParticle = c >= 980 ? 2 : c >= 450 ? 1 : 0;
    if (c >= 2788 && ram >= 1000 * kMiB)
        r.nViewRangeLevel = 2;
    else if (c >= 1188 && ram >= 500 * kMiB)
        r.nViewRangeLevel = 1;
    else
        r.nViewRangeLevel = 0;
    r.nOtherPlayersLevel = c >= 1588 ? 2 : c >= 988 ? 1 : 0;
    return r;
}

CSystemDetector::CSystemDetector(CWnd* parent, ISystemProbe* probe)
    : CDialog(IDD_SYSTEM_DETECTOR, parent), m_probe(probe ? *probe : MachineProbe())
{
    RegisterSetupResources();
}

void CSystemDetector::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1046, m_list);
}

const DialogCommandTable& CSystemDetector::GetCommandTable() const
{
    static const DialogCommandTable table{CommandEntry(IDOK, &CSystemDetector::OnRecommend)};
    return table;
}

std::string CSystemDetector::Text(const char* section, const char* key, const char* def) const
{
    char buffer[kDetectorTextSize] = {};
    GetPrivateProfileStringA(section, key, def ? def : key, buffer, kDetectorTextSize, theApp.GetDetectorTextPath());
    return buffer;
}

void CSystemDetector::Report(const std::string& piece)
{
    if (!m_report) return;
    const size_t size = piece.size() < kReportPieceLimit ? piece.size() : kReportPieceLimit;
    DWORD written = 0;
    WriteFile(m_report, piece.data(), static_cast<DWORD>(size), &written, nullptr);
}

void CSystemDetector::ReportLine(const char* label, const std::string& value)
{
    // Each piece is cut on its own: a long value never takes the line's end with it.
    Report(label);
    Report(value);
    Report("\r\n");
}

int CSystemDetector::AddRow(int row, const std::string& name, const std::string& value, int valid)
{
    const int index = m_list.InsertItem(row, name.c_str());
    m_list.SetItemText(index, 1, value.c_str());
    m_rows.push_back({index, valid ? kValidColor : kInvalidColor, valid});
    return index;
}

int64_t CSystemDetector::GetCPUClockFromDxDiag()
{
    const std::optional<std::string> description = m_probe.ProcessorDescription();
    if (!description) return -1;
    // At most 199 characters, as the provider's text is read.
    return ClockFromProcessorText(std::string_view(*description).substr(0, 199));
}

int64_t CSystemDetector::GetVideoMemory()
{
    if (!m_probe.LoadDDraw()) return -1;
    const DirectDrawCreateProc create = m_probe.DirectDrawCreateEntry();
    if (!create)
    {
        MessageBox("Can not get DirectDrawCreate", nullptr, MB_OK);
        return -1;
    }
    const uint64_t total = DirectDrawTotal(create);
    if (total == 0)
    {
        MessageBox("Error : Can not get your Graphic Card Memory!", "Error", MB_OK | MB_ICONERROR);
        return -1;
    }
    return static_cast<int64_t>(total);
}

BOOL CSystemDetector::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_rows.clear();
    m_list.DeleteAllItems();

    const CString logFolder = theApp.ProgramFolder() + "\\..\\log";
    const bool withReport = CreateDirectoryA(logFolder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
    if (withReport)
    {
        const CString path = logFolder + "\\Environment.log";
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        m_report = file == INVALID_HANDLE_VALUE ? nullptr : file;
    }

    SetWindowText(Text("Label", "Title", "QUV Online System Detector").c_str());
    if (withReport)
    {
        if (CWnd* quit = GetDlgItem(IDCANCEL)) quit->SetWindowText(Text("Label", "QuitBn", "Quit").c_str());
        if (CWnd* recommend = GetDlgItem(IDOK))
            recommend->SetWindowText(Text("Label", "RecommendBn", "Recommend").c_str());
    }

    SYSTEMTIME now{};
    GetLocalTime(&now);
    char dateLine[160];
    std::snprintf(dateLine, sizeof dateLine,
                  "Current Time is %d Month,%d Day,%d Year!!!Welcome to System Detector Reporter", now.wMonth, now.wDay,
                  now.wYear);
    Report("*********QUV Online System Detector*********");
    Report("\r\n");
    Report(dateLine);
    Report("\r\n");

    RECT bounds{};
    m_list.GetWindowRect(&bounds);
    const double width = bounds.right - bounds.left;
    m_list.InsertColumn(0, Text("GameNode0", "GameConfig").c_str(), LVCFMT_CENTER, static_cast<int>(width * 0.4));
    m_list.InsertColumn(1, Text("GameNode0", "GameProperty").c_str(), LVCFMT_CENTER, static_cast<int>(width * 0.4));
    m_list.InsertColumn(2, Text("GameNode0", "GameVerify").c_str(), LVCFMT_CENTER, static_cast<int>(width * 0.2));

    const int needMajor = std::atoi(Text("GameRequest", "OSTYPE_Major").c_str());
    const int needMinor = std::atoi(Text("GameRequest", "OSTYPE_Minor").c_str());
    const long long needClock = std::atoll(Text("GameRequest", "CPUFre").c_str());
    const long long needMemory = std::atoll(Text("GameRequest", "Memory").c_str());
    const long long needVideo = std::atoll(Text("GameRequest", "VideoMemory").c_str());
    const double needDirectX = std::atof(Text("GameRequest", "DirectX").c_str());

    // Row 0: the operating system.
    m_bOSValid = 0;
    const std::string os = GetOSVersionText(m_probe, needMajor, needMinor, m_bOSValid);
    AddRow(0, Text("GameNode1", "OSTYPE"), os, m_bOSValid);
    ReportLine("Operating System    :   ", os);

    // Row 1: the processor.
    SCPUInfo cpu;
    GetCPUInfo(m_probe, cpu);
    GetCPUName(m_probe, cpu.nFamily, cpu.nModel, cpu.szVendor, cpu.szName);
    m_bCPUValid = 1;
    // The report names the processor as the list does.
    const std::optional<std::string> registryName = m_probe.ProcessorNameString();
    const bool named = registryName && registryName->size() < 128;
    const std::string cpuName = named ? *registryName : std::string(cpu.szName);
    AddRow(1, Text("GameNode1", "SupportCPU"), named ? cpuName : cpuName + "\r\n", m_bCPUValid);
    ReportLine("CPU Type            :   ", cpuName);

    // Row 2: the clock.
    uint64_t clock = 0;
    m_dxDiagMHz = 0;
    if (withReport)
    {
        const int64_t fromDescription = GetCPUClockFromDxDiag();
        if (fromDescription > 0) m_dxDiagMHz = static_cast<uint64_t>(fromDescription);
    }
    if (m_dxDiagMHz)
        clock = m_dxDiagMHz;
    else if (const std::optional<DWORD> mhz = m_probe.ProcessorMHz())
        clock = *mhz;
    else
        clock = MeasureCPUClock(m_probe);
    const std::string clockText = DecimalText(clock);
    const long long allowance = withReport ? 50 : 0;
    m_bClockValid = static_cast<long long>(clock) >= needClock - allowance ? 1 : 0;
    AddRow(2, Text("GameNode1", "CPUFrequency"), clockText, m_bClockValid);
    ReportLine("CPU Frequency(Mhz)  :   ", clockText);

    // Row 3: main memory.
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    const uint64_t megabytes = memory.ullTotalPhys / kMiB;
    const std::string memoryText = DecimalText(megabytes + 1);
    m_bMemoryValid = static_cast<long long>(megabytes) - needMemory < -9 ? 0 : 1;
    AddRow(3, Text("GameNode1", "MainMemory"), memoryText, m_bMemoryValid);
    ReportLine("Main Memory(MB)     :   ", memoryText);

    // Row 4: the graphics card.
    m_bGraphicValid = 0;
    if (!m_probe.LoadD3D8())
    {
        MessageBox("Can not Load d3d8.dll", nullptr, MB_OK);
        AddRow(4, Text("GameNode1", "GraphicCard"), "Error:Can not initiate GraphicCard", 0);
    }
    else
    {
        const Direct3DCreate8Proc create = m_probe.Direct3DCreate8Entry();
        IDirect3D8* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
        if (!d3d)
        {
            MessageBox("Error:Can not Find Direct3DCreate8", nullptr, MB_OK);
            AddRow(4, Text("GameNode1", "GraphicCard"), "", 0);
        }
        else
        {
            D3DADAPTER_IDENTIFIER8 identifier{};
            d3d->GetAdapterIdentifier(0, D3DENUM_NO_WHQL_LEVEL, &identifier);
            identifier.Description[MAX_DEVICE_IDENTIFIER_STRING - 1] = '\0';
            D3DCAPS8 caps{};
            d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
            m_bGraphicValid = !withReport || caps.VertexShaderVersion >= 0xFFFE0100u ? 1 : 0;
            AddRow(4, Text("GameNode1", "GraphicCard"), identifier.Description, m_bGraphicValid);
            ReportLine("GraphicsCard        :   ", identifier.Description);
            d3d->Release();
        }
    }

    // Row 5: video memory.
    const int64_t video = GetVideoMemory();
    const int64_t videoMegabytes = video < 0 ? -1 : video / static_cast<int64_t>(kMiB);
    const std::string videoText =
        video < 0 ? std::string("Error:Video Memory Missing") : SignedDecimalText(videoMegabytes + 3);
    m_bVideoMemoryValid = videoMegabytes - needVideo < -9 ? 0 : 1;
    AddRow(5, Text("GameNode1", "VideoMemory"), videoText, m_bVideoMemoryValid);
    ReportLine("Video Memory(MB)    :   ", videoText);

    // Row 6: DirectX.
    m_bDirectXValid = 0;
    const std::string directX = GetDirectXText(m_probe, needDirectX, m_bDirectXValid);
    AddRow(6, Text("GameNode1", "DirectX"), directX, m_bDirectXValid);
    ReportLine("DirectX ver         :   ", directX);

    // Row 7: the sound card, reported as well before the report closes.
    m_bSoundValid = m_probe.WaveOutDevices() != 0 && m_probe.MidiOutDevices() != 0 ? 1 : 0;
    const std::string sound =
        m_bSoundValid ? Text("GameNode1", "ValidSoundCard") : Text("GameNode1", "InValidSoundCard");
    AddRow(7, Text("GameNode1", "SoundCard"), sound, m_bSoundValid);
    ReportLine("Sound Card          :   ", sound);

    Report("*********Detector Over,Enjoy your Game!!!**************");
    if (m_report)
    {
        CloseHandle(m_report);
        m_report = nullptr;
    }

    const std::string validText = Text("GameNode0", "GameVerifyValid");
    const std::string invalidText = Text("GameNode0", "GameVerifyInValid");
    for (const SListRowColor& row : m_rows)
        m_list.SetItemText(row.nRow, 2, row.bValid ? validText.c_str() : invalidText.c_str());
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.m_rows = m_rows;
    ShowCutValues();
    return TRUE;
}

void CSystemDetector::ShowCutValues()
{
    CWnd* detail = GetDlgItem(IDC_DETECTOR_DETAIL);
    if (!detail) return;
    CClientDC dc(&m_list);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    std::string lines;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
    {
        std::string value(m_list.GetItemText(row, 1).GetString());
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        RECT cell{}, size{0, 0, 0, 0};
        if (value.empty() || !m_list.GetSubItemRect(row, 1, LVIR_LABEL, cell)) continue;
        dc.DrawText(value.c_str(), -1, &size, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
        if (size.right - size.left <= cell.right - cell.left) continue;
        if (!lines.empty()) lines += "\n";
        lines += value;
    }
    detail->SetWindowText(lines.c_str());
}

void CSystemDetector::OnRecommend()
{
    BeginWaitCursor();
    Analyse();
    EndWaitCursor();
    EndDialog(IDOK);
}

void CSystemDetector::Analyse()
{
    SAnalyseFacts facts{};
    if (!m_probe.LoadDDraw())
        MessageBox("Can not Find d3d7.dll", nullptr, MB_OK);
    else if (const DirectDrawCreateProc create = m_probe.DirectDrawCreateEntry())
        facts.videoMemory = DirectDrawTotal(create);

    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory)) facts.physicalMemory = memory.ullTotalPhys;

    if (m_dxDiagMHz)
        facts.cpuMHz = m_dxDiagMHz;
    else if (const std::optional<DWORD> mhz = m_probe.ProcessorMHz())
        facts.cpuMHz = *mhz;
    else
        facts.cpuMHz = MeasureCPUClock(m_probe);
    m_result = RecommendFor(facts);
}
