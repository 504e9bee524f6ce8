#include "base/log/ErrorReport.h"
#include "client/notices/Notice.h"

void RefuseNotice(const SNotice& notice, const char* why)
{
    OutputWarning(0x50010006, "NoticeRefusal", 6, "notice %u (%u, %u, %u) refused: %s", notice.id, notice.p1, notice.p2,
                  notice.p3, why);
}
