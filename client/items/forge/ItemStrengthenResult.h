#pragma once
// ShowItemStrengthenResult: the message ball after an item strengthening (kinds 1 and 2).

void ShowItemStrengthenResult(int kind, int result);
