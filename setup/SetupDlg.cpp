#include "setup/SetupDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "d3d8/D3D8.h"
#include "mfc/Menu.h"
#include "setup/AboutDlg.h"
#include "setup/PlayersViewRange.h"
#include "setup/Resources.h"
#include "setup/SetupApp.h"
#include "setup/SystemDetector.h"
#include "setup/SystemProbe.h"
#include "win32/command_line.h"
#include "win32/profile.h"
#include "win32dlg/DataExchange.h"
#include "win32ui/window_pos.h"

namespace
{
constexpr int kResolutionCount = 30;
constexpr const char* kResolutionTexts[kResolutionCount] = {
    "800*600pels  16bit",  "800*600pels  32bit",  "1024*768pels 16bit",  "1024*768pels 32bit",  "1152*864pels 16bit",
    "1152*864pels 32bit",  "1280*720pels 16bit",  "1280*720pels 32bit",  "1280*768pels 16bit",  "1280*768pels 32bit",
    "1280*960pels 16bit",  "1280*960pels 32bit",  "1280*1024pels 16bit", "1280*1024pels 32bit", "1360*768pels 16bit",
    "1360*768pels 32bit",  "1600*900pels 16bit",  "1600*900pels 32bit",  "1600*1024pels 16bit", "1600*1024pels 32bit",
    "1600*1200pels 16bit", "1600*1200pels 32bit", "1920*1080pels 16bit", "1920*1080pels 32bit", "1920*1200pels 16bit",
    "1920*1200pels 32bit", "1920*1440pels 16bit", "1920*1440pels 32bit", "2048*1536pels 16bit", "2048*1536pels 32bit",
};

// The five preset options: particles, character texture, scene texture, shadows, footprints.
constexpr int kPresetRows[3][5] = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 1}};

// The thirteen keys of the option file, in the order written.
constexpr struct
{
    const char* section;
    const char* key;
} kOptionKeys[CSetupDlg::kKeyCount] = {
    {"Audio", "a_MusicVolume"},
    {"Audio", "a_EffectVolume"},
    {"gfx", "bWindowed"},
    {"gfx", "eResolution"},
    {"Graphic", "r_ParticleLevel"},
    {"Graphic", "r_ChaTexQualityLevel"},
    {"Graphic", "r_SceneTexQualityLevel"},
    {"Graphic", "r_ShadowLevel"},
    {"Graphic", "r_Footprint"},
    {"Graphic", "r_GlowEffect"},
    {"Graphic", "r_violence"},
    {"Graphic", "r_skipvideo"},
    {"UI", "ui_VisibleRange"},
};

// The view-range level (0, 1, 2) a slider position lies in, as the other players' slider reads it at start.
int ViewRangeLevelOf(long long pos, long long min, long long max)
{
    const long long sum = min + max;
    if (pos > sum / 2) return 2;
    if (pos >= sum / 4 + min) return 1;
    return 0;
}

// A squared range as the game's own option file writes a float: whole numbers without a fraction.
void FormatRangeSq(char* out, size_t size, float value)
{
    std::snprintf(out, size, "%.2f", value);
    char* end = out + std::strlen(out);
    while (end > out && end[-1] == '0') *--end = '\0';
    if (end > out && end[-1] == '.') *--end = '\0';
}

constexpr int kWindowHeight = 507;
constexpr const char* kPlayersRangeKey = "r_PlayersRenderRangeSQ";

// Reads a label text of at most `size` characters.
CString ReadLabel(const char* key, const char* def, DWORD size)
{
    char buffer[256] = {};
    if (size > sizeof buffer) size = sizeof buffer;
    GetPrivateProfileStringA("Label", key, def, buffer, size, theApp.GetLabelTextPath());
    return CString(buffer);
}

int ReadOption(const char* section, const char* key, int def, const CString& file)
{
    return static_cast<int>(GetPrivateProfileIntA(section, key, def, file));
}

