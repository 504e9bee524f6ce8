#include "rules/functions/player/KVFunc_PlayerSaveFile.h"

#include <memory>

#include "base/log/ErrorReport.h"
#include "base/netfile/NetFileMng.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/services/KVSaveSystem.h"

namespace
{
constexpr uint32_t kSaveFileBlock = 4096;
constexpr const char* kSaveFileSource = "KVFunc";
constexpr DWORD kSaveFileBadly = 0xE001001Du;
constexpr DWORD kSaveFileErr = 0xE0010000u;

// The save system's load into the player: S_OK or a failure.
HRESULT SaveFileLoadInto(CKVPlayer* player, CBXMemoryFile& file)
{
    CKVSaveSystem* system = CKVSaveSystem::m_pKVSaveSystem;
    if (!system) return E_FAIL;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kSaveFileBlock);
        int error = 0;
        const HRESULT result = system->LoadPlayerFile(player, ar, error, LOAD_FILE_TYPE_BY_NAME, nullptr, 0);
        ar.Close();
        return result;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
}

HRESULT SaveFileStoreFrom(CKVPlayer* player, CBXMemoryFile& file)
{
    CKVSaveSystem* system = CKVSaveSystem::m_pKVSaveSystem;
    if (!system) return E_FAIL;
    try
    {
        CBXArchive ar(&file, CBXArchive::store, kSaveFileBlock);
        const HRESULT result = system->SavePlayerFile(player, ar, LOAD_FILE_TYPE_BY_NAME, 0);
        ar.Close();
        return result;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
}
}  // namespace

CKVPlayer* LoadPlayerSaveFileByFileName(const char* fileName)
{
    auto player = std::make_unique<CKVPlayer>();
    player->Create();
    player->InitPlayerAttr();
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    if (!fileName || !files) return nullptr;
    CBXMemoryFile file;
    if (FAILED(file.Create(kSaveFileBlock, kSaveFileBlock))) return nullptr;
    if (FAILED(files->LoadFile(fileName, file, NETFILE_OPEN_READ, NETFILE_MODE_OSTRA))) return nullptr;
    if (SaveFileLoadInto(player.get(), file) != S_OK) return nullptr;
    return player.release();
}

int SavePlayerSaveFile(const char* fileName, CKVPlayer* player)
{
    if (!player) return 0;
    CBXMemoryFile file;
    if (FAILED(file.Create(kSaveFileBlock, kSaveFileBlock)) || SaveFileStoreFrom(player, file) < 0)
    {
        OutputBadlyError(kSaveFileBadly, kSaveFileSource, __LINE__, "序列化存盘文件失败[1]<%s>!",
                         fileName ? fileName : "");
        return static_cast<int>(E_FAIL);
    }
    CNetFileMng* files = CNetFileMng::m_pNetFileMng;
    const HRESULT stored =
        files && fileName ? files->SaveFile(fileName, file, NETFILE_OPEN_CREATE, NETFILE_MODE_OSTRA) : E_FAIL;
    if (stored < 0)
    {
        OutputError(kSaveFileErr, kSaveFileSource, __LINE__, "保存角色文件失败<%s>  <%d>!", fileName ? fileName : "",
                    static_cast<int>(stored));
        return 0;
    }
    return 1;
}
