// Writes the seed corpora of the fuzz targets from the readers' own writers, deterministically:
//
//   kv_fuzz_corpus_gen OUTPUT_FOLDER      (normally fuzz/corpus)
//
// Each target gets OUTPUT_FOLDER/<target>/seed-*. Regression inputs (regress-*) are not
// touched. Built by the normal build (narrow literals GBK, as real files are); never run by
// ctest.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ArchiveScript.h"
#include "FuzzTables.h"
#include "RecordTable.h"
#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "base/records/CharacterRecords.h"
#include "base/records/ItemWholeInfo.h"
#include "base/scene/SceneAttrib.h"
#include "base/tables/ETIndexTable.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/IndexLib.h"
#include "brelix/KVString.h"
#include "brelix/WinIniFile.h"
#include "datakit/DataKit.h"
#include "quillet/Quillet.h"
#include "quillet/ResBuilder.h"
#include "rules/data/formula/FormulaParameterFile.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemChk.h"
#include "rules/records/TeamMng.h"
#include "rules/services/KVSaveSystem.h"
#include "testing/rules/test_world.h"
#include "testing/tga_bytes.h"
#include "testing/ui_gfx_file.h"
#include "vantor_fixtures/ActionFixture.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/SkeletonFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
namespace fs = std::filesystem;

fs::path g_root;  // output folder
fs::path g_work;  // scratch folder for files the writers need on disk

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "corpus generator: %s\n", what.c_str());
    std::exit(1);
}

