#pragma once
// The packed-file store in a test's temporary folder, for the board files, with the error
// log captured. Files land under "<tmp>/store/" with the board paths' backslashes as folders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/netfile/OstraSystem.h"
#include "testing/base/error_log_capture.h"

namespace kvtest
{
class BoardStore
{
public:
    BoardStore()
    {
        capture.Dir().WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + capture.Dir().File("store") + "\r\n");
        EXPECT_EQ(InitOstraSystem(), 0);
    }
    ~BoardStore() { CloseOstraSystem(); }
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    // A stored file's bytes by its path inside the store, with slashes; empty when missing.
    std::vector<uint8_t> Stored(const std::string& rel) const
    {
        const std::string bytes = capture.Dir().ReadFile("store/" + rel);
        return {bytes.begin(), bytes.end()};
    }
    bool Has(const std::string& rel) const { return capture.Dir().Exists("store/" + rel); }
    void Put(const std::string& rel, const std::vector<uint8_t>& bytes) const
    {
        capture.Dir().WriteFile("store/" + rel, std::string(bytes.begin(), bytes.end()));
    }
    bool Logged(const std::string& part)
    {
        for (const std::string& text : capture.Texts())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }

    ErrorLogCapture capture;
};
}  // namespace kvtest
