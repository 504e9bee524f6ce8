#pragma once
// The two side tables of the skill reader ("poison", "Skill_Limit"), as typed tables with
// their columns. Until the rules library has its own classes for them, the kit writes their
// files through these; the file bytes do not depend on the class.
// TODO: make the library's poison and skill-limit table classes here once they exist.

#include <memory>

class CExcelTableMng;

namespace datakit::detail
{
// Column 0 int (-1), 1 to 4 float (0.0), 5 int (-1); no ID column.
std::unique_ptr<CExcelTableMng> MakePoisonTable();
// Columns 0 and 1 int (-1); no ID column.
std::unique_ptr<CExcelTableMng> MakeSkillLimitTable();
}  // namespace datakit::detail