void Expect(bool ok, const std::string& what)
{
    if (!ok) Fail(what);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Expect(static_cast<bool>(in), "cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Expect(static_cast<bool>(out), "cannot write " + path.string());
}

// A seed of a target: OUTPUT/<target>/seed-<name>.
void Seed(const char* target, const std::string& name, std::string_view bytes)
{
    Expect(bytes.size() <= 8192, std::string(target) + "/" + name + " is too large");
    WriteFile(g_root / target / ("seed-" + name), bytes);
}

std::string Scratch(const std::string& name)
{
    return (g_work / name).string();
}

std::string Prefixed(uint8_t first, std::string_view rest)
{
    return std::string(1, static_cast<char>(first)) + std::string(rest);
}

std::string Utf16Bytes(std::u16string_view text)
{
    std::string b;
    for (char16_t c : text) b += static_cast<char>(c & 0xFF), b += static_cast<char>(c >> 8);
    return b;
}

// --- archive ---------------------------------------------------------------------------------

struct SValue
{
    kvfuzz::EArchiveOp op;
    uint64_t number;
    std::string text;  // AR_STRING and AR_BLOCK bytes; AR_WSTRING UTF-16LE bytes
};

void ArchiveSeed(const std::string& name, const std::vector<SValue>& values, uint8_t bufferByte)
{
    using namespace kvfuzz;
    CBXMemoryFile file;
    Expect(SUCCEEDED(file.Create(256, 256)), "archive file");
    std::string script;
    {
        CBXArchive ar(&file, CBXArchive::store);
        for (const SValue& v : values)
        {
            script += static_cast<char>(v.op);
            switch (v.op)
            {
                case AR_CHAR:
                    ar << static_cast<char>(v.number);
                    break;
                case AR_I8:
                    ar << static_cast<int8_t>(v.number);
                    break;
                case AR_U8:
                    ar << static_cast<uint8_t>(v.number);
                    break;
                case AR_I16:
                    ar << static_cast<int16_t>(v.number);
                    break;
                case AR_U16:
                    ar << static_cast<uint16_t>(v.number);
                    break;
                case AR_CHAR16:
                    ar << static_cast<char16_t>(v.number);
                    break;
                case AR_I32:
                    ar << static_cast<int32_t>(v.number);
                    break;
                case AR_U32:
                    ar << static_cast<uint32_t>(v.number);
                    break;
                case AR_I64:
                    ar << static_cast<int64_t>(v.number);
                    break;
                case AR_U64:
                    ar << v.number;
                    break;
                case AR_FLOAT:
                    ar << static_cast<float>(static_cast<int64_t>(v.number)) / 8.0f;
                    break;
                case AR_DOUBLE:
                    ar << static_cast<double>(static_cast<int64_t>(v.number)) / 3.0;
                    break;
                case AR_STRING:
                    ar << static_cast<uint32_t>(v.text.size());
                    ar.WriteString(v.text.data(), static_cast<uint32_t>(v.text.size()));
                    break;
                case AR_WSTRING:
                {
                    std::u16string w(v.text.size() / 2, u'\0');
                    std::memcpy(w.data(), v.text.data(), w.size() * 2);
                    ar << static_cast<uint32_t>(w.size());
                    ar.WriteString(w.data(), static_cast<uint32_t>(w.size()));
                    break;
                }
                case AR_BLOCK:
                    ar << static_cast<uint16_t>(v.text.size());
                    ar.Write(v.text.data(), static_cast<uint32_t>(v.text.size()));
                    break;
                default:
                    break;
            }
        }
        ar.Close();
    }
    std::string bytes(1, static_cast<char>(script.size()));
    bytes += script;
    bytes += static_cast<char>(bufferByte);
    bytes.append(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
    Seed("archive", name, bytes);
}

void ArchiveSeeds()
{
    using namespace kvfuzz;
    const std::string gbk = "王五的背包";
    const std::string wide = Utf16Bytes(u"\u738B\u4E94 Lin");
    ArchiveSeed("ints",
                {{AR_U8, 7, ""}, {AR_U16, 0xBEEF, ""}, {AR_U32, 0xDEADBEEF, ""}, {AR_U64, 0x0123456789ABCDEF, ""}}, 3);
    ArchiveSeed("signed",
                {{AR_I8, uint64_t(-5), ""},
                 {AR_I16, uint64_t(-300), ""},
                 {AR_I32, uint64_t(-70000), ""},
                 {AR_I64, uint64_t(-9000000000LL), ""}},
                0);
    ArchiveSeed("floats", {{AR_FLOAT, 12, ""}, {AR_DOUBLE, uint64_t(-7), ""}, {AR_FLOAT, 0, ""}}, 255);
    ArchiveSeed("chars", {{AR_CHAR, 'A', ""}, {AR_CHAR16, 0x4E2D, ""}, {AR_CHAR, 0xB0, ""}}, 1);
    ArchiveSeed("string", {{AR_STRING, 0, gbk}, {AR_U32, 1, ""}}, 4);
    ArchiveSeed("empty-string", {{AR_STRING, 0, ""}, {AR_WSTRING, 0, ""}}, 4);
    ArchiveSeed("wstring", {{AR_WSTRING, 0, wide}, {AR_U16, 9, ""}}, 8);
    ArchiveSeed("long-string",
                {{AR_STRING, 0, std::string(600, 'x')}, {AR_WSTRING, 0, Utf16Bytes(std::u16string(300, u'y'))}}, 63);
    ArchiveSeed("block", {{AR_BLOCK, 0, std::string("\x01\x02\x03\x00\xFF", 5)}, {AR_FLUSH, 0, ""}, {AR_U32, 5, ""}},
                2);
    ArchiveSeed("flush", {{AR_U32, 1, ""}, {AR_FLUSH, 0, ""}, {AR_U32, 2, ""}, {AR_FLUSH, 0, ""}, {AR_STRING, 0, "ab"}},
                5);
    ArchiveSeed("record",
                {{AR_U8, 0, ""},
                 {AR_U32, 0x11223344, ""},
                 {AR_U16, 0x5566, ""},
                 {AR_FLOAT, 12, ""},
                 {AR_WSTRING, 0, Utf16Bytes(u"AB")},
                 {AR_STRING, 0, gbk},
                 {AR_I64, 42, ""},
                 {AR_DOUBLE, 1, ""}},
                15);
    ArchiveSeed("big-block", {{AR_BLOCK, 0, std::string(1500, '\x5A')}, {AR_U8, 1, ""}}, 31);
}

// --- records ---------------------------------------------------------------------------------

void RecordSeeds()
{
    for (size_t k = 0; k < kvfuzz::kRecordKindCount; ++k)
    {
        std::vector<std::vector<uint8_t>> made;  // a class without seeds gives its default once
        for (int seed = -1; seed < 4; ++seed)
        {
            auto record = kvfuzz::kRecordKinds[k].make(seed);
            std::vector<uint8_t> buffer(0x10000);
            const int n = record->SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
            Expect(n > 0, std::string("save ") + kvfuzz::kRecordKinds[k].name);
            buffer.resize(static_cast<size_t>(std::max(n, 0)));
            if (std::find(made.begin(), made.end(), buffer) != made.end()) continue;
            made.push_back(buffer);
            const std::string name = std::string(kvfuzz::kRecordKinds[k].name) + "-" +
                                     (seed < 0 ? std::string("default") : std::to_string(seed));
            Seed("send_info", name,
                 Prefixed(static_cast<uint8_t>(k),
                          std::string_view(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n))));
        }
    }
}

// --- packs -----------------------------------------------------------------------------------

std::string Pack(std::string_view body, int sequence, WORD id, WORD p1 = 0)
{
    const WORD para[4] = {id, p1, static_cast<WORD>(body.size()), 0xFFFF};
    char* pack = CreateHPack(body.data(), static_cast<WORD>(body.size()), sequence, para, 1);
    Expect(pack != nullptr, "CreateHPack");
    WORD size;
    std::memcpy(&size, pack, 2);
    std::string bytes(pack, size);
    DestroyHPack(pack, 1);
    return bytes;
}

void PackSeeds()
{
    const std::string text = "你好, world";
    Seed("hpack", "empty", Pack("", 0, 100));
    Seed("hpack", "body", Pack(text, 0, 2001, 3));
    Seed("hpack", "sequenced", Pack(text, 1, 13014) + Pack("abc", 1, 2002));
    Seed("hpack", "full-body", Pack(std::string(474, '\x33'), 1, 3000));
    Seed("hpack", "largest", Pack(std::string(474, '\x44'), 0, 3001) + std::string("\x04\x01\x02\x03\x04\x05", 6));
    // Packs with the byte that says how many bytes to append after each.
    std::string stream;
    for (int i = 0; i < 6; ++i)
    {
        stream += Pack(std::string(static_cast<size_t>(i * 20), static_cast<char>('a' + i)), i & 1, 4000 + i);
        stream += static_cast<char>(i * 3);
        stream += std::string(static_cast<size_t>(i * 3), '+');
    }
    Seed("hpack", "stream", stream);
    Seed("hpack", "append-past-end", Pack(std::string(470, 'q'), 0, 1) + std::string("\x20", 1) + std::string(32, 'r'));
    Seed("hpack", "truncated", Pack(text, 1, 7).substr(0, 12));
}

// --- data tables -----------------------------------------------------------------------------

const char* const kNameText =
    "ID\tName\tValue\tRate\n"
    "1\t短剑\t10\t0.5\n"
    "2\tlong sword with a name too long for a small string\t-20\t1.25\n"
    "\tno id\t3\t\n"
    "5\t\"quoted\ttab\"\t7\t-2e3\n";

const char* const kSparseNameText =
    "ID\tName\tValue\tRate\n"
    "10\ta\t1\t1\n"
    "20000\tb\t2\t2\n"
    "20001\tc\t3\t3\n"
    "10\tdup\t4\t4\n";

// Typed-table texts by schema.
std::vector<std::string> TypedTexts(int schema)
{
    switch (schema)
    {
        case 0:
            return {
                "ID\tInt\tFloat\tI64\tSeven\n1\t\t\t\t\n\t0\t-1.00005\t0\t7\n2\t-5\t-1.0002\t-9000000000\t7\n"
                "3\t2\t2.9\t\t8\n",
                "ID\tInt\tFloat\tI64\tSeven\n100\t1\t1\t1\t1\n5000\t2\t2\t2\t2\n"};
        case 1:
        {
            std::string head, row1, row2;
            for (int c = 0; c < 40; ++c)
            {
                head += (c ? "\tC" : "C") + std::to_string(c);
                row1 += (c ? "\t" : "") + std::to_string(c == 0 ? 1 : c * 3);
                row2 += (c ? "\t" : "") + std::to_string(c == 0 ? 2 : c);
            }
            return {head + "\n" + row1 + "\n" + row2 + "\n"};
        }
        case 2:
            return {"ID\tText\tInt\tText2\tFloat\n1\t名字\t3\tdef\t0.5\n2\t\t9\tother\t1.5\n3\tx\t\t\t\n"};
        case 3:
            return {"A\tB\tC\nalpha\tbeta\tgamma\n\t\t\n中文\t\"q\"\"uote\"\tz\n"};
        case 4:
            return {"Big\n-9223372036854775808\n9223372036854775807\n0\n12\n"};
        default:
            return {};
    }
}

void TableSeeds()
{
    // Base table: text seeds and the binary files their tables save.
    const std::pair<const char*, const char*> baseTexts[] = {{"names", kNameText}, {"sparse", kSparseNameText}};
    for (const auto& [name, text] : baseTexts)
    {
        Seed("table_text", std::string("base-") + name, Prefixed(0, text));
        WriteFile(Scratch("base.txt"), text);
        kvfuzz::CNameTable table;
        Expect(SUCCEEDED(table.ReadFromExcelTextFile(Scratch("base.txt").c_str(), 0, 1, -1)), "base text read");
        Expect(table.Save(Scratch("base.bin").c_str()) == S_OK, "base save");
        Seed("table_mng", name, ReadFile(Scratch("base.bin")));
    }
    {
        kvfuzz::CNameTable empty;
        WriteFile(Scratch("empty.txt"), "ID\tName\tValue\tRate\n7\t\t\t\n");
        empty.ReadFromExcelTextFile(Scratch("empty.txt").c_str(), -1, 1, -1);  // E_FAIL: rows without an index
        Expect(empty.IsLoaded() != 0, "no-index read");
        Expect(empty.Save(Scratch("empty.bin").c_str()) == S_OK, "no-index save");
        Seed("table_mng", "no-index", ReadFile(Scratch("empty.bin")));
    }

    // Typed tables: text seeds and their binary files.
    for (int schema = 0; schema < kvfuzz::kTypedSchemaCount; ++schema)
    {
        const std::vector<std::string> texts = TypedTexts(schema);
        for (size_t i = 0; i < texts.size(); ++i)
        {
            const std::string name = "schema" + std::to_string(schema) + "-" + std::to_string(i);
            Seed("table_text", name, Prefixed(static_cast<uint8_t>(schema + 1), texts[i]));
            WriteFile(Scratch("typed.txt"), texts[i]);
            auto table = kvfuzz::MakeTypedTable(schema);
            CExcelTableMng::EnableReadBinFile(0);
            const HRESULT hr = table->ReadFromExcelTextFile(Scratch("typed.txt").c_str(), table->GetIDCol(), 1, -1);
            CExcelTableMng::EnableReadBinFile(1);
            Expect(SUCCEEDED(hr), "typed text read " + name);
            Expect(table->Save(Scratch("typed.bin").c_str()) == S_OK, "typed save " + name);
            Seed("fsd_table", name, Prefixed(static_cast<uint8_t>(schema), ReadFile(Scratch("typed.bin"))));
        }
    }

    // Index-table records, alone and back to back.
    auto record = [](DWORD base, DWORD number, DWORD step, std::initializer_list<std::pair<DWORD, DWORD>> rows)
    {
        CETIndexTable t;
        Expect(t.Init(base, number, step) == S_OK, "index init");
        for (const auto& [id, row] : rows) t.SetIndex(id, row);
        CBXMemoryFile file;
        Expect(SUCCEEDED(file.Create(64, 64)), "index file");
        CBXArchive ar(&file, CBXArchive::store);
        t.Serialize(ar);
        ar.Close();
        return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
    };
    const std::string a = record(1, 3, 1024, {{1, 0}, {3, 2}});
    const std::string b = record(100, 1, 16, {{100, 5}, {101, 6}});
    const std::string c = record(0xFFFFFFF0u, 4, 4096, {{0xFFFFFFF1u, 9}});
    const std::string empty = record(7, 0, 0, {});
    Seed("et_index_table", "one", a);
    Seed("et_index_table", "grown", b);
    Seed("et_index_table", "high-ids", c);
    Seed("et_index_table", "empty", empty);
    Seed("et_index_table", "overlapping", a + record(2, 4, 8, {{2, 7}, {5, 8}}));
    Seed("et_index_table", "several", a + b + c + empty);
}

void TextTableSeeds()
{
    const std::pair<const char*, std::string> texts[] = {
        {"names", kNameText},
        {"crlf", "ID\tName\r\n1\tone\r\n2\ttwo"},
        {"quoted", "A\tB\n\"multi\nline\"\t\"say \"\"hi\"\"\"tail\n\"open"},
        {"blank-lines", "H1\tH2\n\n \t \n1\t2\n\t\n"},
        {"gbk", "名称\t数值\n长剑\t12ab\n\xB0\t-1\n"},
        {"numbers", "a\tb\tc\td\n-2147483648\t4294967295\t1e39\tnan\n12.5\t-0\t  7\t0x10\n"},
        {"wide", std::string(60, '\t') + "\n" + std::string(30, 'x') + "\n"},
    };
    const uint8_t options[] = {0x07, 0xF4, 0x33, 0xF0, 0x15, 0xFB, 0x27};
    size_t k = 0;
    for (const auto& [name, text] : texts) Seed("excel_text_table", name, Prefixed(options[k++ % 7], text));
}

// --- ini files and para.cfg ------------------------------------------------------------------

void IniSeeds()
{
    {
        CWinIniFile ini;
        const std::string path = Scratch("a.ini");
        fs::remove(path);
        ini.Init(path.c_str());
        ini.SaveProfileString("Main", "Name", "王五");
        ini.SaveProfileInt("Main", "Count", -42);
        ini.SaveProfileDWord("Main", "Mask", 0xFFFFFFFFu);
        ini.SaveProfileFloat("Main", "Rate", 0.1f);
        ini.SaveProfileDouble("Other", "Big", 1e300);
        ini.SaveProfileInt64("Other", "I64", -9000000000LL);
        ini.SaveProfileUInt64("Other", "U64", 18000000000000000000ull);
        ini.SaveProfileString("Other", "Padded", "  spaced  ");
        ini.SaveProfileString("Other", "Quoted", "\"q\"");
        ini.SaveProfileString("Main", "Empty", "");
        Seed("win_ini", "typed", ReadFile(path));
    }
    Seed("win_ini", "comments", "; comment\n# other\n[A]\nkey = value \n[a]\nkey=second\nnoequals\n[B\nx=1\n");
    Seed("win_ini", "lf-gbk", "[节]\n键=值\n[Main]\nName=\"\"\nNum=12ab\nNeg=-2147483649\nF=nan\n");
    Seed("win_ini", "crlf", "[S]\r\nk=v\r\n\r\n[T]\r\nk2=v2\r\n");

    // para.cfg as the settings writer leaves it for the error log.
    const struct
    {
        const char* name;
        const char* level;
        const char* condition;
        const char* type;
        const char* debug;
    } settings[] = {
        {"default", "0", "", "0", "0"},
        {"level", "3", "a>5&&b<3", "1", "1"},
        {"condition", "1", "(a==1||b=!2)&&c=<4", "2", "0"},
        {"many-letters", "2", "a>b&&c<d&&e==f&&g>h&&i<j&&k>l&&m==n&&o<p&&q>r&&s<t&&u>v", "0", "0"},
    };
    for (const auto& s : settings)
    {
        const std::string path = Scratch("para.cfg");
        fs::remove(path);
        CWinIniFile ini;
        ini.Init(path.c_str());
        ini.SaveProfileString("ErrorLog", "OutLogCondition", s.level);
        ini.SaveProfileString("ErrorLog", "BreakCondition", s.condition);
        ini.SaveProfileString("ErrorLog", "BreakType", s.type);
        ini.SaveProfileString("ErrorLog", "OutDebugString", s.debug);
        ini.SaveProfileString("HeartJump", "OutLogCondition", "4");
        Seed("para_cfg", s.name, ReadFile(path));
    }
}

// --- scenes and index libraries --------------------------------------------------------------

void SceneSeeds()
{
    struct SScene
    {
        DWORD id;
        const char* name;
        const char* map;
        const char* room;
        int country;
        int links;
    };
    const SScene scenes[] = {
        {3, "s3", "a.map", "R1", 1, 0},
        {17, "s17", "B.MAP", "R2", 0, 2},
        {1000, "s1000", "城.map", "R1", 2, 1},
        {500, "s500", "d.map", "", -1, 0},
    };
    const std::string idx = Scratch("scene/Scene.idx");
    fs::remove_all(g_work / "scene");
    fs::create_directories(g_work / "scene");
    CIndexLib lib;
    Expect(lib.Create(idx.c_str(), "Scene", 1) == S_OK, "scene lib");
    for (const SScene& s : scenes)
    {
        SSceneAttrib scene;
        scene.m_strMapFileName = s.map;
        scene.m_strKvIndex = s.room;
        scene.m_nDefaultCountry = s.country;
        scene.m_dwNameTextID = 100 + s.id;
        scene.m_dwSectionID = s.id / 2;
        scene.ModifyFlag(s.id & 3, 0);
        for (int k = 0; k < s.links; ++k)
        {
            SceneLink* link = scene.CreateLink(nullptr);
            link->m_dwRemoteSceneID = scenes[k].id;
            link->m_dwRemotePinID = static_cast<DWORD>(k);
            link->m_dwLocalPinID = static_cast<DWORD>(k + 1);
            link->m_nLinkType = k % 4;
            link->m_nFlag = k;
        }
        const std::string file = Scratch(std::string("in/") + s.name);
        fs::create_directories(g_work / "in");
        Expect(scene.Save(file.c_str()) == 1, "scene save");
        DWORD id = 0;
        Expect(lib.Import(file.c_str(), &id, s.id) == S_OK, "scene import");
    }
    Seed("scene_idx", "scenes", ReadFile(idx));

    CIndexLib one;
    fs::remove(Scratch("scene/One.idx"));
    Expect(one.Create(Scratch("scene/One.idx").c_str(), "Scene", 1) == S_OK, "one scene lib");
    DWORD id = 0;
    Expect(one.Import(Scratch("in/s17").c_str(), &id, 17) == S_OK, "one scene import");
    const std::string oneFile = ReadFile(Scratch("scene/One.idx"));
    Seed("scene_idx", "one-scene", oneFile);
    Seed("scene_idx", "one-scene-server", oneFile + std::string(oneFile.size() % 2 ? 0 : 1, '\0'));
}

void IndexLibSeeds()
{
    fs::remove_all(g_work / "lib");
    fs::create_directories(g_work / "lib" / "src");
    const std::string stream = Scratch("lib/stream.idx");
    {
        CIndexLib lib;
        Expect(lib.Create(stream.c_str(), "Data", 1) == S_OK, "stream lib");
        DWORD id = 0;
        const std::pair<const char*, std::string> files[] = {{"a.bin", "alpha"},
                                                             {"场景.bin", std::string("b\0eta", 5)},
                                                             {"c.bin", ""},
                                                             {"D.txt", std::string(300, 'd')}};
        for (const auto& [name, bytes] : files)
        {
            const std::string src = Scratch(std::string("lib/src/") + name);
            WriteFile(src, bytes);
            Expect(lib.Import(src.c_str(), &id) == S_OK, std::string("import ") + name);
        }
    }
    const std::string plain = Scratch("lib/plain.idx");
    {
        CIndexLib lib;
        Expect(lib.Create(plain.c_str(), "", 0) == S_OK, "plain lib");
        DWORD id = 0;
        const std::string src = Scratch("lib/src/song.ogg");
        WriteFile(src, "notes");
        Expect(lib.Import(src.c_str(), &id, 0) == S_OK, "plain import");
        const std::string src2 = Scratch("lib/src/gone.ogg");
        WriteFile(src2, "x");
        Expect(lib.Import(src2.c_str(), &id, 9) == S_OK, "plain import 2");
    }
    const std::string streamBytes = ReadFile(stream);
    const std::string plainBytes = ReadFile(plain);
    for (uint8_t sw : {0x0F, 0x05, 0x00, 0x0B})
        Seed("index_lib", "stream-" + std::to_string(sw), Prefixed(sw, streamBytes));
    for (uint8_t sw : {0x0F, 0x01}) Seed("index_lib", "plain-" + std::to_string(sw), Prefixed(sw, plainBytes));
}

// --- text resources and conversions ----------------------------------------------------------

void QuilletSeeds()
{
    auto build = [](std::vector<quillet::TextEntry> entries)
    {
        std::string bytes, error;
        Expect(quillet::BuildRes(std::move(entries), bytes, error), "BuildRes: " + error);
        return bytes;
    };
    Seed("quillet_res", "two", build({{1, u"\u4E2D"}, {2, u"hello &001"}}));
    Seed("quillet_res", "empty-text", build({{5, u""}, {0x7FFFFFFF, u"last"}}));
    Seed("quillet_res", "none", build({}));
    std::vector<quillet::TextEntry> table;
    std::string error;
    Expect(quillet::ParseTextTable("# texts\n10\tOK\n11\t\\t tab\\n\n12\t\xE5\x90\x8D\xE5\xAD\x97\n",
                                   quillet::TableEncoding::Utf8, table, error),
           "ParseTextTable: " + error);
    Seed("quillet_res", "parsed", build(table));

    const std::string gbk = quillet::Utf16ToGbk(u"\u4E2D\u6587 text \u00B7");
    const std::string utf8 = quillet::Utf16ToUtf8(u"\u4E2D\u6587 text \U0001F600");
    const std::string utf16 = Utf16Bytes(u"\u4E2D\u6587 text \U0001F600");
    Seed("quillet_convert", "gbk-to-wide", Prefixed(0 | (4 << 3), gbk));
    Seed("quillet_convert", "gbk-to-wide-size", Prefixed(0, gbk));
    Seed("quillet_convert", "gbk-cut-lead", Prefixed(0 | (31 << 3), gbk + "\x81"));
    Seed("quillet_convert", "wide-to-gbk", Prefixed(1 | (5 << 3), utf16));
    Seed("quillet_convert", "wide-to-gbk-size", Prefixed(1, utf16));
    Seed("quillet_convert", "gbk-round", Prefixed(2, gbk + "\xFF\x80"));
    Seed("quillet_convert", "utf8-round", Prefixed(3, utf8));
    Seed("quillet_convert", "utf8-bad", Prefixed(3, "\xC0\xAF\xED\xA0\x80ok"));
    Seed("quillet_convert", "wide-to-utf8", Prefixed(4, utf16 + Utf16Bytes(u"\xD800x")));
    Seed("quillet_convert", "combine",
         Prefixed(5 | (20 << 3), Utf16Bytes(std::u16string(u"a &001 b &&001") + u'\0' + u"ARG")));
    Seed("quillet_convert", "combine-append",
         Prefixed(6 | (31 << 3), Utf16Bytes(std::u16string(u"text") + u'\0' + u"X")));
}

void LogicSeeds()
{
    const char* const expressions[] = {
        "a>5&&b<3",
        "(a==1||b=!2)&&c=<4",
        "a=>b",
        "1<2",
        "((a))",
        ")a(",
        "a<=b",
        "!a",
        "99999999999>a",
        "a&&",
        "&&",
        "abcdefghijklmnopqrstu",
        "x>1||y>2&&z>3",
    };
    int k = 0;
    for (const char* e : expressions)
    {
        std::string bytes(e);
        bytes += '\0';
        for (int v = 0; v < 3; ++v)
        {
            const int32_t value = (k * 7 + v) % 11 - 5;
            bytes.append(reinterpret_cast<const char*>(&value), 4);
        }
        Seed("logic_expression", "expr" + std::to_string(k++), bytes);
    }
}
// --- formula parameters and GM command lines -------------------------------------------------

void FormulaSeeds()
{
    const std::string full = MakeDefaultFormulaParameterText();
    // The whole default file is larger than a seed: its first part, and the [GLB] section.
    Seed("formula_para", "head", full.substr(0, std::min<size_t>(full.size(), 6000)));
    const size_t glb = full.find("[GLB]");
    if (glb != std::string::npos)
    {
        const size_t next = full.find("\n[", glb + 1);
        Seed("formula_para", "glb",
             full.substr(glb, std::min<size_t>(next == std::string::npos ? full.size() - glb : next - glb, 8000)));
    }
    Seed("formula_para", "small", "[GLB]\r\nItemInvalidExcelID=100000\r\n; comment\r\n[Other]\r\nKey = 1.5\r\n");
}

// The bytes of a literal that holds NULs, without its terminator.
template <size_t N>
std::string Literal(const char (&text)[N])
{
    return std::string(text, N - 1);
}

void GmCommandSeeds()
{
    Seed("gm_command", "explain-help", Literal("\0help listcmd"));
    Seed("gm_command", "explain-birthitem", Literal("\0birthitem 100001 2 1 0 1"));
    Seed("gm_command", "run-name", Literal("\1money\0 someone 100"));
    Seed("gm_command", "run-help", Literal("\1help\0/?"));
    // Client packs: {length word, ID, three words} and the text.
    Seed("gm_command", "client-change-list", Literal("\3\x0E\0\x47\x2B\0\0\0\0\0\0list"));
    Seed("gm_command", "client-birthitem-lying-length",
         Literal("\3\xFF\x7F\x42\x2B\0\0\0\0\0\0"
                 "200001 2 500 2 1 9 2 -1"));
    std::string pack("\2", 1);
    const DWORD id = 11091;
    pack.append(reinterpret_cast<const char*>(&id), 4);
    const WORD length = 14;
    pack.append(reinterpret_cast<const char*>(&length), 2);
    pack.append(8, '\0');
    pack.append("/?\0\0", 4);
    Seed("gm_command", "run-id-help", pack);
    // Commands on other players and the server, by the client way.
    auto client = [](WORD command, const std::string& text)
    {
        std::string out("\3", 1);
        const WORD total = static_cast<WORD>(10 + text.size());
        out.append(reinterpret_cast<const char*>(&total), 2);
        out.append(reinterpret_cast<const char*>(&command), 2);
        out.append(6, '\0');
        return out + text;
    };
    Seed("gm_command", "client-userlist-all", client(11051, "all"));
    Seed("gm_command", "client-userlist-kick", client(11051, "kick g 70"));
    Seed("gm_command", "client-anexcuse-huge", client(11097, "gm 2000000000"));
    Seed("gm_command", "client-crash-usage", client(11192, "1 2"));
    Seed("gm_command", "client-multiple", client(11092, "0"));
    Seed("gm_command", "client-kill-all", client(11081, "gm ! -1"));
    Seed("gm_command", "client-after-number", client(11045, "g -7"));
    Seed("gm_command", "client-summon-here", client(11040, "-gid70 -team -all -ngs -sid12 -pos3,4"));
    Seed("gm_command", "client-summon-alias", client(11040, "-aligm -ng"));
    Seed("gm_command", "explain-summon-away", Literal("\0summon -gid70"));
    // Commands on monsters, rooms and scenes, the auto-kill tests and the country awards.
    Seed("gm_command", "client-createrboss-count", client(11093, "wolf 3"));
    Seed("gm_command", "client-creatermonster", client(11095, "QuvOnline/wolf"));
    Seed("gm_command", "client-resetroom-nationality", client(11177, "1002"));
    Seed("gm_command", "client-changescene", client(11178, ""));
    Seed("gm_command", "client-autokill-add", client(11205, "add monster/wolf 5 1 1 2.5 1"));
    Seed("gm_command", "client-award-items", client(11176, "0 -i 200001 3"));
    Seed("gm_command", "explain-award-money", Literal("\0award 0 -m 100"));
    // Player panels and area settings.
    Seed("gm_command", "client-lgcopt-panels", client(11181, "nid7 gid70 back clrdptpwd panel i5-p3-x opt"));
    Seed("gm_command", "client-room-pk", client(11173, "p 1"));
    // Faction requests, NPC price coefficients and ranking missions.
    Seed("gm_command", "client-faction-addmember", client(11064, "addmember 12 -1 abcdefghijklmnopqrstuvwxyz"));
    Seed("gm_command", "client-trade-na", client(11182, "na 1 0.1"));
    Seed("gm_command", "client-optsortmission-add", client(11172, "+ 5 40 1 2 3 4 5 name"));
}

// --- friends and teams ----------------------------------------------------------------------

// Friend files written by the friend group of the fuzz target's owner (global 100, user 55).
void FriendFileSeeds()
{
    CKVPlayer player;
    player.SetIDGlobal(100);
    player.SetIDUser(55);
    CKVFriendGroup& group = player.GetFriendGroup();
    group.SetBelongPlayer(&player);
    auto store = [&](const std::string& name)
    {
        CBXMemoryFile file;
        Expect(file.Create(256, 256) == S_OK, "friend file");
        {
            CBXArchive ar(&file, CBXArchive::store);
            Expect(group.Serialize(ar) == 1, "friend file");
            ar.Close();
        }
        Seed("friend_file", name,
             std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength())));
    };
    store("empty");
    const std::u16string names[] = {u"Ann", u"abcdefghijklmnopqrst", u""};
    for (DWORD i = 0; i < 6; ++i)
    {
        SKVFriendInfo info;
        info.dwGlobleID = 200 + i;
        info.dwUserID = 300 + i;
        info.byKind = static_cast<uint8_t>(i);
        const std::u16string& name = names[i % 3];
        std::memcpy(info.byName, name.data(), name.size() * 2);
        group.AddFriend(info, static_cast<FRIEND_LIST_TYPE>(i % 4), 0, 0);
    }
    store("four-lists");
    if (CKVFriendMng::m_pKVFriendMng) CKVFriendMng::m_pKVFriendMng->Release();
}

