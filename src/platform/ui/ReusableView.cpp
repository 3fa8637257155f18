#include "platform/ui/ReusableView.h"

#include "platform/ui/ViewStyle.h"

namespace kit {

namespace {
int s_live = 0;
}

ReusableView::Counter::Counter() {
    ++s_live;
}
ReusableView::Counter::~Counter() {
    --s_live;
}

int ReusableView::liveCount() {
    return s_live;
}

void ReusableView::setBackgroundColor(const QColor &color) {
    ViewStyle::setBackgroundColor(this, color);
}

} // namespace kit
