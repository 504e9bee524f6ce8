#pragma once
// The value of a white or yellow item attribute under its refine multiplier, and the
// display forms of effect values that the multiplier rules share.

class CKVItem;
struct SKVSubEffect;

// An effect value in its display form by the tooltip kind (1: (v - 1) x 100, 2: v x 0.01,
// 3: v x 0.0001, others v), snapped to the nearest whole number (halves away from zero)
// when it lies within 0.005 of one.
float EffectDisplayValue(int kind, float value);
// A display value scaled by m back into an effect value by the tooltip kind (0: m x w,
// 1: m x w x 0.01 + 1, 2: m x w x 100, 3: m x w x 10000, others w).
float EffectValueFromDisplay(int kind, float display, float m);

// The tooltip kind (column 3 of the effect's tooltip row) and the display form of the
// value; with useAbsolute a set absolute flag (column 4) takes the value's magnitude first.
// false for the effect ID -1 or an effect without a tooltip row.
bool EffectTooltipDisplay(const SKVSubEffect& effect, float value, bool useAbsolute, int& kind, float& display);

// A display value scaled by the slot's refine multiplier: a new roll (mode 0) adds 0.4-1.0 (white) or 0.2-1.0
// (yellow) to the progress; a refine step moves it toward the first attribute's, at most to
// 3.0, and adds a positive extra value. delta receives the change of the progress.
float ApplyRefineMultiplier(const CKVItem& item, int slot, float& delta, int mode, int kind, float display);

// The value of the attribute in `slot` from its table value: a new roll (mode 0) or one
// refine step (any other mode); delta receives the change of the multiplier. 1.0 for an
// empty slot or an effect without a tooltip row, 0.0 for a yellow slot without its group.
float ReCalNew(CKVItem* item, int slot, float& delta, int mode);
