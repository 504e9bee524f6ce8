#include "datakit/client/ClientKit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "quillet/ResBuilder.h"
#include "system/config/ConfigFileKeys.h"
#include "system/config/SystemConfig.h"

namespace datakit
{
namespace
{
// The kit's texts (a GBK table of the text-resource builder, as literals are GBK).
constexpr const char* kClientTextTable =
    "1\t确定\n"
    "2\t取消\n"
    "3\tLoading...\\n\n";

bool WriteClientText(const std::filesystem::path& path, const std::string& text, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + path.string();
    return ok;
}
}  // namespace

void ClientKitConfig(SSystemConfig& config)
{
    config = SSystemConfig();
    config.m_Graphic.r_MTSkeletonAni = 0;
}

bool WriteClientKit(const std::string& outDir, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path root(outDir);
    const fs::path region = root / "Region" / "CHINESEPRC";
    std::error_code ec;
    for (const fs::path& folder : {root / "Data", region, root / "Log", root / "User"})
    {
        fs::create_directories(folder, ec);
        if (ec)
        {
            if (error) *error = "cannot create " + folder.string();
            return false;
        }
    }

    SSystemConfig config;
    ClientKitConfig(config);
    if (!WriteClientText(root / "Data" / "System.cfg", ConfigFileText(ListSystemFileKeys(config)), error) ||
        !WriteClientText(root / "Data" / "GameOption.cfg", ConfigFileText(ListOptionFileKeys(config)), error) ||
        !WriteClientText(root / "Data" / "DefaultOptionConfig.cfg",
                         ConfigFileText(ListDefaultOptFileKeys(config.m_DefaultOpt)), error))
        return false;

    std::vector<quillet::TextEntry> entries;
    std::string why;
    const std::string res = (region / "TxtRes.bin").string();
    if (!quillet::ParseTextTable(kClientTextTable, quillet::TableEncoding::Gbk, entries, why) ||
        !quillet::WriteRes(res.c_str(), std::move(entries), why))
    {
        if (error) *error = res + ": " + why;
        return false;
    }
    return true;
}

std::string ClientFixtureFolder()
{
    const char* dir = std::getenv(kClientFolderVariable);
    return dir && *dir ? dir : KV_DATAKIT_CLIENT_FIXTURE_DIR;
}
}  // namespace datakit
