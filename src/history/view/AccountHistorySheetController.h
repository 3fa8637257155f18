#pragma once

#include "app/view/BaseViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>

class QAbstractButton;
namespace kit {
class TableView;
}

// A list of 50-point rows pinned to the bottom of the screen over the dimmed history screen, faded in and
// out. A tap outside the list, or Escape, closes it without a pick.
class AccountHistorySheetController : public BaseViewController,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate,
                                      private kit::TransitioningDelegate {
    Q_OBJECT
public:
    static constexpr qreal rowHeight = 50;

    ~AccountHistorySheetController() override;

    kit::TableView *tableView();
    // The dimmed area around the list: pressing it is the tap outside.
    QAbstractButton *backdropBtn();
    void close();

protected:
    AccountHistorySheetController(const QString &listName, QObject *parent);
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void setSheetHeight(qreal height);
    // Registers the rows' class; called once the table exists.
    virtual void registerRows(kit::TableView *tableView) = 0;

private:
    void animatePresentation(QWidget *view, bool animated, std::function<void()> done) override;
    void animateDismissal(QWidget *view, bool animated, std::function<void()> done) override;

    QString m_listName;
    QPointer<kit::TableView> m_tableView;
    QAbstractButton *m_backdropBtn = nullptr;
    qreal m_sheetHeight = 0;
};