// Item ledgers: closed, open and empty, and open with a stack and a single item.
void ItemChkSeeds()
{
    auto store = [](const std::string& name, const std::string& saved)
    {
        CItemChkMng ledger;
        {
            CBXMemoryFile in;
            Expect(in.CreateOnExternBuffer(saved.data(), static_cast<uint32_t>(saved.size())) == S_OK, "ledger");
            CBXArchive ar(&in, CBXArchive::load);
            Expect(ledger.Serialize(ar, LOAD_FILE_TYPE_LOGON) == 1, "ledger");
        }
        CBXMemoryFile file;
        Expect(file.Create(256, 256) == S_OK, "ledger");
        {
            CBXArchive ar(&file, CBXArchive::store);
            Expect(ledger.Serialize(ar, LOAD_FILE_TYPE_LOGON) == 1, "ledger");
            ar.Close();
        }
        Seed("item_chk", name,
             std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength())));
    };
    const std::string version("\xE9\x03\x00\x00", 4);
    store("closed", version + std::string(1, '\0'));
    store("open-empty", version + std::string("\x01\x00\x00\x00\x00", 5));
    std::string two = version + std::string("\x01\x02\x00\x00\x00", 5);
    two += std::string("\x41\xB6\x06\x00", 4) + std::string(16, '\x11') + std::string("\x01\x0C\x00\x00\x00", 5);
    two += std::string("\x21\x0D\x03\x00", 4) + std::string(16, '\x22') + std::string("\x00\x01\x00\x00\x00", 5);
    store("two-entries", two);
}

