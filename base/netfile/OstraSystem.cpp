#include "base/netfile/OstraSystem.h"

#include <string>

#include "ostra/NFileSystem.h"
#include "win32/file.h"
#include "win32/system.h"

int InitOstraSystem()
{
    std::string settings = "gameserver.ini";
    char module[1024] = {};
    if (GetModuleFileNameA(nullptr, module, sizeof module) != 0)
    {
        char drive[_MAX_DRIVE], dir[_MAX_DIR];
        _splitpath(module, drive, dir, nullptr, nullptr);
        settings = std::string(drive) + dir + "..\\data" + "\\gameserver.ini";
    }
    return NFile_Init(settings.c_str());
}

int CloseOstraSystem()
{
    NFile_Close();
    return 1;
}
