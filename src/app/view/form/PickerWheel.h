#pragma once

#include "platform/core/KeptChoice.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class BaseTextField;
class QLabel;
class QListWidget;
class QPushButton;

// A one-column wheel of options, shown in place of the keyboard under a field with the "取消" / "完成" bar.
// Its owner keeps the options and the choice; the wheel reads them each time its panel opens, and again when
// the owner says they changed (reload), so that options which come late reach a wheel already open. "完成"
// (or Return) hands the option shown to the owner; "取消" (or Escape) leaves the field and the choice as
// they were. A wheel without options says why in its place, with a way on when the owner gives one, and
// "完成" there says it again and leaves the panel open. The focus given to the wheel goes to its list,
// where the arrows turn it.
class PickerWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 36;
    static constexpr int visibleRows = 5;

    // An option: its own key (a bank type, a code, an id) and the title shown.
    using Option = kit::KeptChoice::Item;
    // What the wheel shows when it opens: the options, the one the member confirmed last (by its key; by
    // its place when its key is not listed), and while there are no options, why and what the member can do.
    struct Offer {
        QList<Option> options;
        QString chosenKey;
        int chosenIndex = 0;
        QString waitReason;
        QString actionTitle;
        std::function<void()> action;
    };
    using Source = std::function<Offer()>;

    explicit PickerWheel(const QStringList &titles = {}, int index = 0, QWidget *parent = nullptr);

    // The wheel as `field`'s input view, reading `source` each time the field's panel opens; `done` gets
    // the index of the option shown on "完成", after the field shows its title. The field owns the wheel.
    static PickerWheel *attach(BaseTextField *field, Source source, std::function<void(int index)> done);
    // Fixed titles, each its own key, the first opening on `index`; each later opening on the last done.
    static PickerWheel *attach(BaseTextField *field, const QStringList &titles, int index,
                               std::function<void(int index)> done);

    // The owner's options changed: the wheel reads its source again. An open wheel stays on the option it
    // shows while the new options hold its key; a closed one stands on the confirmed option.
    void reload();

    QStringList titles() const;
    const QList<Option> &options() const { return m_offer.options; }
    // New options of their own titles, the wheel on `index` (kept within the list).
    void setTitles(const QStringList &titles, int index = 0);
    // -1 for an empty wheel.
    int selectedIndex() const;
    // Turns the wheel to `index`, kept within the list.
    void selectIndex(int index);

    // Why the wheel shows no option, empty while it shows some.
    QString waitReason() const;
    QListWidget *list() const { return m_list; }
    QLabel *waitLabel() const { return m_waitLabel; }
    QPushButton *waitAction() const { return m_waitAction; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectedIndexChanged(int index);

private:
    void makeWaitView();
    // Takes the offer; `keepShown` keeps the option the wheel stands on when the offer still holds it.
    void take(const Offer &offer, bool keepShown);
    void showWait();
    int openingRow() const;
    int clamped(int index) const;
    bool isOpen() const;
    // "完成": the reason there is nothing to take, empty when the wheel shows an option.
    QString doneRefusal() const;

    QPointer<BaseTextField> m_field;
    Source m_source;
    Offer m_offer;
    QListWidget *m_list;
    QWidget *m_waitView = nullptr;
    QLabel *m_waitLabel = nullptr;
    QPushButton *m_waitAction = nullptr;
};
