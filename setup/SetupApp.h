#pragma once
// The settings program's application object: its start, its folder and the paths it uses.

#include "win32/crash.h"
#include "win32/cstring.h"
#include "win32/types.h"

class CSetupApp : public CWinApp
{
public:
    CSetupApp();

    // Starts the common controls and the platform application, finds the program folder,
    // runs the settings dialog modally as the main window and destroys it. Always FALSE: the
    // program ends without a message loop of its own.
    BOOL InitInstance() override;

    // The running executable's path cut before its last separator ('\\' or '/'); empty when
    // the path has none.
    void GetProgramFolder();
    const CString& ProgramFolder() const { return m_strProgramFolder; }

    // Program folder + "\..\data\System.cfg" and "\..\data\GameOption.cfg".
    CString GetSystemCfgPath() const;
    CString GetGameOptionPath() const;
    // Program folder + "\..\KvData\FormulaParameter.cfg", the game rules' parameters.
    CString GetFormulaParameterPath() const;
    // Program folder + "\..\Region\" + the language folder + "\QuvSetupText.ini" or
    // "\SystemDetector.ini", the language asked again on every call.
    CString GetLabelTextPath() const;
    CString GetDetectorTextPath() const;

    // The application's commands: ID_HELP goes to the default help, which shows nothing here.
    BOOL OnCommand(UINT id);

    // Set once a recommendation of the system analysis was confirmed; never reset.
    bool m_bRecommendationConfirmed = false;

private:
    CString RegionPath(const char* file) const;

    CString m_strProgramFolder;
};

// The one application object.
extern CSetupApp theApp;
