#pragma once
// A display object drawn once into a picture of its own (a backdrop, a large drawing). A large
// picture is drawn in bands of a fixed height, on several threads that are joined before the
// picture is handed over: the pixels are the same whatever the number of threads, and within a
// level or two of the picture drawn whole (a few antialiased edges differ by up to a tenth).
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

// The same picture drawn on `helpers` other threads while the caller goes on. Nothing may read
// the pixels, or change the object, before finish() (or the job's end) has returned. A small
// picture is drawn at once; with no helpers, the bands are drawn by finish().
class PictureJob {
  public:
    PictureJob(std::shared_ptr<const DisplayObject> object, int width, int height, double k,
               int helpers);
    // Threads worth drawing on at once here: the machine's, up to eight.
    static int machineThreads();
    ~PictureJob();
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;

    // The picture, with the bands no thread has begun drawn on the calling thread. Once.
    std::shared_ptr<BitmapData> finish();
    // The picture being drawn (its size is final; its pixels are not, until finish()).
    const std::shared_ptr<BitmapData>& data() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Where a surface lies in the picture it is drawn for: a band of drawPicture gives its top row
// and the whole picture's size; any other surface, row 0 and its own size.
struct PictureFrame {
    int top = 0, width = 0, height = 0;
};
PictureFrame pictureFrameOf(cairo_surface_t* surface);

}  // namespace runtime