// Commands of other game servers: the record from its routing head, the length word telling
// the user bytes that follow the kind.
void OtherServerCmdSeeds()
{
    auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto record = [&](uint32_t kind, const std::string& user, uint32_t length)
    {
        std::string s("\x03\x00\xFF\xFF\xFF\xFF", 6);
        u32(s, 0xFFFFFFFFu);
        u32(s, length);
        u32(s, kind);
        return s + user;
    };
    auto seed = [&](const char* name, uint32_t kind, const std::string& user)
    { Seed("other_server_cmd", name, record(kind, user, static_cast<uint32_t>(user.size()) + 8)); };
    std::string price;
    u32(price, 1);
    const float factor = 0.05f;
    price.append(reinterpret_cast<const char*>(&factor), 4);
    seed("nation-price", 4906, price);
    std::string team;
    for (uint32_t v : {19u, 0x05000001u, 7001u, 1u}) u32(team, v);
    team.append(64, '\0');
    u32(team, 3);
    for (uint32_t v : {1u, 0xFFFFFFFFu, 7001u}) u32(team, v);
    seed("team-count-above-members", 4003, team);
    std::string roll;
    for (uint32_t v : {1u, 0x1234u, 9u, 40u, 222u}) u32(roll, v);
    roll.append(430, 'a');
    seed("roll-size-past-record", 4908, roll);
    std::string text;
    for (uint32_t v : {11u, 0u, 0u}) u32(text, v);
    seed("text-wear", 4902, text + "e5,1");
    std::string task;
    for (uint32_t v : {111u, 0u, 5u, 5u, 7u}) u32(task, v);
    task.append(48, '\0');
    seed("reward-update", 4010, task);
    Seed("other_server_cmd", "length-above-user-bytes", record(4905, std::string(12, '\0'), 0x7FFFFFFF));
    // GM summon requests: by global ID, by an alias without its zero, and one byte short.
    auto summon = [&](uint32_t flags, const std::string& target)
    {
        std::string s;
        for (uint32_t v : {flags, 40u, 5u, 6u, 3u}) u32(s, v);
        return s + target + std::string(20 - target.size(), '\0');
    };
    std::string globalID;
    u32(globalID, 111);
    seed("summon-global-id", 4909, summon(2 | 8 | 16, globalID));
    seed("summon-alias-unterminated", 4909, summon(4 | 16, std::string(20, 'b')));
    seed("summon-short", 4909, summon(2, globalID).substr(0, 39));
}

