#pragma once
// Loads the launcher's layout text and its pictures from the packaged files. Pictures load
// strictly one after another through one picture loader, in list order; a name that comes
// again is not decoded again, its pictures share the pixels. A picture that does not load is
// logged, noted in problems() and left null in the list; the rest still load.
// A layout that cannot be read or parsed sends "ioError" (a runtime::LoadErrorEvent).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/CustomEvent.h"
#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/files/FileLoader.h"
#include "runtime/files/PictureLoader.h"

namespace launcher {

class DataManager : public runtime::EventDispatcher {
  public:
    DataManager();
    ~DataManager() override;

    // Sends "json_loaded" with the parsed object (a runtime::Value).
    void loadJson(std::string_view address);
    // Items are path texts or entries with a "url" field; sends "imgs_loaded" with the
    // pictures (Pictures) in list order.
    void loadImgsVector(runtime::ValueList list);
    // Drops the text loader and unloads the picture loader.
    void destroy();

    // What did not load, in order, for the screen.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void onJsonLoaded();
    void loadNext();
    void onPicture(std::shared_ptr<runtime::Bitmap> picture);
    void addPicture(const std::string& url, std::shared_ptr<runtime::Bitmap> picture);
    void failLayout(const std::string& text);

    std::shared_ptr<runtime::FileLoader> _urlLoader;
    std::shared_ptr<runtime::PictureLoader> _loader;
    runtime::ValueList _imgsJsonArr;
    std::size_t _imgsCount = 0;
    Pictures _imgsVector;
    // The pixels of each name of the list loaded so far (null: it did not load).
    std::map<std::string, std::shared_ptr<runtime::BitmapData>> decoded_;
    std::vector<std::string> problems_;
};

}  // namespace launcher
