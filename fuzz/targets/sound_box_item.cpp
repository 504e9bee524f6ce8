// Fuzz target: the sound-emitter library's item record, read from its image in memory as the
// library reads it.
//
// A record cut short leaves the defaults; a record that reads saves to 32 bytes, and those
// bytes read back to the same item.

#include <cstring>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/sound/LoudSpeakerLib.h"

namespace
{
std::vector<uint8_t> SavedSoundBox(SLoudSpeaker& box)
{
    CBXMemoryFile file;
    file.Create(64, 64);
    {
        CBXArchive ar(&file, CBXArchive::store);
        KV_FUZZ_CHECK(box.Serialize(ar, 1) == S_OK);
    }
    const uint8_t* p = file.GetBuffer();
    return std::vector<uint8_t>(p, p + file.GetLength());
}

bool SameSoundBox(const SLoudSpeaker& a, const SLoudSpeaker& b)
{
    return a.GetSndBoxID() == b.GetSndBoxID() && a.GetPlayType() == b.GetPlayType() &&
           a.GetPlayRange() == b.GetPlayRange() && a.GetMaxInterval() == b.GetMaxInterval() &&
           a.GetMinInterval() == b.GetMinInterval() && a.GetMaxLoop() == b.GetMaxLoop() &&
           a.GetMinLoop() == b.GetMinLoop();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000) return 0;
    SLoudSpeaker box;
    box.OnInitFromFileInMemory(data, static_cast<DWORD>(size));
    if (!box.IsLoaded()) return 0;
    if (size < SLoudSpeaker::RECORD_SIZE) KV_FUZZ_CHECK(SameSoundBox(box, SLoudSpeaker()));

    const std::vector<uint8_t> saved = SavedSoundBox(box);
    KV_FUZZ_CHECK(saved.size() == SLoudSpeaker::RECORD_SIZE);
    SLoudSpeaker back;
    back.OnInitFromFileInMemory(saved.data(), static_cast<DWORD>(saved.size()));
    KV_FUZZ_CHECK(back.IsLoaded());
    KV_FUZZ_CHECK(SameSoundBox(box, back));
    KV_FUZZ_CHECK(SavedSoundBox(back) == saved);
    return 0;
}
