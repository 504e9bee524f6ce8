#pragma once
// CCameraSaveIni: the per-user camera file "CameraSave\<user>.ini" under the root folder,
// opened the first time a panel asks for it once the user name is known.

#include <string>

#include "brelix/WinIniFile.h"

class CCameraSaveIni : public CWinIniFile
{
public:
    CCameraSaveIni();
    ~CCameraSaveIni() override;
    CCameraSaveIni(const CCameraSaveIni&) = delete;
    CCameraSaveIni& operator=(const CCameraSaveIni&) = delete;

    // Opens the user's file when it is not open yet. A user name of 1 to 20 bytes is
    // needed; characters that would leave the folder ("\", "/", ":", "..", control
    // characters) become '_'.
    void Open();
    bool IsOpen() const { return !m_strPath.empty(); }
    const std::string& GetPath() const { return m_strPath; }

private:
    std::string m_strPath;
};

extern CCameraSaveIni g_CameraSaveIni;
extern CCameraSaveIni* g_pCameraSaveIni;
