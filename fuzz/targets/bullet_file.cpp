// Fuzz target: a bullet item file, read from its image in memory as the bullet library reads
// it. A file that reads is written again; the written file must read back and write to the
// same bytes.

#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/libs/BulletLib.h"

namespace
{
std::vector<uint8_t> StoreBulletFile(SBullet& bullet)
{
    CBXMemoryFile file;
    file.Create(4096, 4096);
    {
        CBXArchive ar(&file, CBXArchive::store);
        bullet.Serialize(ar, 1);
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x100000) return 0;
    SBullet bullet;
    bullet.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    if (!bullet.IsLoaded()) return 0;
    for (int kind = 0; kind < kBulletEffectKinds; ++kind)
    {
        const SBulletEffectList* list = bullet.GetBulletEffectList(kind);
        KV_FUZZ_CHECK(list->m_nSplitCount <= list->GetCount());
    }
    const std::vector<uint8_t> first = StoreBulletFile(bullet);
    SBullet again;
    again.OnInitFromFileInMemory(first.data(), static_cast<DWORD>(first.size()));
    KV_FUZZ_CHECK(again.IsLoaded());
    KV_FUZZ_CHECK(StoreBulletFile(again) == first);
    return 0;
}
