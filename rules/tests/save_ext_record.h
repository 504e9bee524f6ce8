#pragma once
// The extended section of the character record as bytes, row by row in stream order, each
// row with the version that brought it and the bytes an empty player of level 1 writes (no
// item count). A test replaces the rows it is about, or cuts the record at a row.

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "win32/types.h"

namespace kvtest
{
class ExtRecord
{
public:
    // `version` the record version; `wearStamp` the tick count at saving; the two amounts those
    // of the player's money tokens.
    ExtRecord(DWORD version, DWORD wearStamp, float sysToken, float manToken)
    {
        const Bytes noPanel = Bytes().i32(0);
        Row("stimulation", 1034, Bytes().i64(0));
        Row("tokens", 1031, Bytes().u32(0));
        Row("timers", 1007, version >= 1008 ? Bytes().u32(1002).u32(0) : Bytes().u32(0));
        Row("titles", 1008, Bytes().u32(1002).u32(0));
        Row("user titles", 1015, Bytes().u32(1001).i32(-1).u32(0));
        Row("horse", 1011, Bytes().u32(1002).i32(0).i32(0));
        Row("save type", 1012, Bytes().u32(0));
        Row("ghosts", 1013, Bytes().u32(1002).i32(0).u32(0xFFFFFFFF).i32(0).i32(0));
        Row("reserve", 1019, Bytes().u32(1001).i32(0));
        Row("level times", 1021, Bytes().fill(0, 880));
        Row("activity log", 1022, Bytes().u32(1001).i32(0));
        Row("backups", 1023, Bytes().u32(1001).u8(0));
        Row("name", 1024, Bytes().fill(0, 40));
        Row("shop", 1026, Bytes().u32(0));
        Row("functional", 1028, Bytes().u32(1001).u32(0));
        Row("pushpins", 1029, Bytes().u32(1002).u32(4).u32(0));
        Row("money", 1030, Bytes().u32(1000).f32(sysToken).f32(manToken));
        Row("proposals", 1033, Bytes().u32(1001).u32(0).u32(0).u32(0).i32(-1).i32(0).u8(0));
        Row("panel 22", 1036, noPanel);
        Row("spare timers", 1037, Bytes().fill(0, 16));
        Row("hireling flags", 1038, Bytes().i32(1).i32(1));
        Row("stall flag", 1039, Bytes().i32(0));
        Row("hireling starts", 1040, Bytes().fill(0, 32));
        Row("panel 23", 1041, noPanel);
        Row("training", 1042, Bytes().i32(0).u32(0));
        Row("store boxes", 1043, Bytes().i32(0).i32(0).i32(0).i32(-1).i32(0).i32(-1).i32(-1).i32(0));
        Row("panels 25 26", 1044, Bytes().i32(0).i32(0));
        Row("panel 27", 1045, noPanel);
        Row("stamps", 1047, Bytes().u32(0).u32(0));
        Row("panel 28", 1047, noPanel);
        Row("wear guard", 1047, Bytes().u32(0).u32(wearStamp));
        Row("panels 29 30", 1050, Bytes().i32(0).i32(0));
        Row("panels 32 33", 1051, Bytes().i32(0).i32(0));
        Row("counters", 1052, Bytes().fill(0, 16));
        Row("panels 34-36", 1052, Bytes().i32(0).i32(0).i32(0));
        Row("panel 31", 1053, noPanel);
        Row("treasure", 1054, Bytes().u32(0));
        Row("legacy bag", 1054, noPanel);
        Row("honour", 1055, Bytes().u32(0));
        Row("panel 37", 1056, noPanel);
        Row("panel 38", 1057, noPanel);
        Row("panel 39", 1058, noPanel);
        Row("panel 51", 1068, noPanel);
        Row("activities", 1059, version >= 1065 ? Bytes().u32(1001).i32(0) : Bytes().i32(0));
        Bytes cup;
        cup.fill(0xFF, 31 * 4);
        Row("cup", 1060, cup);
        Row("battlefield", 1061, Bytes().u32(0));
        Row("copy time", 1062, Bytes().u32(0));
        Bytes plates = Bytes().fill(0, 16);
        for (int panel = 40; panel <= 50; ++panel) plates.u32(static_cast<uint32_t>(panel)).i32(0);
        Row("star plates", 1063, plates);
        Row("plate values", 1064, Bytes().fill(0, 8));
        Row("strength", 1069, Bytes().fill(0, 8));
        m_version = version;
    }

    ExtRecord& Set(const std::string& name, const Bytes& bytes)
    {
        for (SRow& row : m_rows)
            if (row.name == name) row.bytes = bytes;
        return *this;
    }
    // The rows up to (without) `last`, then `bad` in its place.
    Bytes Until(const std::string& last, const Bytes& bad) const
    {
        Bytes out;
        for (const SRow& row : m_rows)
        {
            if (row.name == last) return out.raw(bad.data(), bad.size());
            if (m_version >= row.first) out.raw(row.bytes.data(), row.bytes.size());
        }
        return out;
    }
    Bytes All() const { return Until("", Bytes()); }

private:
    struct SRow
    {
        std::string name;
        DWORD first;
        Bytes bytes;
    };
    void Row(const std::string& name, DWORD first, const Bytes& bytes) { m_rows.push_back({name, first, bytes}); }

    std::vector<SRow> m_rows;
    DWORD m_version = 1069;
};

}  // namespace kvtest
