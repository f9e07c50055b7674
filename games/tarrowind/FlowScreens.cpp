#include "FlowScreens.h"

#include "generated/MapTable.h"

namespace tarrowind {

namespace {

// The story, told over the phone: "V:" the one on location speaking into the phone, "B:" the
// caller, "S:" the one on location alone. One chapter before each story scene (index = scene
// index), the last before the end screen.
engine::Dialogues story() {
    return {
        // 0: the pier fair
        {"S:The ferry left me on the pier at Tarrowind. The fair is in full swing, yet the "
         "lighthouse is dark.",
         "B:You made it! They say the light failed the night the old keeper's logbook went "
         "missing.",
         "V:Then I'll start right here. Someone at the fair must have seen something that night.",
         "B:Keep your eyes open and call me with anything you find. Good luck!"},
        // 1: the weather station
        {"S:A ticket stub from the fair points to the weather station on the hill. Worth a "
         "look."},
        // 2: the lighthouse lamp room
        {"V:The weather log shows a storm that night, and a note: the lamp room was left "
         "unlocked.",
         "B:Then go up to the lamp room. Be careful on those stairs."},
        // 3: the captain's cabin
        {"S:In the lamp room the great lens is cracked, and a key hangs from a brass hook.",
         "S:The key is stamped with an anchor. It must open the captain's cabin on the old "
         "ship."},
        // 4: the sandy beach
        {"V:The captain's cabin is full of charts, and one of them marks a spot on the beach.",
         "B:The keeper walked there every morning. Go and look before the tide turns."},
        // 5: the seaside tavern
        {"S:Half buried in the sand: a tavern token. The seaside tavern is just up the road."},
        // 6: the boathouse
        {"V:The keeper drank here that night, the owner says, with a stranger in a yellow coat.",
         "B:A yellow coat... the lifeboat crew wear those. But why take the logbook?",
         "V:There's more. The stranger left his boat in the boathouse. I'm going to check it."},
        // 7: the rock pools
        {"S:A bucket in the boat holds shells and a map of the rock pools, one pool circled."},
        // 8: the harbour dock
        {"V:In the circled pool was a tin box sealed with wax. It holds a harbour pass.",
         "B:A harbour pass opens the dock sheds. Try the harbour dock tonight."},
        // 9: the cottage kitchen
        {"S:The dock shed was empty, except for a recipe card from a cottage kitchen.",
         "V:I've got a recipe card, of all things. Fish pie, with a note in the margin.",
         "B:That's the keeper's hand! He lived in the white cottage by the harbour.",
         "V:Then that's where I'm going. Maybe the logbook never left his kitchen."},
        // 10: the shipyard
        {"V:No logbook here, but a receipt from the shipyard for a new lamp that never came.",
         "B:A lamp that never came? Go and ask at the shipyard."},
        // 11: the fish market
        {"S:The foreman remembers the lamp. Someone at the fish market cancelled the order.",
         "V:The fish market? Who would cancel a lighthouse lamp from a fish stall?",
         "B:Someone who wanted the coast dark. Smugglers land there on moonless nights."},
        // 12: the cliff-top garden
        {"V:A fishmonger saw the man in the yellow coat take the path to the cliff-top garden.",
         "B:The garden on the cliffs? You can see the whole bay from up there.",
         "V:I'm on my way. If he hid something, it's up there among the flower beds."},
        // 13: the lifeboat station
        {"S:In the garden shed: the torn cover of the keeper's logbook. The pages are gone.",
         "S:A lifeboat badge lay beside it. Time to visit the lifeboat station."},
        // 14: the sea cave
        {"V:The crew are shocked. One of their coats was stolen the week the light failed.",
         "B:So the stranger only dressed as crew. Where did he go after that?",
         "V:They saw a lantern moving in the sea cave at low tide. I'm going in."},
        // 15: the chart room
        {"S:The cave is full of smuggled crates, and the logbook pages tied with string.",
         "V:I found the pages! The last entry points to the chart room at the harbour office.",
         "B:The chart room keeps the spare lens. Find it and the light can shine again."},
        // 16: the end
        {"V:The spare lens was in the chart room all along, wrapped in an old sail.",
         "B:The crew have fitted it. Look out of the window... the lighthouse is shining!",
         "V:And the smugglers' boat has turned back. The coast is safe again.",
         "B:Come home soon. Tarrowind owes you a very big fish pie."},
    };
}

}  // namespace

const engine::FlowContent& flowScreens() {
    static const engine::FlowContent content{
        {kMapTable, kMapMarks, kMapScoreX, kMapScoreY, kMapScoreColour}, story()};
    return content;
}

}  // namespace tarrowind
