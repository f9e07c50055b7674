#pragma once
// Blur, glow and drop shadow on a layer: the object drawn alone into a premultiplied
// surface with room around it for what the filters add.
#include "runtime/display/Filters.h"
#include "runtime/render/Surface.h"

namespace runtime {

// Pixels the filters may reach beyond the object's content.
int filterMargin(const FilterList& filters);

// Applies the filters in order, in place.
void applyFilters(Surface& layer, const FilterList& filters);

}  // namespace runtime
