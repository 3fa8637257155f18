#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// One row of the receiving-account card: a key, its value cut at the tail, and a button that copies the
// whole value.
class ManualConfirmBankInfoView : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString key;
        QString value;
    };

    explicit ManualConfirmBankInfoView(const QString &key, QWidget *parent = nullptr);

    Item item() const { return m_item; }
    void setItem(const Item &item);
    void setValue(const QString &value);

    QLabel *keyLbl() const { return m_keyLbl; }
    QLabel *valueLbl() const { return m_valueLbl; }
    QPushButton *copyBtn() const { return m_copyBtn; }

    // Puts the value on the pasteboard, an empty one too, and says so.
    void copyBtnClicked();

private:
    void build();
    void render();

    Item m_item;
    QLabel *m_keyLbl = nullptr;
    QLabel *m_valueLbl = nullptr;
    QPushButton *m_copyBtn = nullptr;
    QWidget *m_line = nullptr;
};
