#pragma once

#include <QWidget>
#include <functional>

class MessageDetailTextView;
class QPushButton;

// The bar under a message thread: the text area and the send button. It hands the text to its owner and
// does nothing else; the owner sends it and clears the bar.
class MessageDetailBottomView : public QWidget {
    Q_OBJECT
public:
    explicit MessageDetailBottomView(QWidget *parent = nullptr);

    static constexpr qreal barHeight = 44;

    // Told the text, as typed, when the send button is pressed with any text at all.
    std::function<void(const QString &)> sendHandle;

    MessageDetailTextView *textView() const { return m_textView; }
    QPushButton *sendBtn() const { return m_sendBtn; }

    void sendBtnClicked();

private:
    MessageDetailTextView *m_textView = nullptr;
    QPushButton *m_sendBtn = nullptr;
};
