#pragma once

#include "app/view/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "profile/model/ChangePwdBodyModel.h"

#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

// "密码修改成功" over the password form on a dimmed backdrop, with one row per game system in the order the
// platform sent them. "确认" closes the page and then runs the form's closure.
class ChangeSuccessController : public BaseViewController, public kit::TableViewDataSource {
    Q_OBJECT
public:
    explicit ChangeSuccessController(QObject *parent = nullptr);
    ~ChangeSuccessController() override;

    QList<ChangePwdBodyModel> items; // set before presenting
    std::function<void()> confirmHanle;

    QWidget *container() const { return m_container; }
    kit::TableView *tableView() const { return m_tableView; }
    QLabel *tipsLbl() const { return m_tipsLbl; }
    QLabel *rightView() const { return m_rightView; }
    QPushButton *confirmBtn() const { return m_confirmBtn; }

    virtual void confirmBtnClicked();
    // Escape is its one button: "确认".
    void performEscape() override { confirmBtnClicked(); }
    void viewWillAppear(bool animated) override;

    int numberOfRows(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString keyForRow(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QWidget *m_container = nullptr;
    QPointer<kit::TableView> m_tableView;
    QLabel *m_tipsLbl = nullptr;
    QLabel *m_rightView = nullptr;
    QPushButton *m_confirmBtn = nullptr;
};
