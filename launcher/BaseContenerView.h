#pragma once
// A view built from a pack menu layout: a JSON object whose "assets" list holds entries
// (name, type, url, px, py) in drawing order. Every picture is loaded first; then one child
// is built per entry by its type code ("b" and "bCustom" buttons, "sp" and "g" containers,
// any other the bare picture). What did not load is logged and listed in a notice on the
// view; the entries that could be built work as usual.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/Button.h"
#include "launcher/CustomEvent.h"
#include "launcher/DataManager.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"

namespace launcher {

class Text;

// The name is fixed as written ("Contener", not "Container"); do not correct it.
class BaseContenerView : public runtime::Sprite {
  public:
    // Entries past this many are not built (a layout is a few dozen at most).
    static constexpr std::size_t kMaxEntries = 128;

    BaseContenerView();
    ~BaseContenerView() override;

    // The view constructed last (null once it is gone).
    static BaseContenerView* instance() { return _instance; }

    void loadJson(std::string_view url);
    // A game module has been added.
    virtual void gameStarted() {}
    // A game module did not load or start.
    virtual void gameFailed(const std::string& fileName);

    // The notice of what went wrong; null while all is well.
    const std::shared_ptr<Text>& notice() const { return notice_; }

  protected:
    virtual void addCustomBtn(const std::shared_ptr<Button>& button, const runtime::Value& entry) {}
    virtual void addToModel(const std::shared_ptr<runtime::DisplayObject>& child) {}
    virtual void graphicsAdded();
    virtual void onBtnClick(CustomEvent& event) {}

    // Lists a problem in the notice at the foot of the view.
    void showProblem(const std::string& text);

    std::shared_ptr<DataManager> _dataManager;
    runtime::Value _jsonObject;
    runtime::ValueList _jsonArr;

  private:
    void onJsonLoaded(CustomEvent& event);
    void onImgsLoaded(CustomEvent& event);
    void build(const runtime::Value& entry, std::shared_ptr<runtime::Bitmap> picture);

    static BaseContenerView* _instance;
    std::vector<std::string> problems_;
    std::shared_ptr<runtime::Sprite> noticeBoard_;
    std::shared_ptr<Text> notice_;
};

}  // namespace launcher
