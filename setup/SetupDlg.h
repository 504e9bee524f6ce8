#pragma once
// The settings dialog (dialog 102): the program's main window. It shows the audio, view-range
// and graphics options of "GameOption.cfg", offers presets, and writes the file on OK.

#include "setup/SystemDetector.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/Dialog.h"
#include "win32dlg/SliderCtrl.h"
#include "win32dlg/Static.h"

class ISystemProbe;

class CSetupDlg : public CDialog
{
public:
    static constexpr int kKeyCount = 13;

    explicit CSetupDlg(CWnd* parent = nullptr);

    // The machine facts the system analysis and the glow check ask; null (the default) asks
    // the machine.
    void SetProbe(ISystemProbe* probe) { m_pProbe = probe; }

    BOOL OnInitDialog() override;
    // Closes with OK only when SaveOptions succeeds.
    void OnOK() override;

    // Fills every text from the label file (defaults for a missing file or key).
    void LoadLabels();
    // Sets up the sliders and lists and reads the option files into the controls; with
    // "-sysDetector" on the command line, runs the system analysis and, unless a
    // recommendation was confirmed there, analyses without showing, takes the result over
    // and saves at once.
    void LoadOptions();
    // Validates the controls and writes those of the thirteen keys that the file lacks or
    // that differ from what the dialog read, and the other players' view range when its level
    // moved; true when every write succeeded.
    bool SaveOptions();
    // 0, 1, 2 when the five preset options match that preset exactly, else 3 (custom).
    int GetPresetLevel() const;
    // Takes over a recommendation: the five preset options, the view range and the
    // other-players view (both left when the range lies in the recommended level's band,
    // as the other players' slider reads it at start); then the
    // preset and the glow check. The controls are read first, so a change not yet read (the
    // skip-video box) is kept.
    void ApplyRecommendation(const SDetectorResult& result);
    // Cap 1 limits the resolution to item 1 (800*600 32 bit), cap 2 to item 3 (1024*768
    // 32 bit); other caps and a list without a choice are left alone.
    void ApplyResolutionCap(int cap);
    // Glow off and its "on" button disabled when "d3d8.dll" cannot be loaded or the adapter's
    // pixel shaders are below 1.1; else glow on. Nothing changes when Direct3D gives no
    // object.
    void CheckGlowSupport();
    // Runs the system analysis modally; a recommendation confirmed there (OK) is taken over
    // with its resolution cap and marks the application's confirmed flag. Nothing is saved.
    void OnSystemAnalysis();
    // 870 x 507 or 414 x 507 pixels, centred on the screen.
    void ExpandWindow();
    void CollapseWindow();

    void OnPresetLow();
    void OnPresetMedium();
    void OnPresetHigh();
    void OnPresetCustom();
    void OnAdvancedOption(UINT id);
    // Commands 16..31 show the About box; the rest go to the default handler.
    void OnSysCommand(UINT id, LPARAM lParam) override;
    // Minimised, the application icon centred in the client area; else the dialog's look.
    void OnPaint() override;
    // The icon shown while the minimised window is dragged.
    HICON OnQueryDragIcon() const { return m_hIcon; }

    // The dialog's values, as the controls last gave them.
    int m_nParticle = 1;
    int m_nCharTexture = 1;
    int m_nSceneTexture = 1;
    int m_nShadow = 1;
    int m_nFootprint = 1;
    int m_nGlow = 1;
    int m_nViolence = 0;
    int m_nPreset = 1;
    int m_bSkipVideo = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    const DialogCommandTable& GetCommandTable() const override;

private:
    ISystemProbe& Probe() const;
    // The thirteen keys' values as the controls and values hold them, in the order written.
    void KeyValues(int (&values)[kKeyCount]) const;
    void ApplyPreset(int preset);
    void SetLabel(int id, const char* key, const char* def, DWORD size = 255);

    CSliderCtrl m_sliderMusic;
    CSliderCtrl m_sliderEffect;
    CSliderCtrl m_sliderVisibleRange;
    CComboBox m_comboWindowMode;
    CComboBox m_comboResolution;
    CStatic m_labelRangeMin;
    CStatic m_labelRangeMax;
    CStatic m_labelOthersLow;
    CStatic m_labelOthersMid;
    CStatic m_labelOthersHigh;
    CSliderCtrl m_sliderOthers;
    HICON m_hIcon;
    ISystemProbe* m_pProbe = nullptr;
    // What LoadOptions read: only a value that differs from it is written back.
    int m_nLoadedKeys[kKeyCount] = {};
    int m_nLoadedOthers = 0;
};
