#pragma once
// The single-instance lock lives beside the program file. Test processes that run side by
// side share that folder, so a fixture that makes a CGameApp takes its lock in a folder of its
// own: declare it before the application and call Leave() once the application is made.

#include "testing/temp_dir.h"
#include "win32/system.h"

namespace clienttest
{
class InstanceLockFolder
{
public:
    InstanceLockFolder() { plat::SetModuleFileNameForTest(m_folder.File("Mirvane").c_str()); }
    ~InstanceLockFolder() { Leave(); }
    InstanceLockFolder(const InstanceLockFolder&) = delete;
    InstanceLockFolder& operator=(const InstanceLockFolder&) = delete;

    // The program's own path again; the lock taken meanwhile stays where it was made.
    void Leave() { plat::SetModuleFileNameForTest(nullptr); }

private:
    kvtest::TempDir m_folder;
};
}  // namespace clienttest
