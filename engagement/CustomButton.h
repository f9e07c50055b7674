#pragma once
// A button item of an overlay menu: drawn like a static item, it follows the pointer (rollover
// colour and filters) and runs its action when the pointer is released over it.
#include "engagement/MenuItemBase.h"

namespace engagement {

class CustomButton : public MenuItemBase {
  public:
    using MenuItemBase::MenuItemBase;

    bool mouseIsOver = false;

  protected:
    void create() override;
    void applyFilters() override;

  private:
    void buttonOver();
    void buttonOut();
    void buttonClick(runtime::Event& event);
};

}  // namespace engagement
