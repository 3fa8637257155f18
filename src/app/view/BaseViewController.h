#pragma once

#include "platform/ui/ViewController.h"

// The plain screen most of the app's screens derive from: app background, light status bar, and the
// per-screen bar flags applied each time it is about to be shown.
class BaseViewController : public kit::ViewController {
    Q_OBJECT
public:
    explicit BaseViewController(QObject *parent = nullptr);

    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::LightContent; }
    void viewWillAppear(bool animated) override;

protected:
    void viewDidLoad() override;
};
