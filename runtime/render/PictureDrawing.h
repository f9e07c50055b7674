#pragma once
// A display object drawn once into a picture of its own (a backdrop, a large drawing). A large
// picture is drawn in bands of a fixed height, on several threads that are joined before the
// call returns: the pixels are the same whatever the number of threads, and within a level or
// two of the picture drawn whole (a few antialiased edges differ by up to a tenth).
#include <cairo.h>

#include <memory>

namespace runtime {

class BitmapData;
class DisplayObject;

// The object, scaled by k, drawn from its parent's origin into new width x height straight
// pixels. threads: how many may draw at once (0: as many as the machine has, up to eight; 1:
// the calling thread alone). A small picture, or a drawing with text, is drawn whole.
std::shared_ptr<BitmapData> drawPicture(const DisplayObject& object, int width, int height,
                                        double k, int threads = 0);

// Where a surface lies in the picture it is drawn for: a band of drawPicture gives its top row
// and the whole picture's size; any other surface, row 0 and its own size.
struct PictureFrame {
    int top = 0, width = 0, height = 0;
};
PictureFrame pictureFrameOf(cairo_surface_t* surface);

}  // namespace runtime
