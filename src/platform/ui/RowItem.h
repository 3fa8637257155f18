#pragma once

#include "platform/ui/IndexPath.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;

namespace kit {

class CellScrollView;
class ReusableView;

// The item a list placed a row for, as the one thing every press in the row asks: the row's own tap, every
// control in it (whatever its kind, whenever it was made), both kinds of screen reader object and the
// keys. An aim holds the item it was taken on; a press acts only while the row still shows that item, and
// waits while its list wants the row seen first (after moving the focus onto it). Otherwise the item is
// looked for where it stands now: found, the press acts for it there; gone, or no longer told apart from
// others of its key, the member is told and nothing is sent.
class RowItem {
public:
    // What brought the press: a pointer acts on what it taps; a key or a screen reader waits for the row to
    // be seen.
    enum class Via { Pointer, Keys, Reader };
    // What a press on a control does: a click, a toggle, a menu.
    using Act = std::function<void(QAbstractButton *control)>;

    RowItem(ReusableView *row, CellScrollView *list, const QString &key, const IndexPath &path);

    const QString &key() const { return m_key; }
    const IndexPath &path() const { return m_path; }
    // What the item was called when last aimed at, or when its row left it.
    QString name() const;
    // Whether its row shows it now.
    bool shown() const;
    // An aim was taken on it: the name it goes by is the one its row reads as now.
    void aimed();

    // The one decision for a press aimed at this item: on the row itself (`control` null) or on a control
    // in it, which `act` presses. True when the press may go on where it came; false when it was held back
    // (told, or done for the item where it stands now).
    bool mayPress(QAbstractButton *control, Via via, const Act &act = {});

private:
    friend class ReusableView;
    bool readBy() const;
    QPointer<ReusableView> m_row;
    QPointer<CellScrollView> m_list;
    QString m_key;
    IndexPath m_path;
    QString m_name;
};

using RowItemRef = std::shared_ptr<RowItem>;

} // namespace kit