void CentreWindow(CWnd& window, int width)
{
    window.SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                        (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2, width, kWindowHeight, SWP_NOZORDER);
}
}  // namespace

CSetupDlg::CSetupDlg(CWnd* parent) : CDialog(IDD_SETUP_DIALOG, parent), m_hIcon(LoadSetupIcon())
{
    RegisterSetupResources();
}

ISystemProbe& CSetupDlg::Probe() const
{
    return m_pProbe ? *m_pProbe : MachineProbe();
}

void CSetupDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_sliderMusic);
    DDX_Control(dx, 1001, m_sliderEffect);
    DDX_Control(dx, 1041, m_sliderVisibleRange);
    DDX_Control(dx, 1002, m_comboWindowMode);
    DDX_Control(dx, 1003, m_comboResolution);
    DDX_Radio(dx, 1004, m_nParticle);
    DDX_Radio(dx, 1007, m_nCharTexture);
    DDX_Radio(dx, 1010, m_nSceneTexture);
    DDX_Radio(dx, 1013, m_nShadow);
    DDX_Radio(dx, 1016, m_nFootprint);
    DDX_Radio(dx, 1048, m_nGlow);
    DDX_Radio(dx, 1051, m_nViolence);
    DDX_Radio(dx, 1018, m_nPreset);
    DDX_Control(dx, 1042, m_labelRangeMin);
    DDX_Control(dx, 1043, m_labelRangeMax);
    DDX_Control(dx, 1054, m_labelOthersLow);
    DDX_Control(dx, 1057, m_labelOthersMid);
    DDX_Control(dx, 1056, m_labelOthersHigh);
    DDX_Control(dx, 1053, m_sliderOthers);
    DDX_Check(dx, 1058, m_bSkipVideo);
}

const DialogCommandTable& CSetupDlg::GetCommandTable() const
{
    static const DialogCommandTable table{
        SysCommandEntry(&CSetupDlg::OnSysCommand),
        CommandEntry(1018, &CSetupDlg::OnPresetLow),
        CommandEntry(1035, &CSetupDlg::OnPresetMedium),
        CommandEntry(1036, &CSetupDlg::OnPresetHigh),
        CommandEntry(1037, &CSetupDlg::OnPresetCustom),
        CommandEntry(1045, &CSetupDlg::OnSystemAnalysis),
        CommandRangeEntry(1004, 1017, &CSetupDlg::OnAdvancedOption),
        CommandRangeEntry(1048, 1049, &CSetupDlg::OnAdvancedOption),
        CommandRangeEntry(1051, 1052, &CSetupDlg::OnAdvancedOption),
    };
    return table;
}

BOOL CSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString aboutText;
    aboutText.LoadString(IDS_ABOUTBOX);
    if (CMenu* menu = GetSystemMenu(FALSE); menu && !aboutText.IsEmpty())
    {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    LoadLabels();
    LoadOptions();
    if (CWnd* analysis = GetDlgItem(1045)) analysis->SetFocus();
    return FALSE;
}

void CSetupDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    if ((id & 0xFFF0u) == IDM_ABOUTBOX)
    {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CWnd::OnSysCommand(id, lParam);
}

