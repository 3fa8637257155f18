#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The line under a submit button that says why the button is off. When what the button waits for can be
// asked for again on the spot (a reload that failed), a "重新刷新" button sits at its end.
class SubmitHint : public QWidget {
    Q_OBJECT
public:
    explicit SubmitHint(QWidget *parent = nullptr);

    // `retry` empty: no button.
    void say(const QString &text, std::function<void()> retry = {});
    QString text() const;
    QLabel *label() const { return m_label; }
    QPushButton *retryButton() const { return m_retry; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    int retryWidth() const;
    void handFocusBack();

    QLabel *m_label = nullptr;
    QPushButton *m_retry = nullptr;
    std::function<void()> m_retryAction;
};
