#pragma once
// The base of everything on the display list.
//
// Objects are held by std::shared_ptr; a parent owns its children and a child keeps a plain
// pointer to its parent, cleared when it is removed. The renderer tells kinds apart with
// drawnContainer(), drawnBitmap(), drawnText() and drawnGraphics().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Tweenable.h"

namespace runtime {

class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class Graphics;
class Stage;
class TextField;

// What lies under the pointer in a subtree: the target, whether any content was hit, and
// whether that content blocks what lies below (content of a non-interactive object does).
struct PointerHit {
    DisplayObject* target = nullptr;
    bool content = false;
    bool block = false;
};

class DisplayObject : public EventDispatcher, public Tweenable {
  public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);           // both axes
    void setRotation(double degrees);  // kept in -180..180
    void setAlpha(double v);           // clamped to 0..1
    void setVisible(bool v);

    // Size in the parent's space; setting changes the scale.
    double width() const;
    double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);

    // Only the content of the mask counts (its visibility and alpha do not).
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return maskUsers_ > 0; }  // used as another object's mask

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    // Whether the object can be the target of pointer events (Shape and Bitmap cannot: a hit
    // on them goes to their container).
    virtual bool isInteractive() const { return true; }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;         // null when not on the stage
    DisplayObject* root() const;  // the topmost ancestor below the stage, or the topmost
    EventDispatcher* eventParent() const override;

    // Local space to the parent's space, and back.
    Matrix matrix() const;
    const Matrix& inverseMatrix() const;
    // Local space to the stage's (or the topmost ancestor's) space.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    double mouseX() const;  // the pointer in local coordinates
    double mouseY() const;

    // Bounds of this object and its children, in the space of `space` (null: the stage's).
    Rectangle getBounds(const DisplayObject* space) const;
    // Bounds in local space, children included.
    virtual Rectangle localBounds() const;
    // The object's own content (no children), in local space. TextField overrides it.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether the object's own content (no children) covers a local point.
    virtual bool hitTestLocal(const Point& /*local*/) const { return false; }
    // The Graphics the renderer draws for this object (Shape, Sprite), if any.
    virtual const Graphics* drawnGraphics() const { return nullptr; }
    // The object as a container, bitmap or text field, or null: cheaper than a dynamic_cast
    // on the renderer's walks.
    virtual const DisplayObjectContainer* drawnContainer() const { return nullptr; }
    virtual const Bitmap* drawnBitmap() const { return nullptr; }
    virtual const TextField* drawnText() const { return nullptr; }

    // Whether content of this object or its children covers a stage point (masks and
    // visibility honoured; mouse flags ignored). shapeFlag false: bounds only.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = true) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Whether content of this object or its visible children covers a local point (masks
    // honoured, mouse flags ignored).
    virtual bool hitTestContent(const Point& local) const;
    // The pointer's view of this subtree at a local point (mouse flags honoured; the caller
    // has checked visibility). Used by the stage.
    virtual PointerHit pointerHit(const Point& local);
    // Whether a click on this object gives it the keyboard focus (input text fields).
    virtual bool takesFocusOnClick() const { return false; }
    // The mouse wheel's default action over this object (text fields scroll); lines > 0
    // scroll back towards the start.
    virtual void scrollByWheel(int lines) {}

    // Tweenable: "x", "y", "scaleX", "scaleY", "alpha", "width", "height", "rotation",
    // "blurX", "blurY" (first blur filter), "glowBlurX", "glowBlurY", "glowAlpha",
    // "glowStrength" (first glow filter).
    bool tweenGet(std::string_view property, double& out) const override;
    bool tweenSet(std::string_view property, double value) override;

    // A serial number in creation order (stable ordering for per-frame events).
    std::uint64_t serial() const { return serial_; }
    // The display revision of the object's last visual change of its own (transform, alpha,
    // visibility, colour, filters, mask, content); the renderer redraws where it was and is.
    std::uint64_t changedAt() const { return changedAt_; }
    // The display revision of the latest change in its subtree: its own, its drawing's, its
    // children's and their lists' (not the pixels of shared bitmap data).
    std::uint64_t subtreeChangedAt() const { return subtreeChangedAt_; }

  protected:
    // Called when the object joins or leaves the stage (after addedToStage, before
    // removedFromStage are dispatched to it).
    virtual void stageChanged() {}
    void listenersChanged(const std::string& type) override;
    void markChanged();
    // Whether the mask (if any) lets a local point through.
    bool maskAllows(const Point& local) const;
    void transformChanged();

  private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend class Graphics;
    // Stamps the subtree revision of this object and its ancestors.
    void subtreeChanged(std::uint64_t at);
    // The pointer in local coordinates (the current stage's when off the stage).
    Point localPointer() const;

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
    bool tabEnabled_ = false;
    bool leaving_ = false;  // its "removed" events are being dispatched
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
    FilterList filters_;
    ColorTransform colorTransform_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::uint64_t serial_;
    std::uint64_t changedAt_ = 0;
    std::uint64_t subtreeChangedAt_ = 0;
    mutable bool matrixValid_ = false;
    mutable Matrix matrix_;
    mutable Matrix inverse_;
};

}  // namespace runtime
