#pragma once
// The keys of "FormulaParameter.cfg" as tables: section, key, type, field, default and the
// adjustment applied right after the read. Load, Save, the constructor and the file writer
// all work from these tables, in reading order.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/data/formula/FormulaSections.h"

enum class EFormulaKeyType : uint8_t
{
    Int,
    DWord,
    Float,
    Double,
    Int64,
    Byte,        // an Int held in one byte (its low byte)
    Flag,        // an Int held in one byte: 1 when not 0
    FloatToInt,  // read as a Float, held as an int32 cut toward zero
    String,      // a fixed character field read with the base reader: never counted
    IntArray,    // numbers parsed from one value (ReadIntArray)
    FloatArray,
};

enum EFormulaKeyFlags : uint16_t
{
    FK_NONE = 0,
    FK_WITH_NEXT = 1 << 0,   // family read index by index together with the next row
    FK_NO_SAVE = 1 << 1,     // a required key that Save leaves out
    FK_SAVE = 1 << 2,        // an optional key that Save writes
    FK_SAVE_FLOAT = 1 << 3,  // written with the float writer
    FK_TURN_SPEED = 1 << 4,  // held in radians, written in turns
};

using FormulaAdjustFn = void (*)(SFormulaParaFields&);

// The key groups in reading order.
enum class EFormulaKeyGroup
{
    Coefficients,     // the formula sections
    GlobalRequired,   // "GLB" up to "GuoQing"
    Hireling,         // the hireling formula sections
    GlobalRequired2,  // "SummonGetExpScale"
    Switches,         // "NATION_EDITION" to "DROPITEM"
    GlobalLate,       // "NPCReturnFireSimply", "WorldType"
    Optional,         // read after the checkpoint
};

// One key of the file, its family expanded.
struct SFormulaKey
{
    std::string section;
    std::string key;  // as looked up (blanks kept)
    EFormulaKeyType type;
    uint32_t offset;   // of the field (the element of a family) in SFormulaParaFields
    uint16_t length;   // elements of an array field (array types), bytes of a String
    uint16_t numbers;  // numbers parsed from an array value
    double def;        // the value taken when the key is missing
    double initial;    // the constructor's value
    const char* text;  // default text of a String
    uint16_t flags;
    FormulaAdjustFn adjust;
    const char* saveKey;  // the key Save writes instead, or null
};

const std::vector<SFormulaKey>& GetFormulaKeys(EFormulaKeyGroup group);

// The field of a key inside the record.
inline void* FormulaField(SFormulaParaFields& fields, const SFormulaKey& key)
{
    return reinterpret_cast<unsigned char*>(&fields) + key.offset;
}
inline const void* FormulaField(const SFormulaParaFields& fields, const SFormulaKey& key)
{
    return reinterpret_cast<const unsigned char*>(&fields) + key.offset;
}

// Sections and keys that the loader reads in code.
namespace formula_keys
{
inline constexpr const char* GLB = "GLB";
inline constexpr const char* NumBirthScenes = "NumBirthScenes";
inline constexpr const char* BirthScene = "BirthScene%u";
inline constexpr const char* MaxThreadTryTimes = "MaxThreadTryTimes";
inline constexpr const char* PVP_NumLinks = "PVP_NumLinks";
inline constexpr const char* PVP_SceneID = "PVP_SceneID_%u";
inline constexpr const char* PVP_PinID = "PVP_PinID_%u";
inline constexpr const char* PickaxeCountSection = "KV_Mining_SpecialPickaxeCount";
inline constexpr const char* PickaxeSection = "KV_Mining_PickaxeForMining%d";
inline constexpr const char* NoDropCountSection = "KV_Mining_NoDropCount%d";
inline constexpr const char* NoDropIDSection = "KV_Mining_NoDropID%d";
inline constexpr const char* COUNT = "COUNT";
inline constexpr const char* SPECIALPICKAXE_ID = "SPECIALPICKAXE_ID";
inline constexpr const char* MINING_ID = "MINING_ID%d";
inline constexpr const char* PKAllSceneSection = "KV_PKLimit_IsAllScene";
inline constexpr const char* IsAllLimit = "IsAllLimit";
inline constexpr const char* PKSceneCountSection = "KV_PKLimit_SceneCount";
inline constexpr const char* SceneCount = "SceneCount";
inline constexpr const char* PKSceneIDSection = "KV_PKLimit_SceneID";
inline constexpr const char* SceneID = "SceneID%d";
inline constexpr const char* PKPlayerLevelSection = "KV_PKLimit_PlayerLevel";
inline constexpr const char* PlayerLevel = "PlayerLevel";

// The format with its one "%d"/"%u" replaced by the number.
std::string Indexed(const char* format, long long index);
}  // namespace formula_keys
