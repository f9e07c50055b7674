#pragma once
// Passes each bridge command string on to whoever bound itself (the app controller), in the
// order of binding.
#include <functional>
#include <string>
#include <vector>

namespace host {

class Signaller {
  public:
    using Callback = std::function<void(const std::string&)>;

    void bind(Callback callback) { callbacks_.push_back(std::move(callback)); }
    void dispatch(const std::string& text) const {
        // A callback that binds another does not disturb this dispatch.
        const auto callbacks = callbacks_;
        for (const auto& c : callbacks)
            if (c) c(text);
    }

  private:
    std::vector<Callback> callbacks_;
};

}  // namespace host