// Team messages: the first byte picks 4001, 4003, 4004 or 4005, the body follows.
void TeamMsgSeeds()
{
    auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    std::string add(1, '\0');
    for (uint32_t v : {0x05000001u, 9u, 0xFFFFFFFFu, 7003u}) u32(add, v);
    Seed("team_msg", "add-member", add);
    std::string update(1, '\1');
    for (uint32_t v : {2u, 0x05000001u, 7001u, 1u}) u32(update, v);
    update.append(Utf16Bytes(u"Team"));
    update.append(64 - 8, '\0');
    u32(update, 12);
    for (uint32_t v : {1u, 0xFFFFFFFFu, 7001u, 2u, 44u, 7002u}) u32(update, v);
    Seed("team_msg", "update-team", update);
    std::string header(update, 0, 85);
    u32(header, 0);
    header.replace(1, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    Seed("team_msg", "update-header", header.substr(0, 85));
    std::string del(1, '\2');
    u32(del, 0x05000001u);
    Seed("team_msg", "del-team", del);
    std::string leave(1, '\3');
    u32(leave, 0x05000001u);
    u32(leave, 7002u);
    Seed("team_msg", "del-member", leave);
}

// --- world-server answers -----------------------------------------------------------------------

void GiftListSeeds()
{
    auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto answer = [&](uint32_t length, int entries)
    {
        std::string s;
        for (uint32_t v : {length, 1u, 0u, 0u, 1014u}) u32(s, v);
        for (int i = 0; i < entries; ++i)
        {
            u32(s, 7u + static_cast<uint32_t>(i));
            u32(s, 900u + static_cast<uint32_t>(i));
        }
        return s;
    };
    Seed("gift_list", "one", answer(28, 1));
    Seed("gift_list", "eleven", answer(108, 11));
    Seed("gift_list", "short", answer(28, 1).substr(0, 27));
    Seed("gift_list", "length-past-end", answer(2000, 2));
    Seed("gift_list", "head-only", answer(20, 0));
}

// --- nation file --------------------------------------------------------------------------------

void NationLogSeeds()
{
    const std::string head = std::string(81, '*') + "\r\n[Header]\r\nDate=125:11:12\r\nFlag=1\r\n" +
                             std::string(81, '*') +
                             "\r\n[Content]\r\n\tUserID\tGlobalID\tName\tNationID\tKillNumber\r\n";
    Seed("nation_log", "running", head + "\t9002\t502\t乙\t魏国\t9\r\n\t9001\t501\t甲\t蜀国\t5\r\n");
    Seed("nation_log", "bad-row", head + "\t9002\t502\t乙\t魏国\t9\r\n\tx\t501\t甲\t蜀国\t5\r\n");
    Seed("nation_log", "overflow", "KillNumber\r\n1 2 a 吴国 99999999999\r\n");
    Seed("nation_log", "no-title", "Flag=1\r\n1 2 a 吴国 3\r\n");
}

// --- client requests -------------------------------------------------------------------------

void ClientMsgSeeds()
{
    // A pack: u16 total, u16 ID, three u16 parameters, then 32-bit values of the body.
    auto pack = [](uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, std::initializer_list<uint32_t> body)
    {
        std::string out;
        const uint16_t head[5] = {static_cast<uint16_t>(10 + 4 * body.size()), id, p1, p2, p3};
        out.append(reinterpret_cast<const char*>(head), sizeof(head));
        for (uint32_t v : body) out.append(reinterpret_cast<const char*>(&v), 4);
        return out;
    };
    Seed("client_msg", "moves", pack(4212, 2, 0, 0, {1, 0, 0, 1, 5, 0, 1, 1, 0, 34, 0, 0}));
    Seed("client_msg", "split", pack(4323, 0, 0, 0, {1, 0, 0, 1, 6, 0, 2}));
    Seed("client_msg", "unite", pack(4325, 0, 0, 0, {1, 1, 0, 1, 0, 0}));
    Seed("client_msg", "drop", pack(4213, 1, 2, 0, {0x41200000u, 0x41200000u}));
    Seed("client_msg", "points", pack(4232, 0, 0, 0, {0x7FFFFFFFu, 0x7FFFFFFFu, 2, 0}));
    Seed("client_msg", "notice", pack(4308, 9, 0, 0, {2021, 1014, 0xAB}));
    Seed("client_msg", "relive-items", pack(4560, 0, 0, 7, {1, 2, 3, 4}));
    Seed("client_msg", "gm", pack(11020, 0, 0, 0, {0x6D657469u, 0x00003520u}));
    std::string shortcuts = pack(4302, 2, 0, 0, {});
    const char entries[22] = {0, 5, 1, 0, 1, 2, 0, 4, 3, 2, 1, 0, 6, 0, 0, 57, 4, 0, 9, 0, 0, 0};
    shortcuts.append(entries, sizeof(entries));
    shortcuts[0] = static_cast<char>(10 + sizeof(entries));
    Seed("client_msg", "shortcuts", shortcuts);
    std::string longTotal = pack(4278, 1, 0, 0, {0, 0});
    longTotal[0] = 40;
    Seed("client_msg", "long-total", longTotal);
}

// --- new table names -------------------------------------------------------------------------

// --- received player-data packs ----------------------------------------------------------------

void PlayerDataMsgSeeds()
{
    // A pack: u16 total, u16 ID, three u16 parameters, then the body.
    auto pack = [](uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, const std::string& body)
    {
        std::string out;
        const uint16_t head[5] = {static_cast<uint16_t>(10 + body.size()), id, p1, p2, p3};
        out.append(reinterpret_cast<const char*>(head), sizeof(head));
        return out + body;
    };
    auto values = [](std::initializer_list<uint32_t> list)
    {
        std::string out;
        for (uint32_t v : list) out.append(reinterpret_cast<const char*>(&v), 4);
        return out;
    };
    SSTOCUpdateItemWholeInfo record;
    record.sItemInfo.dwKVID = 9;
    record.sItemInfo.dwExcelID = 410001;
    record.sItemInfo.byPos[0] = 1;
    record.sItemInfo.byPos[1] = 4;
    CBXMemoryFile file;
    Expect(file.Create(1024, 1024) == S_OK, "player_data_msg record");
    {
        CBXArchive ar(&file, CBXArchive::store);
        Expect(record.Serialize(ar, 0) == 1, "player_data_msg record");
        ar.Close();
    }
    const std::string whole(reinterpret_cast<const char*>(file.GetBuffer()), file.GetLength());
    Seed("player_data_msg", "update-items", pack(13324, 1, 1, 1, whole));
    Seed("player_data_msg", "update-items-cut", pack(13324, 1, 2, 1, whole + whole.substr(0, 40)));
    Seed("player_data_msg", "move", pack(13325, 1, 0, 1, std::string(2, '\0') + values({0, 0, 16, 3, 3})));
    Seed("player_data_msg", "wear",
         pack(13326, 3, 2, 0, values({0, 200001, 40, 2, 0x3F000000, 0, 1, 431001, 5, 0x3F000000, 1, 0, 431001, 0, 0})));
    Seed("player_data_msg", "remove", pack(13327, 2, 0, 0, values({1, 1, 0, 16, 0, 0})));
    Seed("player_data_msg", "contain", pack(13329, 1, 0, 0, values({0, 0, 410001, 0})));
    Seed("player_data_msg", "item-text", pack(13372, 17, 0, 0, values({0}) + Utf16Bytes(u"unterminated")));
    Seed("player_data_msg", "item-count", pack(13372, 7, 1, 2, values({410001, 3, 5, 0})));
    Seed("player_data_msg", "active", pack(13707, 1, 1, 1, values({1, 0, 0})));
    Seed("player_data_msg", "depot", pack(13124, 1, 0, 0, ""));
    Seed("player_data_msg", "forwarded", pack(13999, 1, 2, 3, "abc"));
    const std::string shortcut("\0\5\2\0\1\0\0\x11\x41\x06\0", 11);
    Seed("player_data_msg", "shortcuts", pack(13363, 2, 0, 0, shortcut + shortcut));
    Seed("player_data_msg", "left-skill", pack(13177, 0, 0, 0, values({7, 700020})));
    Seed("player_data_msg", "skill-switch", pack(13546, 0, 0, 0, values({0x9, 0x1})));
    Seed("player_data_msg", "end-inquiry", pack(13017, 0, 0, 0, ""));
    Seed("player_data_msg", "money", pack(13012, 0, 0, 0, values({5, 9})));
    Seed("player_data_msg", "skill-level", pack(13013, 4, 2, 7, values({0, 0, 3})));
    // The player's init record as a default one saves: version 1000, -1, zeros, the length 302.
    std::string initBytes = values({1000, 0xFFFFFFFF}) + std::string(292, '\0');
    initBytes += std::string("\x2E\x01", 2);
    Seed("player_data_msg", "init-data", pack(13178, 0, 0, 0, initBytes));
    std::string skillPairs;
    for (uint32_t j = 0; j < 23; ++j) skillPairs += values({100 + j, j});
    Seed("player_data_msg", "skill-list", pack(13360, 23, 0, 0, skillPairs));
    Seed("player_data_msg", "relive", pack(13367, 1, 1, 0, values({4, 0x3FC00000, 0x40200000})));
    Seed("player_data_msg", "cooldown", pack(13526, 0, 0, 0, ""));
    Seed("player_data_msg", "equip-change", pack(13547, 0, 0, 0, values({1, 2, 3, 4, 5, 0, 0x3F800000})));
    Seed("player_data_msg", "bags", pack(13730, 1, 3, 0, ""));
}

void LoadNewExeclSeeds()
{
    Seed("load_new_execl", "kit", datakit::LoadNewExeclText());
    Seed("load_new_execl", "mapping",
         "[Server]\r\nLoadNewExcel=1\r\n[LoadExcel]\r\nOldExcel_1=item_0\r\nNewExcel_1=item_new\r\n"
         "OldExcel_30=NPC_NPC_YiBan\r\nNewExcel_30=NPC_2\r\nOldExcel_2=\r\nNewExcel_2=empty\r\n");
    Seed("load_new_execl", "long-names",
         "[Client]\nServerName_1=" + std::string(1100, 'S') + "\n[LoadExcel]\nOldExcel_1=" + std::string(600, 'o') +
             "\nNewExcel_1=" + std::string(600, 'n') + "\n[Server]\nLoadNewExcel=1\n");
    Seed("load_new_execl", "bad-switch",
         "[Server]\nLoadNewExcel=-888888\n[Server]\nLoadNewExcel=x\n[LoadExcel\nOldExcel_0=a\n");
}
// --- character save file ---------------------------------------------------------------------

std::string SaveFileOf(CKVPlayer& player)
{
    CBXMemoryFile file;
    Expect(file.Create(1024, 1024) == S_OK, "save file buffer");
    CBXArchive ar(&file, CBXArchive::store);
    Expect(CKVSaveSystem::m_pKVSaveSystem->SavePlayerFile(&player, ar, LOAD_FILE_TYPE_BY_NAME, 1) == S_OK, "save file");
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
}

void SaveFileSeeds()
{
    CORE_Init();
    CKVPlayer player;
    player.SetLoadPlayerDataFlag(1);
    player.SetIDUser(12345);
    player.SetIDGlobal(7);
    player.GetGSSaveInfo().nSceneID = 19;
    player.GetGSSaveInfo().nBackSceneID = 19;
    Seed("save_file", "blank", SaveFileOf(player));
    player.SetInt(3, 30);
    player.SetInt(137, 2);
    player.SetInt(157, 40);
    player.SetInt(216, 3600);
    player.SetExpEx(123456);
    player.SetPrestige(-55.5);
    player.SetFloat(4, 120.0f);
    player.GetGSSaveInfo().fX = 60.0f;
    Seed("save_file", "level-30", SaveFileOf(player));
    // A file without header: version 1001, scene, x, y.
    std::string old("\xE9\x03\0\0\x13\0\0\0", 8);
    const float xy[2] = {60.0f, 60.0f};
    old.append(reinterpret_cast<const char*>(xy), sizeof(xy));
    Seed("save_file", "no-header", old);
}

// --- character records -----------------------------------------------------------------------

std::string PlayerRecordOf(CKVPlayer& player)
{
    CBXMemoryFile file;
    Expect(file.Create(4096, 4096) == S_OK, "player record buffer");
    CBXArchive ar(&file, CBXArchive::store);
    Expect(player.Serialize(ar, LOAD_FILE_TYPE_BY_NAME) == 1, "player record");
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
}

// Character records: a fresh player, one with items, missions and states, and an old layout.
void PlayerRecordSeeds()
{
    CORE_Init();
    {
        kvtest::TestWorld world;
        CKVPlayer* player = world.Player(1, 1);
        Seed("player_record", "fresh", PlayerRecordOf(*player));
        for (const int panel : {1, 3, 9, 2, 12})
        {
            CKVItem* item = world.ItemAt(player, 440001, panel, 1, 0);
            item->Create();
        }
        player->NewMission(501, 3, 11, 12, 0);
        player->GetAttributeMission(player->FindMission(501, 0), 0).AddItemType(440001, 2);
        player->SetSpecialStateTime(1, 300);
        player->GetSubEffectStatusInfo().SetFlag(5, 1, 0, 2, 10.0f, -3, 1);
        Seed("player_record", "items", PlayerRecordOf(*player));
    }
    // Version 1007: skill IDs without levels, one bag page, a depot without protection, an
    // old shortcut and one mission list.
    std::string old;
    const auto u32 = [&](uint32_t v) { old.append(reinterpret_cast<const char*>(&v), 4); };
    for (uint32_t v : {1007u, 1001u, 2u, 7u, 8u, 1001u, 0u, 1001u, 0u, 0u, 1001u, 0u, 1001u, 0u}) u32(v);
    for (uint32_t v : {1001u, 1u, 4u, 2u, 0u, 0u, 1u, 0u}) u32(v);
    for (uint32_t v : {1001u, 1u, 100u, 212u, 5u, 0u}) u32(v);
    Seed("player_record", "v1007", old);
}

// --- item records ----------------------------------------------------------------------------

// Item records as the writer stores them, led by the index of the target's item kind.
std::string ItemRecordOf(CKVItem& item)
{
    CBXMemoryFile file;
    Expect(file.Create(1024, 1024) == S_OK, "item record buffer");
    CBXArchive ar(&file, CBXArchive::store);
    Expect(item.Serialize(ar) == 1, "item record");
    ar.Close();
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength()));
}

