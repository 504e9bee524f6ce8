// Fuzz target: "FormulaParameter.cfg" as the rules library reads it. The input is the file; it
// is loaded into a fresh parameter record, saved back over itself and loaded again.

#include <string>

#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "FuzzTempDir.h"
#include "rules/data/formula/FormulaParameter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kvfuzz::WriteTempFile("FormulaParameter.cfg", data, size);
    const std::string path = kvfuzz::TempDir() + "/FormulaParameter.cfg";
    SFormulaParameter para;
    const LONG loaded = para.Load(path.c_str());
    if (loaded < 0) return 0;
    KV_FUZZ_CHECK(para.Save(path.c_str()) >= 0);
    SFormulaParameter again;
    KV_FUZZ_CHECK(again.Load(path.c_str()) >= 0);
    return 0;
}
