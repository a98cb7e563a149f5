// model/selection.cpp: RunSelection.
#include "model/selection.h"

#include "model/extended.h"
#include "model/selection_recursion.h"

// Only the stored elements are rounded to float; the recursion carries Extended throughout.
int RunSelection(FrequencySeries& series, float s) {
    return RunSelectionIn<Extended>(series, s);
}
