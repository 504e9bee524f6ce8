#pragma once
// The order-record activity: the holding of the activity's item, reported when a character is
// saved and recorded for every online player by the ranking-mission database.

#include <cstddef>

class CKVPerson;
class CKVPlayer;

// The units (CKVItem::GetContain) of every item of the template in the given panels, each
// panel taken as it is.
int SumItemContainInPanels(const CKVPerson& person, int templateID, const int* panels, size_t count);
// The player's holding of the activity item: the bag pages, the horse bag, the depot pages
// (also those not usable now) and the cursor.
int GetOrderActivityHolding(const CKVPlayer& player, int templateID);
// Saving's first step: while the activity is open, a holding other than 0 is reported as an
// activity achievement of the activity's mission (AchieveActivityMissoin). Nothing is written.
void ReportOrderActivityOnSave(CKVPlayer& player);
