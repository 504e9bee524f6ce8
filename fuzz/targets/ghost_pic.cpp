// Fuzz target: the picture-question material. The input is a u16 (little-endian) length,
// that many bytes of "GhostPic.ini", and the rest as the picture "p.tga" the seeds' ini
// names. A load that succeeds hands out a question whose cells are read through.

#include <algorithm>
#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "rules/services/KVGhostPicMng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t iniSize = std::min<size_t>(static_cast<size_t>(data[0] | data[1] << 8), size - 2);
    kvfuzz::ClearTempDir();
    kvfuzz::WriteTempFile("GhostPic/GhostPic.ini", data + 2, iniSize);
    kvfuzz::WriteTempFile("GhostPic/p.tga", data + 2 + iniSize, size - 2 - iniSize);
    CKVGhostPicMng& mng = g_KVGhostPicMng;
    const std::string root = kvfuzz::TempDir() + "/";
    KV_FUZZ_CHECK(mng.SetGhostPath(root.c_str()) == 1);
    if (!mng.InitGhostPic()) return 0;
    KV_FUZZ_CHECK(!mng.IsLoadBufferHeld());
    KV_FUZZ_CHECK(mng.GetQuestionCount() <= CKVGhostPicMng::MAX_QUESTIONS);
    int w = 0, h = 0, bytes = 0, topics = 0, pos = -1;
    char* answer = nullptr;
    char* pics[CKVGhostPicMng::MAX_TOPICS] = {};
    if (!mng.GetRandGhostQuInfo(w, h, bytes, answer, topics, pics, pos)) return 0;
    KV_FUZZ_CHECK(pos >= 0 && pos < topics && answer != nullptr);
    // Every byte of every handed-out cell is readable.
    unsigned sum = 0;
    for (int p = 0; p < topics; ++p)
    {
        KV_FUZZ_CHECK(pics[p] != nullptr);
        for (int i = 0; i < bytes; ++i) sum += static_cast<unsigned char>(pics[p][i]);
    }
    for (int i = 0; i < bytes; ++i) sum += static_cast<unsigned char>(answer[i]);
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
