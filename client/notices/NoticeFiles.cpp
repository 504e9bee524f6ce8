// Notices kept in the program's tables and files: the re-buy cool-downs (13761) and the
// kill information appended to "AutoKillInfo.txt" in the log folder (13887), which is kept
// under kKillInfoFileCap bytes (the older records move to "AutoKillInfo.txt.old").

#include <cstring>
#include <string>

#include "base/log/AppendCap.h"
#include "client/notices/Notice.h"
#include "client/notices/RebuyCoolDownTable.h"
#include "client/notices/SimpleFile.h"
#include "system/core/PathMng.h"

namespace
{
constexpr const char* kKillInfoFile = "AutoKillInfo.txt";
constexpr int kKillInfoMin = 2;
constexpr int kKillInfoMax = 512;
constexpr int kRebuyRecordBytes = 12;
constexpr uint64_t kKillInfoFileCap = 64 * 1024;

void OnRebuyCoolDowns(const SNotice& n)
{
    // The factor, then p1 records of three words: all of them must be there.
    if (!n.Has(4 + int64_t{n.p1} * kRebuyRecordBytes)) return;
    SRebuyCoolDownTable& table = GetRebuyCoolDownTable();
    table.fFactor = n.F(0);
    for (int i = 0; i < n.p1; ++i)
    {
        const uint32_t record[3] = {n.D(1 + 3 * i), n.D(2 + 3 * i), n.D(3 + 3 * i)};
        table.SetBuyTime(record);
    }
}

void OnKillInfo(const SNotice& n)
{
    if (!n.data || n.length < kKillInfoMin || n.length > kKillInfoMax) return;
    const std::string path = std::string(g_PathMng.GetLogPath()) + kKillInfoFile;
    MakeRoomToAppend(path.c_str(), static_cast<uint64_t>(n.length), kKillInfoFileCap);
    CSimpleFile file(path.c_str(), CSimpleFile::kModeWrite);
    if (!file.IsOpen() && !file.Open(path.c_str(), CSimpleFile::kModeCreate)) return;
    file.Seek(file.GetLength());
    file.Write(n.data, static_cast<uint32_t>(n.length));
    file.Close();
}
}  // namespace

bool HandleFileNotice(const SNotice& n)
{
    switch (n.id)
    {
        case 13761:
            OnRebuyCoolDowns(n);
            return true;
        case 13887:
            OnKillInfo(n);
            return true;
        default:
            return false;
    }
}
