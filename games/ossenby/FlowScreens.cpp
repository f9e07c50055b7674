/*
 * Bundles the generated map table and its score settings into one lasting object.
 */
#include "FlowScreens.h"

#include "generated/MapTable.h"

namespace ossenby {

const engine::FlowContent& flowScreens() {
    // The second member stays empty.
    static const engine::FlowContent content{
        {kMapTable, kMapMarks, kMapScoreX, kMapScoreY, kMapScoreColour}, {}};
    return content;
}

}  // namespace ossenby
