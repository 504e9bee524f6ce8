#include "ostra/NFileSystem.h"

#include <filesystem>
#include <string>

#include "StorePath.h"
#include "brelix/WinIniFile.h"
#include "ostra/CNFile.h"
#include "win32/host_path.h"

int NFile_Init(const char* settingsPath)
{
    std::string root;
    if (settingsPath && *settingsPath)
    {
        CWinIniFile ini;
        if (SUCCEEDED(ini.Init(settingsPath))) root = ini.LoadProfileString("Ostra", "Root", "").c_str();
    }
    if (root.empty()) root = "OstraStore";
    root = plat::HostPath(root);
    while (root.size() > 1 && root.back() == '/') root.pop_back();

    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (!std::filesystem::is_directory(root, ec)) return NFILE_E_IO;
    ostra::SetRoot(root);
    return 0;
}

int NFile_Close()
{
    ostra::SetRoot({});
    return 0;
}
