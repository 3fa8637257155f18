/*
 * Gives each screen the common set-up. The constructor installs the list toast teller, loading the
 * view paints it in the app background, and the navigation bar flags are applied again before
 * every appearance.
 */
#include "BaseViewController.h"

#include "app/view/AppColors.h"
#include "app/view/ChoiceNotice.h"
#include "app/view/ScreenExtension.h"
#include "platform/ui/ViewStyle.h"

BaseViewController::BaseViewController(QObject *parent) : kit::ViewController(parent) {
    ChoiceNotice::tellForLists();
}

void BaseViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    kit::ViewStyle::setBackgroundColor(view(), appBackgroundColor());
}

void BaseViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    applyNavigationBarFlags(this);
}
