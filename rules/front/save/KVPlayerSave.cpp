// The character file's frame: the base section, the extended section, the load-state flags
// and the record that ends too early.
#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/OrderActivity.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kPlayerSaveSource = "KVPlayerSave";
constexpr DWORD kPlayerSaveLoadCode = 0xE0010015u;
}  // namespace

int CKVPerson::Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type)
{
    (void)ar;
    (void)type;
    return -100;
}

int CKVPlayer::SerializeBase(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type)
{
    return ar.IsLoading() ? SerializeBase_Load(ar, type) : SerializeBase_Save(ar, type);
}

int CKVPlayer::Serialize(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type)
{
    const bool loading = ar.IsLoading() != 0;
    if (!loading) ReportOrderActivityOnSave(*this);
    // Items of one ID read from this record are filled from their table row once.
    const CItemCreationCacheScope itemCreationCache(loading);
    if (loading)
    {
        SetLoadFile(1);
        SetPlayerFileValid(0);
    }
    try
    {
        const int base = SerializeBase(ar, type);
        if (base != 1) return base;
        const int64_t now = static_cast<int64_t>(plat::Time());
        bool earlyStop = false;
        const int extended = SerializeExtended(ar, type, now, earlyStop);
        if (extended != 1) return extended;
        if (earlyStop) return 1;
    }
    catch (const CBXArchiveException&)
    {
        OutputError(kPlayerSaveLoadCode, kPlayerSaveSource, __LINE__, "角色<%d>存档长度不足", IDGlobal());
        return SAVE_RECORD_TRUNCATED;
    }
    if (GetInt(3) == 0) OutputError(kPlayerSaveLoadCode, kPlayerSaveSource, __LINE__, "角色<%d>存档损坏", IDGlobal());
    if (loading) SetPlayerFileValid(1);
    return 1;
}
