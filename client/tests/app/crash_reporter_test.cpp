#include "client/app/CrashReporter.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "testing/bytes.h"
#include "testing/ftp_test_peer.h"
#include "testing/temp_dir.h"
#include "win32/system.h"
#include "wininet/WinInet.h"

namespace
{
// Runs the body with the current directory in the folder.
class CurrentFolderScope
{
public:
    explicit CurrentFolderScope(const std::string& folder) : m_saved(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolderScope() { std::filesystem::current_path(m_saved); }
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    std::filesystem::path m_saved;
};

// The program file's name as the test gives it, for the body.
class ModuleFileScope
{
public:
    explicit ModuleFileScope(const std::string& file) { plat::SetModuleFileNameForTest(file.c_str()); }
    ~ModuleFileScope() { plat::SetModuleFileNameForTest(nullptr); }
    ModuleFileScope(const ModuleFileScope&) = delete;
    ModuleFileScope& operator=(const ModuleFileScope&) = delete;
};

// The FTP client's time-out raised for the body: the test peer answers from a thread of the
// test, which a loaded machine may hold for seconds.
class FtpTimeoutScope
{
public:
    FtpTimeoutScope() { InternetSetTimeoutForTest(60000); }
    ~FtpTimeoutScope() { InternetSetTimeoutForTest(10000); }
    FtpTimeoutScope(const FtpTimeoutScope&) = delete;
    FtpTimeoutScope& operator=(const FtpTimeoutScope&) = delete;
};

SCrashUploadCfg LoopbackCfg(uint16_t port)
{
    SCrashUploadCfg cfg{};
    std::snprintf(cfg.szAccount, sizeof(cfg.szAccount), "acc");
    std::snprintf(cfg.szPassword, sizeof(cfg.szPassword), "secret");
    std::snprintf(cfg.szServer, sizeof(cfg.szServer), "127.0.0.1");
    cfg.wPort = port;
    cfg.bUpload = 1;
    return cfg;
}
}  // namespace

TEST(CrashReport, EmptyFolderFilesKeepsFoldersAndNeverFollowsLinks)
{
    kvtest::TempDir dir;
    EXPECT_EQ(EmptyFolderFiles(nullptr), -1);
    EXPECT_EQ(EmptyFolderFiles(dir.File("missing").c_str()), -3);

    dir.WriteFile("dump/a.xml", "a");
    dir.WriteFile("dump/sub/b.xml", "b");
    const std::string outside = dir.WriteFile("outside/keep.txt", "keep");
    std::filesystem::create_directory_symlink(dir.File("outside"), dir.File("dump/link"));
    EXPECT_EQ(EmptyFolderFiles(dir.File("dump").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("dump/a.xml")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("dump/sub/b.xml")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("dump/sub")));
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("dump/link")));
    EXPECT_EQ(dir.ReadFile("outside/keep.txt"), "keep");

    // A folder that is itself a link is refused, with or without a closing separator.
    std::filesystem::create_directory_symlink(dir.File("outside"), dir.File("bugdump"));
    for (const char* name : {"bugdump", "bugdump/", "bugdump\\"})
        EXPECT_EQ(EmptyFolderFiles(dir.File(name).c_str()), -3) << name;
    EXPECT_EQ(dir.ReadFile("outside/keep.txt"), "keep");
}

