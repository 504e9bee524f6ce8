// Fuzz target: skeleton files. The first byte is the bone-name limit Import is given (0 for the
// default), the rest the file. A skeleton that loads keeps its parents before its bones and its
// names within the limit, poses in its bind pose, and exports to a file that imports back to
// the same bones.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "vantor/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    kvfuzz::ClearTempDir();
    const DWORD limit = data[0];
    const std::string path = kvfuzz::WriteTempFile("fuzz.skl", data + 1, size - 1);
    Vantor::CSkeleton skeleton;
    if (FAILED(skeleton.Import(path.c_str(), 0, limit)))
    {
        KV_FUZZ_CHECK(skeleton.GetNumBones() == 0 && skeleton.GetCurBoundBox() == nullptr);
        return 0;
    }
    const DWORD count = skeleton.GetNumBones();
    KV_FUZZ_CHECK(count > 0 && count <= Vantor::CSkeleton::MAX_BONES);
    for (DWORD i = 0; i < count; ++i)
    {
        const Vantor::SSkeletonBone* bone = skeleton.GetBone(i);
        KV_FUZZ_CHECK(bone->parent >= -1 && bone->parent < static_cast<int32_t>(i));
        KV_FUZZ_CHECK(!bone->name.empty() && bone->name.size() <= (limit ? limit : 128u));
        KV_FUZZ_CHECK(skeleton.FindBone(bone->name.c_str()) == i);
        KV_FUZZ_CHECK(skeleton.GetBoneMatrixByName(bone->name.c_str()) == skeleton.GetBoneMatrix(i));
    }
    KV_FUZZ_CHECK(skeleton.GetSkinMatrices() != nullptr && skeleton.GetCurBoundBox() != nullptr);

    const std::string copy = kvfuzz::TempDir() + "/copy.skl";
    KV_FUZZ_CHECK(skeleton.Export(copy.c_str()) == S_OK);
    Vantor::CSkeleton back;
    KV_FUZZ_CHECK(back.Import(copy.c_str(), 0, limit) == S_OK && back.GetNumBones() == count);
    for (DWORD i = 0; i < count; ++i)
    {
        KV_FUZZ_CHECK(back.GetBone(i)->name == skeleton.GetBone(i)->name);
        KV_FUZZ_CHECK(back.GetBone(i)->parent == skeleton.GetBone(i)->parent);
    }
    return 0;
}