void CSetupDlg::OnPaint()
{
    if (!IsIconic())
    {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    constexpr int kIconSide = 32;
    const int x = (client.right - client.left - kIconSide + 1) / 2;
    const int y = (client.bottom - client.top - kIconSide + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

void CSetupDlg::SetLabel(int id, const char* key, const char* def, DWORD size)
{
    if (CWnd* control = GetDlgItem(id)) control->SetWindowText(ReadLabel(key, def, size));
}

void CSetupDlg::LoadLabels()
{
    const CString high = ReadLabel("High", "High", 50);
    const CString mid = ReadLabel("Mid", "Mid", 50);
    const CString low = ReadLabel("Low", "Low", 50);
    const CString off = ReadLabel("Close", "Close", 50);
    const CString on = ReadLabel("Open", "Open", 50);
    SetLabel(1037, "UserDefined", "Custom", 50);
    SetWindowText(ReadLabel("Title", "QUV Online Setup", 255));
    SetLabel(IDOK, "OkBn", "Ok");
    SetLabel(IDCANCEL, "CancelBn", "Cancel");
    SetLabel(1045, "SystemBn", "SystemBn");
    SetLabel(1024, "AudioOptions", "Audio Options");
    SetLabel(1023, "MusicEffectPower", "Effect Volume");
    SetLabel(1022, "MusicPower", "Music Volume");
    SetLabel(1040, "VisibleRange", "Visible Range");
    SetLabel(1025, "ImageOptionsGeneral", "General Image Options");
    SetLabel(1027, "WindowMode", "Window mode");
    m_comboWindowMode.ResetContent();
    m_comboWindowMode.AddString(ReadLabel("WindowModeValue1", "Full screen", 255));
    m_comboWindowMode.AddString(ReadLabel("WindowModeValue2", "Window", 255));
    SetLabel(1028, "Resolution", "Resolution");
    m_comboResolution.ResetContent();
    for (int i = 0; i < kResolutionCount; ++i)
    {
        char key[32];
        std::snprintf(key, sizeof key, "ResolutionValue%d", i + 1);
        m_comboResolution.AddString(ReadLabel(key, kResolutionTexts[i], 255));
    }
    SetLabel(1038, "ImageEffect", "Image Effect");
    SetLabel(1026, "ImageOptionsAdvance", "Advance Image Options");
    SetLabel(1029, "ParticleEffect", "Particle Effect");
    SetLabel(1030, "CharacterTextureQuality", "Character texture quality");
    SetLabel(1031, "SceneTextureQuality", "Scene texture quality");
    SetLabel(1032, "Shadow", "Shadow");
    SetLabel(1033, "FootprintEffect", "Footprint Effect");
    SetLabel(1047, "Glow", "Glow Effect");
    SetLabel(1050, "violence", "Violence Effect");
    SetLabel(1058, "PlayVideo", "PlayVideo");
    SetLabel(1059, "OtherPlayerViewRange", "OtherPlayerViewRange");

    const struct
    {
        int id;
        const CString& text;
    } buttons[] = {
        {1018, low},  {1035, mid},  {1036, high}, {1004, off}, {1005, low},  {1006, high}, {1007, low},
        {1008, mid},  {1009, high}, {1010, low},  {1011, mid}, {1012, high}, {1013, off},  {1014, low},
        {1015, high}, {1016, off},  {1017, on},   {1048, off}, {1049, on},   {1051, off},  {1052, on},
    };
    for (const auto& b : buttons)
        if (CWnd* control = GetDlgItem(b.id)) control->SetWindowText(b.text);
}

void CSetupDlg::LoadOptions()
{
    for (CSliderCtrl* volume : {&m_sliderMusic, &m_sliderEffect})
    {
        volume->SetRange(0, 100);
        volume->SetPageSize(5);
        volume->SetTic(25);
        volume->SetTic(50);
        volume->SetTic(75);
    }

    const CString options = theApp.GetGameOptionPath();
    const CString system = theApp.GetSystemCfgPath();
    int range = ReadOption("UI", "ui_VisibleRange", 80, options);
    const int rangeMax = ReadOption("UI", "ui_VisibleRangeMax", 200, system);
    const int rangeMin = ReadOption("UI", "ui_VisibleRangeMin", 50, system);
    // Sums in 64 bits: the files may hold any int.
    const long long sum = static_cast<long long>(rangeMin) + rangeMax;
    if (range > rangeMax || range < rangeMin) range = static_cast<int>(sum / 2);

    char number[16];
    std::snprintf(number, sizeof number, "%d", rangeMin);
    m_labelRangeMin.SetWindowText(number);
    std::snprintf(number, sizeof number, "%d", rangeMax);
    m_labelRangeMax.SetWindowText(number);
    m_sliderVisibleRange.SetRange(rangeMin, rangeMax);
    m_sliderVisibleRange.SetPageSize(10);
    m_sliderVisibleRange.SetPos(range);

    m_labelOthersHigh.SetWindowText(ReadLabel("High", "High", 10));
    m_labelOthersMid.SetWindowText(ReadLabel("Mid", "Mid", 10));
    m_labelOthersLow.SetWindowText(ReadLabel("Low", "Low", 10));
    m_sliderOthers.SetRange(1, 3);
    m_sliderOthers.SetPageSize(1);
    if (range > sum / 2)
        m_sliderOthers.SetPos(3);
    else if (range >= sum / 4 + rangeMin)
        m_sliderOthers.SetPos(2);
    else
        m_sliderOthers.SetPos(1);
    // A stored range of the other players' view (the last OK's) says its level.
    char playersRange[64] = {};
    GetPrivateProfileStringA("Graphic", kPlayersRangeKey, "", playersRange, sizeof playersRange, options);
    if (playersRange[0])
        m_sliderOthers.SetPos(PlayersLevelOfRangeSq(ReadPlayersViewRanges(theApp.GetFormulaParameterPath()),
                                                    static_cast<float>(std::atof(playersRange))));

    m_sliderMusic.SetPos(ReadOption("Audio", "a_MusicVolume", 50, options));
    m_sliderEffect.SetPos(ReadOption("Audio", "a_EffectVolume", 50, options));
    m_comboWindowMode.SetCurSel(ReadOption("gfx", "bWindowed", 0, options));
    const int resolution = ReadOption("gfx", "eResolution", 0, options);
    m_comboResolution.SetCurSel(resolution >= 2 && resolution <= kResolutionCount + 1 ? resolution - 2 : CB_ERR);

    m_nParticle = ReadOption("Graphic", "r_ParticleLevel", 2, options);
    m_nCharTexture = ReadOption("Graphic", "r_ChaTexQualityLevel", 2, options);
    m_nSceneTexture = ReadOption("Graphic", "r_SceneTexQualityLevel", 2, options);
    m_nShadow = ReadOption("Graphic", "r_ShadowLevel", 2, options);
    m_nFootprint = ReadOption("Graphic", "r_Footprint", 1, options);
    m_nGlow = ReadOption("Graphic", "r_GlowEffect", 1, options);
    m_nViolence = ReadOption("Graphic", "r_violence", 1, options);
    m_bSkipVideo = ReadOption("Graphic", "r_skipvideo", 0, options);

    m_nPreset = GetPresetLevel();
    UpdateData(FALSE);
    KeyValues(m_nLoadedKeys);
    m_nLoadedOthers = m_sliderOthers.GetPos();
    if (m_nPreset == 3)
        ExpandWindow();
    else
        CollapseWindow();

    if (std::strstr(GetCommandLineA(), "-sysDetector"))
    {
        OnSystemAnalysis();
        if (!theApp.m_bRecommendationConfirmed)
        {
            CSystemDetector detector(this, &Probe());
            detector.Analyse();
            ApplyRecommendation(detector.Result());
            ApplyResolutionCap(detector.Result().nResolutionCap);
            SaveOptions();
        }
    }
}

void CSetupDlg::OnSystemAnalysis()
{
    CSystemDetector detector(this, &Probe());
    if (detector.DoModal() != IDOK) return;
    ApplyRecommendation(detector.Result());
    ApplyResolutionCap(detector.Result().nResolutionCap);
    theApp.m_bRecommendationConfirmed = true;
}

int CSetupDlg::GetPresetLevel() const
{
    const int values[5] = {m_nParticle, m_nCharTexture, m_nSceneTexture, m_nShadow, m_nFootprint};
    for (int preset = 0; preset < 3; ++preset)
    {
        bool same = true;
        for (int i = 0; i < 5; ++i) same = same && values[i] == kPresetRows[preset][i];
        if (same) return preset;
    }
    return 3;
}

void CSetupDlg::ExpandWindow()
{
    CentreWindow(*this, 870);
}

void CSetupDlg::CollapseWindow()
{
    CentreWindow(*this, 414);
}

void CSetupDlg::ApplyPreset(int preset)
{
    UpdateData(TRUE);
    m_nParticle = kPresetRows[preset][0];
    m_nCharTexture = kPresetRows[preset][1];
    m_nSceneTexture = kPresetRows[preset][2];
    m_nShadow = kPresetRows[preset][3];
    m_nFootprint = kPresetRows[preset][4];
    // The advanced column's other rows follow too: low turns the blood effect off, the others on.
    m_nViolence = preset == 0 ? 0 : 1;
    UpdateData(FALSE);
}

void CSetupDlg::OnPresetLow()
{
    ApplyPreset(0);
}

void CSetupDlg::OnPresetMedium()
{
    ApplyPreset(1);
}

void CSetupDlg::OnPresetHigh()
{
    ApplyPreset(2);
}

void CSetupDlg::OnPresetCustom()
{
    UpdateData(TRUE);
    ExpandWindow();
}

void CSetupDlg::OnAdvancedOption(UINT)
{
    UpdateData(TRUE);
    m_nPreset = GetPresetLevel();
    UpdateData(FALSE);
}

void CSetupDlg::OnOK()
{
    if (SaveOptions()) CDialog::OnOK();
}

bool CSetupDlg::SaveOptions()
{
    UpdateData(TRUE);
    const CString prefix = ReadLabel("Message1", "Please setup the Option:", 255);
    auto refuse = [&](int labelId)
    {
        CString text;
        if (CWnd* label = GetDlgItem(labelId)) label->GetWindowText(text);
        MessageBox(prefix + text, AfxGetApp()->m_pszAppName, MB_OK);
        return false;
    };
    const int music = m_sliderMusic.GetPos();
    const int effect = m_sliderEffect.GetPos();
    const int windowMode = m_comboWindowMode.GetCurSel();
    const int resolution = m_comboResolution.GetCurSel();
    if (music < 0 || music > 100) return refuse(1022);
    if (effect < 0 || effect > 100) return refuse(1023);
    if (windowMode == CB_ERR || windowMode > 1) return refuse(1027);
    if (resolution == CB_ERR || resolution > 30) return refuse(1028);
    auto within = [](int v, int top) { return v >= 0 && v <= top; };
    if (!within(m_nParticle, 2) || !within(m_nCharTexture, 2) || !within(m_nSceneTexture, 2) || !within(m_nShadow, 2) ||
        !within(m_nFootprint, 1) || !within(m_nGlow, 1) || !within(m_nViolence, 1))
        return refuse(1026);

    const CString file = theApp.GetGameOptionPath();
    int values[kKeyCount];
    KeyValues(values);
    bool written = true;
    for (int k = 0; k < kKeyCount; ++k)
    {
        char stored[64] = {};
        GetPrivateProfileStringA(kOptionKeys[k].section, kOptionKeys[k].key, "", stored, sizeof stored, file);
        if (stored[0] && values[k] == m_nLoadedKeys[k]) continue;  // kept as the file holds it
        char value[16];
        std::snprintf(value, sizeof value, "%d", values[k]);
        written = WritePrivateProfileStringA(kOptionKeys[k].section, kOptionKeys[k].key, value, file) && written;
    }
    // The other players' view, as the squared range the game reads, once its level moved.
    if (m_sliderOthers.GetPos() != m_nLoadedOthers)
    {
        char players[32];
        FormatRangeSq(
            players, sizeof players,
            PlayersRangeSqOfLevel(ReadPlayersViewRanges(theApp.GetFormulaParameterPath()), m_sliderOthers.GetPos()));
        written = WritePrivateProfileStringA("Graphic", kPlayersRangeKey, players, file) && written;
    }
    if (written)
    {
        KeyValues(m_nLoadedKeys);
        m_nLoadedOthers = m_sliderOthers.GetPos();
    }
    if (!written) MessageBox("Can't write file System.cfg!!", "error!", MB_OK);
    return written;
}

void CSetupDlg::ApplyRecommendation(const SDetectorResult& result)
{
    UpdateData(TRUE);
    m_nParticle = result.nParticle;
    m_nCharTexture = result.nCharTexture;
    m_nSceneTexture = result.nSceneTexture;
    m_nShadow = result.nShadow;
    m_nFootprint = result.bFootprint ? 1 : 0;

    const long long min = m_sliderVisibleRange.GetRangeMin(), max = m_sliderVisibleRange.GetRangeMax();
    const long long sum = min + max;
    // A view range already within the recommended level stays where the person put it, and so
    // does the other players' view that goes with it.
    const bool keepRange = ViewRangeLevelOf(m_sliderVisibleRange.GetPos(), min, max) == result.nViewRangeLevel;
    switch (result.nViewRangeLevel)
    {
        case 0:
            if (!keepRange) m_sliderVisibleRange.SetPos(static_cast<int>(sum / 3));
            break;
        case 1:
            if (keepRange) break;
            m_sliderVisibleRange.SetPos(static_cast<int>(sum / 2));
            m_sliderOthers.SetPos(2);
            break;
        case 2:
            if (keepRange) break;
            m_sliderVisibleRange.SetPos(static_cast<int>(sum * 2 / 3));
            m_sliderOthers.SetPos(3);
            break;
        default:
            break;
    }
    if (result.nOtherPlayersLevel >= 0 && result.nOtherPlayersLevel <= 2)
        m_sliderOthers.SetPos(result.nOtherPlayersLevel + 1);

    m_nPreset = GetPresetLevel();
    CheckGlowSupport();
    UpdateData(FALSE);
}

void CSetupDlg::KeyValues(int (&values)[kKeyCount]) const
{
    const int v[kKeyCount] = {m_sliderMusic.GetPos(),
                              m_sliderEffect.GetPos(),
                              m_comboWindowMode.GetCurSel(),
                              m_comboResolution.GetCurSel() + 2,
                              m_nParticle,
                              m_nCharTexture,
                              m_nSceneTexture,
                              m_nShadow,
                              m_nFootprint,
                              m_nGlow,
                              m_nViolence,
                              m_bSkipVideo,
                              m_sliderVisibleRange.GetPos()};
    std::copy(std::begin(v), std::end(v), std::begin(values));
}

void CSetupDlg::ApplyResolutionCap(int cap)
{
    const int selected = m_comboResolution.GetCurSel();
    if (cap == 1 && selected >= 2)
        m_comboResolution.SetCurSel(1);
    else if (cap == 2 && selected >= 4)
        m_comboResolution.SetCurSel(3);
}

void CSetupDlg::CheckGlowSupport()
{
    ISystemProbe& probe = Probe();
    if (!probe.LoadD3D8())
    {
        m_nGlow = 0;
        if (CWnd* glowOn = GetDlgItem(1049)) glowOn->EnableWindow(FALSE);
        return;
    }
    const Direct3DCreate8Proc create = probe.Direct3DCreate8Entry();
    IDirect3D8* d3d = create ? create(D3D_SDK_VERSION) : nullptr;
    if (!d3d) return;
    D3DCAPS8 caps{};
    d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
    if (caps.PixelShaderVersion < 0xFFFF0101u)
    {
        m_nGlow = 0;
        if (CWnd* glowOn = GetDlgItem(1049)) glowOn->EnableWindow(FALSE);
    }
    else
    {
        m_nGlow = 1;
    }
    d3d->Release();
}