void ItemRecordSeeds()
{
    // The kinds of the target, by index: plain, scroll, stamp, new use effect, enchanting
    // scroll, XuanTian, FaBao, soldier soul, soldier jewelry set, general soul, hireling.
    const int kinds[] = {200001, 490001, 495000, 443560, 431551, 40656, 590071, 850000, 7199950, 7300005, 440600};
    const char* const names[] = {"plain", "scroll",       "stamp",       "new-use",      "enchant", "xuantian",
                                 "fabao", "soldier-soul", "jewelry-set", "general-soul", "hireling"};
    CORE_Init();
    for (uint8_t k = 0; k < std::size(kinds); ++k)
    {
        CKVItem item;
        item.Create();
        item.SetInt(3, kinds[k]);
        item.SetInt(25, 120);
        item.SetInt(66, 0x10005);
        item.SetEffectRandSeed(0, 9);
        item.SetEffectRandSeed(16, -20);
        item.SetAdEffectIndex(0, 4);
        item.SetAdEffectLevelEx(0, 2);
        for (int slot = 0; slot < 32; ++slot) item.SetEffectParam(slot, slot % 16);
        item.SetEffectIDEntry(3, 901);
        item.SetInt(65, 0x3);
        item.SetInt(50, 30000);
        item.SetInt(52, 7);
        item.SetHeroStar(4);
        item.SetConsolValue(3);
        if (k == 0)
        {
            item.SetHairOwner(17, u"abcdefghijklmnopqrstu");
            SKVXingHunInfo star;
            star.dwValue[0] = 5;
            item.SetXingHunInfo(star);
        }
        if (k == 7) item.InitItemSoldierSoullInfo();
        if (k == 8)
        {
            SJewelrySets_Appends sets;
            sets.nValue[0] = kinds[k];
            item.SetJewelrySets(sets);
        }
        if (k == 9) item.SetJiangHunInfo(SKVJiangHunInfo());
        if (k == 10)
        {
            SKVItemHirelInfo h;
            h.star = 200;
            h.state = 1;
            h.awakened = 1;
            h.symbolValue = 3;
            h.name[0] = u'H';
            item.SetItemHirelInfo(&h);
        }
        Seed("item_record", names[k], Prefixed(k, ItemRecordOf(item)));
    }

    // A gem in a gem in an item.
    CKVObjList list(8);
    gpKVObjList = &list;
    CKVItem* inner = new CKVItem;
    CKVItem* gem = new CKVItem;
    inner->SetInt(3, 440001);
    gem->SetInt(3, 440002);
    list.Add(inner, -1);
    list.Add(gem, -1);
    gem->AddChild(inner->ID());
    gem->SetInt(96, 1);
    CKVItem item;
    item.SetInt(3, kinds[0]);
    item.SetInt(96, 1);
    item.AddChild(gem->ID());
    item.AddChild(100);  // names no item: a blank entry
    Seed("item_record", "nested", Prefixed(0, ItemRecordOf(item)));
    for (CKVItem* listed : {inner, gem})
    {
        list.Remove(listed->ID());
        delete listed;
    }
    gpKVObjList = nullptr;

    // Older layouts: version 1001, a count of 1005 with an inlaid record, the flags of 1008,
    // the talisman value of 1011.
    auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    std::string v1001;
    u32(v1001, 1001);
    u32(v1001, 3);
    Seed("item_record", "v1001", Prefixed(0, v1001));
    std::string v1005;
    u32(v1005, 1005);
    u32(v1005, 0);
    u32(v1005, 40);
    v1005.append("\1\2\3\4\5\6\7\10", 8);
    u32(v1005, 1);
    u32(v1005, 440001);
    v1005 += v1001;
    u32(v1005, 2);
    Seed("item_record", "v1005-inlaid", Prefixed(0, v1005));
    std::string v1008;
    u32(v1008, 1008);
    u32(v1008, 0x0A);
    v1008 += '\0';
    u32(v1008, 0);
    u32(v1008, 2);
    v1008.append("\11\12\13\14\15\16\17\20", 8);
    for (uint32_t v : {0u, 5u, 1u, 1u}) u32(v1008, v);
    for (uint16_t v : {30001, 7, 0, 0, 0, 0, 0, 0}) v1008.append(reinterpret_cast<const char*>(&v), 2);
    Seed("item_record", "v1008-flags", Prefixed(0, v1008));
    std::string v1011;
    u32(v1011, 1011);
    u32(v1011, 0);
    v1011 += '\0';
    for (uint32_t v : {1u, 1u, 0xA1B2C3D4u, 0x00020001u, 0x09090909u, 0x09090909u}) u32(v1011, v);
    v1011.append(8 + 32 + 8, '\0');
    for (uint32_t v : {0x40000000u, 0u, 0u, 1u, 0u, 1u}) u32(v1011, v);
    Seed("item_record", "v1011-talisman", Prefixed(0, v1011));
}

