#pragma once
// An event as the display-list API knows it: a string type, three phases, and the flags a
// listener can set while it runs. Subclasses (MouseEvent, KeyboardEvent, TimerEvent...) add
// data and override clone() and toString().
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
  public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* INIT = "init";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SELECT = "select";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase eventPhase() const { return phase_; }
    int eventPhaseNumber() const { return static_cast<int>(phase_); }

    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_.get(); }
    EventDispatcher* currentTarget() const { return currentTarget_.get(); }

    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    void preventDefault() { prevented_ = prevented_ || cancelable_; }
    bool isDefaultPrevented() const { return prevented_; }
    bool isPropagationStopped() const { return stopped_; }
    bool isImmediatePropagationStopped() const { return stoppedNow_; }

    // A fresh copy (no target, no phase, no flags) of the same kind of event.
    virtual std::unique_ptr<Event> clone() const;
    // "[Event type="click" bubbles=true cancelable=false eventPhase=2]"
    virtual std::string toString() const;

  protected:
    // "[Class type=".." bubbles=.. cancelable=.. eventPhase=.. name=value...]"
    std::string formatToString(
        std::string_view className,
        std::initializer_list<std::pair<std::string_view, std::string>> extra = {}) const;
    // Clears the dispatch state; clone() implementations call it on their copy.
    void resetDispatchState();

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    std::shared_ptr<EventDispatcher> target_;
    std::shared_ptr<EventDispatcher> currentTarget_;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
    bool dispatching_ = false;
};

}  // namespace runtime
