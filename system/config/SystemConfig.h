#pragma once
// The client's configuration record, read member by member by every library above. It is
// filled from "System.cfg", "GameOption.cfg" and "DefaultOptionConfig.cfg"; a missing file,
// key or empty value leaves a member as it was, out-of-range values are corrected.

#include "sorrel/SorrelConfig.h"
#include "system/config/ConfigAudio.h"
#include "system/config/ConfigDefaultOpt.h"
#include "system/config/ConfigGame.h"
#include "system/config/ConfigGraphic.h"
#include "system/config/ConfigNet.h"
#include "system/config/ConfigUI.h"
#include "vantor/VantorConfig.h"

class CVantorDevObjMng;

class IConsole;

struct SSystemConfig
{
    VANTOR_CONFIG m_VantorCfg;
    __SORREL_CONFIG m_SorrelCfg;
    SConfigGraphic m_Graphic;
    SConfigAudio m_Audio;
    SConfigGame m_Game;
    SConfigNet m_Net;
    SConfigUI m_UI;
    SConfigDefaultOpt m_DefaultOpt;

    // Reads the system, option and default-option files in that order, then completes the
    // 3D configuration with the host's instance, device-object manager and window procedure.
    void Init(const char* systemFile, const char* optionFile, const char* defaultOptFile, CVantorDevObjMng* devObjMng,
              HINSTANCE instance, VANTOR_WNDPROC wndProc);

    // "System.cfg": every key read; the saved subset written. Each save writes its file once
    // and changes only the lines of its keys whose values changed (a missing key is added to
    // its section); every other line, comment and order stays. S_OK when all was written.
    void LoadFromFile(const char* file);
    HRESULT SaveToFile(const char* file) const;
    // Saves the system file and the option file (either path may be null); the third path
    // is not used.
    void Reset(const char* systemFile, const char* optionFile, const char* unused) const;

    // "GameOption.cfg"; its other keys ([SHORTCUT] among them) stay as they are.
    void LoadFromOptionCfgFile(const char* file);
    HRESULT SaveToOptionCfgFile(const char* file) const;
    // "DefaultOptionConfig.cfg" into the default options.
    void LoadFromDefaultOptCfgFile(const char* file);

    // The per-user camera file: a character's section, or with a null section the common
    // section's last played character.
    void LoadFromUserFile(const char* file, const char* section);
    HRESULT SaveToUserFile(const char* file, const char* section) const;
    // Camera type 0; the fixed, custom and current cameras at pitch 0.26, yaw 0, zoom 15.
    void ResetUserDefault();

    // A list of packed colours under the keys "<prefix><i>_A", "_R", "_G", "_B" (i from 1).
    // Nothing happens for a null list, file or prefix or a count below 1.
    static void LoadColorFromFile(DWORD* colors, int count, const char* file, const char* section, const char* prefix);
    static HRESULT SaveColorToFile(const DWORD* colors, int count, const char* file, const char* section,
                                   const char* prefix);

    // The graphic, game, network and interface variables on the console, in that order.
    void RegisterConsole(IConsole* console);
};

extern SSystemConfig g_CfgMirvane;