std::string_view AsText(const vfix::Bytes& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The fixture writers of the 3D library's formats.
void VantorSeeds()
{
    Seed("texture_index", "quad", AsText(vfix::TextureIndex()));
    Seed("mesh_file", "triangle", AsText(vfix::TriangleMesh()));
    Seed("mesh_file", "three-frames", AsText(vfix::ThreeFrameMesh()));
    vfix::MeshDesc quad = vfix::TriangleSpec(2);
    for (auto& frame : quad.frames) frame.push_back({0.5f, 0.5f, 0.5f, 0xFF808080u, 1.0f, 0.0f});
    quad.indices = {0, 1, 2, 1, 3, 2};
    quad.subsets = {{0, 1, 0}, {1, 1, -1}};
    quad.indicate = 1;
    Seed("mesh_file", "two-subsets", AsText(vfix::MeshFile(quad)));
    std::vector<uint32_t> shades(24);
    for (uint32_t i = 0; i < shades.size(); ++i) shades[i] = 0xFF000000u | i * 0x0A0A0Au;
    Seed("texture_index", "two",
         AsText(
             vfix::IndexLibFile({{3, "Shades.png", vfix::PngOf(6, 4, shades)}, {4, "Quad.png", vfix::TexturePng()}})));

    vfix::Bytes skeleton = vfix::SkeletonBytes();
    skeleton.insert(skeleton.begin(), 128);
    Seed("skeleton_file", "three-bones", AsText(skeleton));
    skeleton[0] = 0;
    Seed("skeleton_file", "three-bones-default-limit", AsText(skeleton));
    Seed("action_file", "four-frames-full", AsText(vfix::ActionBytes(1)));
    Seed("action_file", "four-frames-condensed", AsText(vfix::ActionBytes(2)));
    Seed("msd_file", "one-skin-two-subsets", AsText(vfix::MsdBytes()));
}

// Effect files: the fixture and one of every kind of key.
// --- boards: index files, bulletin and reward entry files --------------------------------

std::string BoardU32(uint32_t v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

std::string BoardText(std::u16string_view text)
{
    return BoardU32(static_cast<uint32_t>(text.size())) +
           std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

std::string BoardReward(uint32_t version)
{
    const int64_t begin = 1000, end = 2000, finish = 3000;
    std::string r = BoardU32(version) + BoardU32(11) + BoardU32(22) + BoardText(u"Au") + BoardText(u"T") +
                    BoardU32(500) + BoardU32(3);
    if (version > 1001) r += BoardU32(2);
    r += BoardText(u"remark") + std::string(reinterpret_cast<const char*>(&begin), 8) +
         std::string(reinterpret_cast<const char*>(&end), 8);
    if (version >= 1001) r += std::string(1, '\x01') + std::string(reinterpret_cast<const char*>(&finish), 8);
    return r;
}

void BoardSeeds()
{
    Seed("board_index", "empty", BoardU32(0) + BoardU32(3) + BoardU32(0) + BoardU32(0));
    Seed("board_index", "three",
         BoardU32(0) + BoardU32(3) + BoardU32(7) + BoardU32(3) + BoardU32(4) + BoardU32(5) + BoardU32(6));
    Seed("board_index", "huge-count", BoardU32(0) + BoardU32(3) + BoardU32(7) + BoardU32(0xFFFFFFF0) + BoardU32(1));
    const std::string entry = BoardU32(1000) + BoardU32(4) + BoardText(u"hello");
    Seed("board_entry", "bulletin", entry + BoardU32(1000) + BoardText(u"Ann") + BoardText(u"2026-12-14 10:00"));
    Seed("board_entry", "network", BoardU32(4) + BoardText(u"Ann") + BoardText(u"d"));
    Seed("board_entry", "long-text", BoardU32(1000) + BoardU32(4) + BoardU32(0x7FFFFFFF) + "xx");
    for (uint32_t version : {1000u, 1001u, 1002u})
        Seed("reward_entry", "v" + std::to_string(version),
             BoardU32(1000) + BoardU32(4) + BoardText(u"i") + BoardReward(version));
    Seed("reward_entry", "network", BoardU32(4) + BoardReward(1002));
}

// --- picture questions: a u16 ini length, the ini, the picture --------------------------------

void GhostPicSeeds()
{
    auto input = [](const std::string& ini, const std::string& picture)
    {
        std::string bytes;
        bytes.push_back(static_cast<char>(ini.size() & 0xFF));
        bytes.push_back(static_cast<char>(ini.size() >> 8));
        return bytes + ini + picture;
    };
    const std::string ini =
        "[FileName]\r\nNumber=1\r\nPic1=p.tga\r\n[GhostSys]\r\nWidth=2\r\nHeight=2\r\n"
        "TopicNum=2\r\nKindNum=2\r\nMosaicPointRate=3\r\n";
    Seed("ghost_pic", "two-questions", input(ini, kvtest::TgaBytes({8, 4})));
    Seed("ghost_pic", "id-field", input(ini, kvtest::TgaBytes({5, 9, 32, 2, "id"})));
    Seed("ghost_pic", "twice",
         input("[FileName]\r\nNumber=2\r\nPic1=p.tga\r\nPic2=p.tga\r\n[GhostSys]\r\nWidth=1\r\n"
               "Height=1\r\nTopicNum=3\r\nKindNum=2\r\n",
               kvtest::TgaBytes({6, 4})));
}

void EffectSeeds()
{
    Seed("tress_effect", "fixture", AsText(vfix::FixtureEffectBytes()));
    Seed("tress_effect", "every-kind", AsText(vfix::EffectBytes(vfix::EveryKindEffect())));
}

// The UI driver's tile block: a record count, then 196-byte tile records.
vfix::Bytes UITileRecord(uint32_t tex, int32_t left, int32_t top, uint32_t w, uint32_t h, uint32_t texW, uint32_t texH,
                         uint32_t kind, const char* name)
{
    vfix::Bytes r;
    for (uint32_t v : {1u, tex}) vfix::PutU32(r, v);
    vfix::PutI32(r, left);
    vfix::PutI32(r, top);
    for (uint32_t v : {w, h, texW, texH}) vfix::PutU32(r, v);
    for (int i = 0; i < 8; ++i) r.push_back(0xAB);  // run-time pointers when written
    vfix::PutU32(r, 0);
    for (int v = 0; v < 4; ++v)
    {
        for (float f : {float(v), 2.0f, 0.0f, 1.0f}) vfix::PutF32(r, f);
        vfix::PutU32(r, 0xFFFFFFFFu);
        vfix::PutF32(r, 0.25f * float(v));
        vfix::PutF32(r, 0.5f);
    }
    vfix::PutI32(r, 0);
    vfix::PutU32(r, kind);
    char text[32] = {};  // the name's bytes, cut at 32 and padded with zeros
    std::memcpy(text, name, std::min(std::strlen(name), sizeof text));
    vfix::PutRaw(r, text, sizeof text);
    return r;
}

void UIPicTileSeeds()
{
    vfix::Bytes two;
    vfix::PutU32(two, 2);
    for (const vfix::Bytes& r :
         {UITileRecord(19, 10, 20, 30, 16, 256, 256, 1, "frame"), UITileRecord(70, 0, 0, 4, 4, 256, 256, 2, "shell")})
        two.insert(two.end(), r.begin(), r.end());
    Seed("ui_pic_tiles", "two-tiles", AsText(two));
    Seed("ui_pic_tiles", "short-block", AsText(vfix::Bytes(two.begin(), two.begin() + 300)));
    vfix::Bytes wild;
    vfix::PutU32(wild, 1);
    const vfix::Bytes r = UITileRecord(1, INT32_MAX, INT32_MIN, 0xFFFFFFF0u, 7, 1, 0, 5, "wide");
    wild.insert(wild.end(), r.begin(), r.end());
    Seed("ui_pic_tiles", "extreme-geometry", AsText(wild));
}
// The probe's texts: /proc/cpuinfo, os-release, cpufreq and processor descriptions.
void ProbeTextSeeds()
{
    Seed("probe_text", "cpuinfo",
         "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n"
         "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\ncpu MHz\t\t: 800.021\n\n"
         "processor\t: 1\nmodel name\t: second\n");
    Seed("probe_text", "os-release",
         "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    Seed("probe_text", "os-release-escapes", "PRETTY_NAME=\"say \\\"hi\\\"\"\nPRETTY_NAME='It''s'\n");
    Seed("probe_text", "release", "6.1.0-18-amd64");
    Seed("probe_text", "max-freq", "4850000\n");
    Seed("probe_text", "clock-ghz", "model name\t: Intel(R) Pentium(R) 4 CPU 3.00GHz\n");
    Seed("probe_text", "clock-blank-unit", "model name\t: x 2.8 GHz 900MHz\n");
    Seed("probe_text", "clock-mhz", "model name : Pentium III 866MHz\n");
    Seed("probe_text", "clock-huge", "99999999999999999999999999GHz 1.2.3GHz .5GHz");
}

void UIGfxSeeds()
{
    kvtest::GfxFileDesc s;
    for (int i = 0; i < 3; ++i)
    {
        kvtest::GfxFrameDesc f;
        f.left = 16 * i;
        f.duration = i == 1 ? 0 : 100;
        s.frames.push_back(f);
    }
    s.gfx = {{1, 0, 3}, {0, 1, 1}, {1, 9, 4}, {1, 2, 0xFFFFFFFFu}};
    Seed("ui_gfx", "frames", AsText(kvtest::GfxFileBytes(s)));
    s.withPaths = true;
    s.pointXY = {0, 0, 5, 5, 10, 10, -4, 3};
    s.paths = {{1, 0, 4}, {1, 7, 2}, {1, 3, 9}};
    Seed("ui_gfx", "frames-and-paths", AsText(kvtest::GfxFileBytes(s)));
}
}  // namespace

// --- sound boxes and ground spots ------------------------------------------------------------

void PutLE32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutLEFloat(std::string& out, float f)
{
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    PutLE32(out, v);
}

void SoundBoxSeeds()
{
    // u32 0, the sound id, then type, range, longest and shortest pause, most and fewest plays.
    auto box = [](uint32_t sound, std::initializer_list<int32_t> fields)
    {
        std::string b;
        PutLE32(b, 0);
        PutLE32(b, sound);
        for (int32_t v : fields) PutLE32(b, static_cast<uint32_t>(v));
        return b;
    };
    Seed("sound_box_item", "burst", box(600, {0, 20, 1000, 1000, 3, 3}));
    Seed("sound_box_item", "loop", box(700, {1, 10, 0, 0, 0, 0}));
    Seed("sound_box_item", "defaults", box(0xFFFFFFFFu, {0, 0, -1, -1, 0, 0}));
    Seed("sound_box_item", "cut", box(601, {0, 50000, 1}));
}

void GroundSpotSeeds()
{
    // Version 0, n vertices of 36 bytes, t triangles of three u16 indices, the texture id.
    auto spot = [](uint32_t n, uint32_t t, uint16_t lastIndex, uint32_t texture)
    {
        std::string b;
        PutLE32(b, 0);
        PutLE32(b, n);
        for (uint32_t i = 0; i < n; ++i)
        {
            for (float f : {static_cast<float>(i), 0.0f, static_cast<float>(i % 2), 0.0f, 1.0f, 0.0f}) PutLEFloat(b, f);
            PutLE32(b, 0xFF808080u);
            PutLEFloat(b, static_cast<float>(i % 2));
            PutLEFloat(b, static_cast<float>(i / 2));
        }
        PutLE32(b, t);
        for (uint32_t i = 0; i < t; ++i)
            for (uint16_t v : {static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1), lastIndex})
            {
                b += static_cast<char>(v & 0xFF);
                b += static_cast<char>(v >> 8);
            }
        PutLE32(b, texture);
        return b;
    };
    Seed("ground_spot_record", "empty", spot(0, 0, 0, 0xFFFFFFFFu));
    Seed("ground_spot_record", "quad", spot(4, 2, 3, 12));
    Seed("ground_spot_record", "index-past-vertices", spot(3, 1, 3, 12));
    std::string huge;
    PutLE32(huge, 0);
    PutLE32(huge, 0x0FFFFFFFu);
    Seed("ground_spot_record", "count-past-data", huge + std::string(36, '\0'));
}

// --- game story file ---------------------------------------------------------------------------

void StorySeeds()
{
    auto paragraph = [](std::string& b, const std::string& text, uint32_t type)
    {
        PutLE32(b, 2);
        PutLE32(b, static_cast<uint32_t>(text.size()));
        b += text;
        PutLE32(b, type);
        b += std::string("key\0\xFF\xFF\xFF\xFF", 8);
    };
    auto head = [](uint32_t count)
    {
        std::string b = "MIRVANESTORY";
        PutLE32(b, 1);
        PutLE32(b, count);
        return b;
    };
    std::string v3 = head(2);
    for (uint32_t v : {3u, 0x0A0D0A0Au, 7u, 2u, 0xFFFFFFFEu}) PutLE32(v3, v);
    paragraph(v3, "first\r\nline", 1);
    paragraph(v3, "", 0x0A);
    for (uint32_t v : {3u, 0u, 0u, 0u, 0u}) PutLE32(v3, v);
    Seed("story_file", "two-stories", v3);
    Seed("story_file", "cut-in-paragraph", v3.substr(0, 60));

    std::string old = head(2);
    PutLE32(old, 1);
    PutLE32(old, 5);
    old += "Title";
    for (uint32_t v : {4u, 1u}) PutLE32(old, v);
    paragraph(old, std::string(519, 'x'), 9);
    for (uint32_t v : {2u, 77u, 5u, 0u}) PutLE32(old, v);
    Seed("story_file", "versions-1-and-2", old);

    std::string longName = head(1);
    PutLE32(longName, 1);
    PutLE32(longName, 128);
    longName += std::string(128, 'n');
    for (uint32_t v : {0u, 0u}) PutLE32(longName, v);
    Seed("story_file", "name-too-long", longName);

    std::string many = head(1);
    for (uint32_t v : {3u, 0u, 0u, 0x10000000u, 0u}) PutLE32(many, v);
    paragraph(many, "one", 0);
    Seed("story_file", "count-past-data", many);
}

// --- custom portraits ---------------------------------------------------------------------------

void PortraitSeeds()
{
    Seed("portrait_import", "empty", "");
    Seed("portrait_import", "jpeg-head", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0", 15));
    Seed("portrait_import", "tga", kvtest::TgaBytes({2, 2}));
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    g_work = fs::temp_directory_path() / "kv_fuzz_corpus_gen";
    fs::remove_all(g_work);
    fs::create_directories(g_work);
    // Replace earlier seeds; regression inputs stay.
    if (fs::exists(g_root))
        for (const auto& dir : fs::directory_iterator(g_root))
            for (const auto& f : fs::directory_iterator(dir.path()))
                if (f.path().filename().string().rfind("seed-", 0) == 0) fs::remove(f.path());

    ArchiveSeeds();
    RecordSeeds();
    PackSeeds();
    TableSeeds();
    TextTableSeeds();
    IniSeeds();
    SceneSeeds();
    IndexLibSeeds();
    QuilletSeeds();
    LogicSeeds();
    FormulaSeeds();
    GmCommandSeeds();
    FriendFileSeeds();
    ItemChkSeeds();
    TeamMsgSeeds();
    OtherServerCmdSeeds();
    GiftListSeeds();
    NationLogSeeds();
    ClientMsgSeeds();
    PlayerDataMsgSeeds();
    LoadNewExeclSeeds();
    VantorSeeds();
    SaveFileSeeds();
    PlayerRecordSeeds();
    ItemRecordSeeds();
    EffectSeeds();
    UIPicTileSeeds();
    UIGfxSeeds();
    GhostPicSeeds();
    BoardSeeds();
    ProbeTextSeeds();
    SoundBoxSeeds();
    GroundSpotSeeds();
    StorySeeds();
    PortraitSeeds();
    fs::remove_all(g_work);
    std::printf("seeds written under %s\n", g_root.c_str());
    return 0;
}
