#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

// The "取消" / "完成" bar shown above a field's picker. On the desktop keyboard, Return is "完成" and
// Escape is "取消" (BaseTextField maps them).
class EndKeyboardView : public QWidget {
    Q_OBJECT
public:
    explicit EndKeyboardView(QWidget *parent = nullptr);

    static constexpr int barHeight = 35;

    // Run by "完成" before the focus leaves the field.
    std::function<void()> doneClicked;
    // Asked first by "完成": why there is nothing to take yet (a picker still without options). A reason is
    // said as a toast and the panel stays open, for the member to wait or cancel.
    std::function<QString()> doneRefusal;

    // "完成": unless refused, doneClicked, then the panel closes with the focus back on its field (a typed
    // field gives up the focus).
    virtual void doneDidClicked();
    // "取消": as "完成" without doneClicked.
    void cancelDidClicked();

    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *doneButton() const { return m_done; }

    QSize sizeHint() const override;

private:
    void resignFirstResponder();

    QPushButton *m_cancel;
    QPushButton *m_done;
};
