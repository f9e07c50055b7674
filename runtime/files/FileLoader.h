#pragma once
// Loads a file that ships with the app (a relative name among the packaged files) on a later
// turn of the loop: "complete" when data() holds its text, else "ioError" (a LoadErrorEvent)
// for a name that leaves its folder or a file that cannot be read. A new load, close() and
// purging the owner that started the load all drop the load under way without a report.
#include <string>
#include <string_view>

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"

namespace runtime {

class FileLoader : public EventDispatcher {
  public:
    FileLoader() = default;
    ~FileLoader() override;

    void load(std::string_view fileName);
    void close();
    bool loading() const { return pending_ != 0; }

    const std::string& url() const { return url_; }
    const std::string& data() const { return data_; }  // the text of the last load

  private:
    void finish();

    Loop::Handle pending_ = 0;
    std::string url_;
    std::string data_;
};

}  // namespace runtime
