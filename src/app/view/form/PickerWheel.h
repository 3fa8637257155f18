#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class BaseTextField;
class QListWidget;

// A one-column wheel of titles, shown in place of the keyboard under a field with the "取消" / "完成" bar.
// It opens on the index it was given (kept within the list) and hands the chosen index to the owner only on
// "完成" (or Return); "取消" (or Escape) leaves the field and the choice as they were. The focus given to
// the wheel goes to its list, where the arrows turn it.
class PickerWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 36;
    static constexpr int visibleRows = 5;

    explicit PickerWheel(const QStringList &titles = {}, int index = 0, QWidget *parent = nullptr);

    // The wheel as `field`'s input view, opening on `index`; `done` gets the index on "完成" after the
    // field shows its title. The field owns the wheel.
    static PickerWheel *attach(BaseTextField *field, const QStringList &titles, int index,
                               std::function<void(int index)> done);

    QStringList titles() const { return m_titles; }
    // New titles, the wheel on `index` (kept within the list).
    void setTitles(const QStringList &titles, int index = 0);
    // -1 for an empty wheel.
    int selectedIndex() const;
    // Turns the wheel to `index`, kept within the list.
    void selectIndex(int index);
    // The index the wheel shows when its field gains the focus next (kept within the list).
    void setOpeningIndex(int index);
    int openingIndex() const { return m_openingIndex; }

    QListWidget *list() const { return m_list; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectedIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int clamped(int index) const;

    QStringList m_titles;
    QListWidget *m_list;
    int m_openingIndex = 0;
};
