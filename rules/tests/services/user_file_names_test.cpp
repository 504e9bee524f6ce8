// The offline-message and mail file names by kind.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/services/UserFileNames.h"

namespace
{
TEST(UserFileNames, OfflineFileNameByKind)
{
    const struct
    {
        DWORD kind;
        HRESULT result;
        const char* name;
    } cases[] = {{1, S_OK, "UserSave\\12\\12345\\12345_7_Msg.use"},
                 {2, S_OK, "UserSave\\12\\12345\\12345_7_Mail.use"},
                 {0, E_FAIL, "x"},
                 {3, E_FAIL, "x"}};
    for (const auto& c : cases)
    {
        char out[64] = "x";
        EXPECT_EQ(MakeOfflineFileName(out, sizeof(out), c.kind, 12345, 7), c.result) << c.kind;
        EXPECT_STREQ(out, c.name) << c.kind;
    }
    // A name that cannot be made still answers 0 for the two kinds, with an empty text.
    char out[64] = "x";
    EXPECT_EQ(MakeOfflineFileName(out, sizeof(out), 1, 12345, -1), S_OK);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(MakeOfflineFileName(nullptr, 0, 2, 12345, 7), S_OK);
}
}  // namespace
