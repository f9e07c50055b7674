/*
 * Supplies the content of Velmora's flow: the map's table, marks and score placing, and the story
 * told between scenes. The map values come from the generated header, while the story is written
 * out here by hand as a list of chapters, each a list of lines. flowScreens() joins the two into
 * one constant record on its first call and returns that same record from then on. Unlike
 * Tarrowind's phone calls, these lines carry no speaker prefix, as one narrator tells them all.
 */
#include "FlowScreens.h"

#include "generated/MapTable.h"

namespace velmora {

namespace {

// The story: one chapter before each story scene (index = scene index), the last before the
// end screen. The torch scenes (4, 10, 13, 16) are the dark places.
engine::Dialogues story() {
    // Position is the only link between a chapter and its scene, so a chapter added, dropped or
    // moved shifts those after it; the numbered comments do not bind anything. There are 20
    // chapters, 0 to 19: chapter 4 comes before scene 4, the wine cellar, and chapter 19 belongs
    // to the end, which makes 19 story scenes. Each chapter also picks up the clue of the one
    // before, as when the trapdoor in the laboratory of chapter 3 leads to the cellar of chapter
    // 4, so a new scene order needs new text as well.
    return {
        // 0: the attic
        {"My grandmother left me her old house in Velmora, and a key with a note: "
         "\"Start where the dust is thickest.\"",
         "The town has not lit its great lantern since the night it vanished. People say it was "
         "taken apart and hidden.",
         "Grandmother spent her life looking for the pieces. Perhaps she found more than she "
         "ever told anyone.",
         "The attic, then. Let us see what she kept up there among the trunks and the cobwebs."},
        // 1: the kitchen
        {"In a trunk I found her notebook. The first page reads: \"Ask the kitchen. Cooks keep "
         "every secret warm.\"",
         "Her kitchen is just as she left it, jars and pans everywhere. Somewhere in this clutter "
         "is her next clue."},
        // 2: the library
        {"Behind the flour tin: a library card with a shelf mark written in her hand. The town "
         "library, of course.",
         "The librarian let me in after closing. I have until the candles burn down to find what "
         "she hid there."},
        // 3: the laboratory
        {"Inside an atlas lay a drawing of the great lantern, with a lens missing from its "
         "heart.",
         "The note beside it says the lens was ground in the old laboratory above the "
         "apothecary.",
         "The laboratory has been shut for years. Bottles, tubes and strange machines... careful "
         "where you step."},
        // 4: the wine cellar (torch)
        {"A trapdoor in the laboratory floor leads down to a wine cellar, pitch dark. Light the "
         "torch and look closely."},
        // 5: the tailor's shop
        {"In the cellar, a tailor's ticket was pinned to a cask: the lantern's velvet cover went "
         "for mending long ago."},
        // 6: the toy shop
        {"The tailor remembers the cover: it went next door, to wrap a music box in the toy shop "
         "window.",
         "The toy shop is a maze of dolls, trains and spinning tops. The music box must be here "
         "somewhere."},
        // 7: the greenhouse
        {"The music box plays a tune and opens a drawer: a pressed flower that only grows in the "
         "town greenhouse."},
        // 8: the market square
        {"Under the flower beds: a merchant's token. On market day the square is busy, but her "
         "old stall is still there."},
        // 9: the music room
        {"The stallholder traded the token for a sheet of music. \"Your grandmother always paid "
         "in riddles,\" he laughed.",
         "The music is marked for the music room of the old school. Its notes spell the name of "
         "a ship."},
        // 10: the harbour at dusk (torch)
        {"The ship lies in the harbour, and the sun is already setting behind the masts.",
         "By dusk the docks are dark. With the torch I can still search the crates before the "
         "tide comes in."},
        // 11: the forge
        {"In a crate marked with grandmother's seal: a broken brass frame. Only a smith could "
         "mend it. To the forge!"},
        // 12: the bakery
        {"The smith mended the frame in an hour, but his price was a loaf of the bakery's famous "
         "honey bread.",
         "The baker is glad to help, if I first find what she has lost in her busy bakery."},
        // 13: the old mine (torch)
        {"The baker's grandfather worked in the old mine. He sealed the lantern's crystal in a "
         "tunnel there.",
         "The tunnels are black as ink. Keep the torch close and look for a glint of crystal."},
        // 14: the castle hall
        {"The crystal is safe in my bag. The notebook says the last pieces were kept at the "
         "castle.",
         "The castle hall is open for the harvest feast. Between the banners and the tables, the "
         "search goes on."},
        // 15: the clockmaker's workshop
        {"In the hall hangs a painting of the lantern lit on the clock tower. Its gears came from "
         "the clockmaker.",
         "The clockmaker's workshop still ticks with a hundred clocks, though no one has wound "
         "them in years.",
         "The gear that turns the lantern must be hidden among all the others."},
        // 16: the forest at night (torch)
        {"With the gear came a map of the forest, and a cross where the old path meets the "
         "river.",
         "It is night when I reach the forest. Owls call, and the torch shows only a little at a "
         "time."},
        // 17: the theatre backstage
        {"At the cross: a theatre mask wrapped in oilcloth. The town theatre! Grandmother acted "
         "there as a girl.",
         "Backstage, among the costumes and props of a hundred plays, the lantern's chain must be "
         "waiting."},
        // 18: the observatory
        {"The chain was in a prop chest. Only the lantern's stand remains, kept at the "
         "observatory on the hill.",
         "From there, grandmother wrote, you can see the whole town. The last piece waits among "
         "the telescopes."},
        // 19: the end
        {"Every piece is found. Tonight the lantern is whole again, and the town gathers under "
         "the clock tower.",
         "When it lights, the streets of Velmora glow just as they did in grandmother's stories.",
         "On the last page of her notebook she wrote: \"The treasure was the town all along.\" "
         "Thank you, grandmother."},
    };
}

}  // namespace

// Callers share one record for the life of the program, and the const reference keeps them from
// changing the story or the map. The controller's constructor passes this reference on to the
// engine's flow, which is sound because the record outlives the call that made it.
const engine::FlowContent& flowScreens() {
    // The inner braces hold the map's five values and story() follows as the second member. They
    // are matched by position, not by name: table, marks, score x, score y, then score colour.
    // Keep that order when editing, since nothing at this spot says which value is which. story()
    // runs only while this static is being initialised, so its strings are built once.
    static const engine::FlowContent content{
        {kMapTable, kMapMarks, kMapScoreX, kMapScoreY, kMapScoreColour}, story()};
    return content;
}

}  // namespace velmora
