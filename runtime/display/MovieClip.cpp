/*
 * Plays a timeline by swapping lists of children. Jumps and steps go through showFrame, which
 * clamps the frame, finds the keyframe in force, brings the timeline's children in line with it
 * and then runs the frame's script if the frame changed. Clips enter a shared registry when built
 * and leave it when destroyed, so advanceAllPlaying can step them. Frames count from 1, so frames_
 * is indexed with frame - 1 and 0 can stand for no frame.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/display/FrameRegistry.h"

namespace runtime {

namespace {
FrameRegistry<MovieClip>& clips() {
    static FrameRegistry<MovieClip> r;
    return r;
}
}  // namespace

// One empty frame from the start keeps totalFrames at 1 or more, which the clamp in showFrame
// needs.
MovieClip::MovieClip() : frames_(1) {
    clips().add(this, serial());
}

MovieClip::~MovieClip() {
    clips().remove(serial());
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const auto& l : labels_) {
        // Labels stay in the order they were added, so the whole list is searched. With labels on
        // 1, 5 and 10 and frame 7 showing, the one on 5 wins; on a tie the label added last wins.
        if (l.frame <= currentFrame_ && (!best || l.frame >= best->frame)) best = &l;
    }
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : labels_) {
        if (l.frame == currentFrame_) return l.name;
    }
    return {};
}

int MovieClip::frameOfLabel(std::string_view label) const {
    for (const auto& l : labels_) {
        if (l.name == label) return l.frame;
    }
    logWarning("display", "no frame labelled \"" + std::string(label) + "\"");
    return 0;
}

void MovieClip::play() {
    playing_ = true;
}
void MovieClip::stop() {
    playing_ = false;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    showFrame(frame);
}
void MovieClip::gotoAndStop(std::string_view label) {
    // frameOfLabel gives 0 for an unknown label, and the clip then keeps both its frame and its
    // playing state.
    if (const int f = frameOfLabel(label)) gotoAndStop(f);
}
void MovieClip::gotoAndPlay(int frame) {
    // Set before showFrame, so a stop() in the frame's script has the last word.
    playing_ = true;
    showFrame(frame);
}
void MovieClip::gotoAndPlay(std::string_view label) {
    if (const int f = frameOfLabel(label)) gotoAndPlay(f);
}
void MovieClip::nextFrame() {
    gotoAndStop(std::min(currentFrame_ + 1, totalFrames()));
}
void MovieClip::prevFrame() {
    gotoAndStop(std::max(currentFrame_ - 1, 1));
}

void MovieClip::setTotalFrames(int n) {
    // Frames cut off lose their children and script. Labels stay, and a jump to one past the end
    // lands on the last frame.
    frames_.resize(std::size_t(std::max(n, 1)));
    if (currentFrame_ > totalFrames()) showFrame(totalFrames());
}

void MovieClip::setFrameChildren(int frame, std::vector<std::shared_ptr<DisplayObject>> kids) {
    if (frame < 1) return;
    if (frame > totalFrames()) frames_.resize(std::size_t(frame));
    std::erase(kids, nullptr);
    frames_[std::size_t(frame - 1)].children = std::move(kids);
    frames_[std::size_t(frame - 1)].keyframe = true;
    // An earlier frame may hold the keyframe now in force, so the display is refreshed. The frame
    // number does not change, so the script does not run again.
    if (frame <= currentFrame_) showFrame(currentFrame_);
}

void MovieClip::addFrameLabel(std::string name, int frame) {
    if (frame < 1) return;
    if (frame > totalFrames()) frames_.resize(std::size_t(frame));
    labels_.push_back({std::move(name), frame});
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1) return;
    if (frame > totalFrames()) frames_.resize(std::size_t(frame));
    frames_[std::size_t(frame - 1)].script = std::move(script);
}

void MovieClip::showFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    const bool changed = frame != currentFrame_;
    currentFrame_ = frame;
    // The timeline shows the children of the last keyframe at or before this frame.
    int key = frame;
    while (key > 1 && !frames_[std::size_t(key - 1)].keyframe) --key;
    const auto& wanted = frames_[std::size_t(key - 1)].children;
    for (const auto& old : shown_) {
        // A child that code has moved to another parent is left there, unless the list now wanted
        // names it.
        if (old->parent() == this && std::find(wanted.begin(), wanted.end(), old) == wanted.end()) {
            removeChild(old.get());
        }
    }
    shown_ = wanted;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const auto& kid = shown_[i];
        // Timeline children take the indexes 0, 1, 2 in list order, which keeps children added by
        // code above them.
        const int at = std::min(int(i), numChildren());
        if (kid->parent() == this) {
            // Moving an existing child adds no slot, so the last valid index is one lower than for
            // an insertion.
            setChildIndex(kid.get(), std::min(at, numChildren() - 1));
        } else {
            addChildAt(kid, at);
        }
    }
    // A refresh or a jump to the frame already showing ends here, without running the script.
    if (!changed) return;
    markChanged();
    // Copy the script: it may replace itself.
    if (auto script = frames_[std::size_t(frame - 1)].script) script();
}

void MovieClip::advance() {
    if (!playing_ || totalFrames() <= 1) return;
    showFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::advanceAllPlaying() {
    // Frame scripts may create or destroy clips, so the loop walks a snapshot and not the registry
    // itself.
    for (const auto& clip : clips().snapshot()) clip->advance();
}

bool MovieClip::tweenGet(std::string_view property, double& out) const {
    if (property == "frame") return out = currentFrame_, true;
    return Sprite::tweenGet(property, out);
}

bool MovieClip::tweenSet(std::string_view property, double value) {
    if (property == "frame") {
        // Rounds to the nearest frame (2.6 shows frame 3) and stops the clip, so its own steps do
        // not compete with the tween. NaN and infinity change nothing but still count as handled.
        if (std::isfinite(value)) gotoAndStop(static_cast<int>(std::lround(value)));
        return true;
    }
    return Sprite::tweenSet(property, value);
}

}  // namespace runtime