TEST(CrashReport, SettingsComeFromTheFileBesideTheProgram)
{
    kvtest::TempDir dir;
    // The build puts the upload account's file beside its programs, naming no server.
    plat::SetModuleFileNameForTest(std::filesystem::read_symlink("/proc/self/exe").c_str());
    SetCrashUploadSettings();
    EXPECT_STREQ(g_CrashUploadCfg.szAccount, "zerazevod");
    EXPECT_STREQ(g_CrashUploadCfg.szPassword, "exzznzzpz765359");
    EXPECT_STREQ(g_CrashUploadCfg.szServer, "");

    plat::SetModuleFileNameForTest(dir.File("Mirvane").c_str());
    SetCrashUploadSettings();
    EXPECT_STREQ(g_CrashUploadCfg.szAccount, "");
    EXPECT_STREQ(g_CrashUploadCfg.szPassword, "");
    EXPECT_STREQ(g_CrashUploadCfg.szServer, "");
    EXPECT_EQ(g_CrashUploadCfg.wPort, 21);
    EXPECT_EQ(g_CrashUploadCfg.bUpload, 1);

    dir.WriteFile("CrashUpload.ini", "[CrashUpload]\nAccount=a1\nPassword=p1\nServer=192.0.2.1\nPort=2121\nUpload=0\n");
    SetCrashUploadSettings();
    EXPECT_STREQ(g_CrashUploadCfg.szAccount, "a1");
    EXPECT_STREQ(g_CrashUploadCfg.szPassword, "p1");
    EXPECT_STREQ(g_CrashUploadCfg.szServer, "192.0.2.1");
    EXPECT_EQ(g_CrashUploadCfg.wPort, 2121);
    EXPECT_EQ(g_CrashUploadCfg.bUpload, 0);
    char version[32];
    CrashVersionFolder(version, sizeof(version));
    EXPECT_STREQ(version, "0_0_0");  // no program file, no version resource

    // A program file with a version record: file 1.2.3.4, product 5.6.7.8.
    kvtest::Bytes record;
    record.u32(0).u32(0xFEEF04BD).u32(0x00010000).u32(0x00010002).u32(0x00030004).u32(0x00050006).u32(0x00070008);
    for (int i = 0; i < 8; ++i) record.u32(0);
    dir.WriteFile("Mirvane", std::string(reinterpret_cast<const char*>(record.data()), record.size()));
    CrashVersionFolder(version, sizeof(version));
    EXPECT_STREQ(version, "2_3_8");
    plat::SetModuleFileNameForTest(nullptr);
}

TEST(CrashReport, UploadsTheFirstHundredEntriesIntoTheVersionFolder)
{
    kvtest::TempDir dir;
    for (int i = 0; i < 105; ++i) dir.WriteFile("bugdump/r" + std::to_string(1000 + i) + ".xml", "x");
    dir.WriteFile("bugdump/sub/inner.xml", "y");
    kvtest::FtpTestPeer peer;
    std::thread server([&] { peer.Serve(); });
    {
        // No version record in a missing program file (0_0_0): the lookup does not scan the
        // whole test program, which takes seconds on a loaded machine.
        ModuleFileScope module(dir.File("Mirvane"));
        CurrentFolderScope scope(dir.Path());
        FtpTimeoutScope timeout;
        UploadCrashDumps(LoopbackCfg(peer.control.Port()));
    }
    server.join();
    ASSERT_FALSE(peer.commands.empty());
    EXPECT_EQ(peer.commands[3], "MKD 0_0_0/");
    // 106 entries (with the sub-folder) are more than 100: some reports stay behind.
    EXPECT_GE(peer.files.size(), 98u);
    EXPECT_LE(peer.files.size(), 100u);
    for (const auto& [name, bytes] : peer.files)
    {
        EXPECT_EQ(name.rfind("0_0_0/./r", 0), 0u) << name;
        EXPECT_EQ(bytes, "x");
    }
}

TEST(CrashReport, NothingIsSentWhenUploadIsOffOrThereIsNoServer)
{
    kvtest::TempDir dir;
    dir.WriteFile("bugdump/r.xml", "x");
    kvtest::FtpTestPeer peer;
    SCrashUploadCfg off = LoopbackCfg(peer.control.Port());
    off.bUpload = 0;
    SCrashUploadCfg noServer = LoopbackCfg(peer.control.Port());
    noServer.szServer[0] = '\0';
    CurrentFolderScope scope(dir.Path());
    UploadCrashDumps(off);
    UploadCrashDumps(noServer);
    EXPECT_FALSE(peer.control.Accept(200));
}
