/*
 * Gives screen readers a CustomAttributeView as static text whose children are its links. Qt
 * builds a CustomAttributeViewAccessible through the factory, once installFactory has registered
 * it. That object makes one LinkAccessible per link index when the link is first asked for. Each
 * LinkAccessible keeps only a guarded pointer to the view and an index, and reads the view's
 * links() again on every call, so a changed link list is seen at once. The parent object owns the
 * registered link ids and deletes them when it goes.
 */
#include "CustomAttributeViewAccessible.h"

#include "CustomAttributeView.h"

#include <QPointer>
#include <QWindow>

namespace {

// One link of the view, found again by its position among the links at every call.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkAccessible(CustomAttributeView *view, int index) : m_view(view), m_index(index) {}

    // Indexes come only from child(), which checks them against the count, so a valid link needs
    // just a live view and an index still below the current number of links.
    bool isValid() const override { return m_view && m_index < m_view->links().size(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        // Only the name is given: the span's title; every other text kind, and any call once the
        // link is gone, gives an empty string.
        return t == QAccessible::Name && isValid() ? link()->title : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        QRectF area;
        // A link that wraps has one rectangle per line; their union is the box reported, mapped
        // from view to screen coordinates by its top-left corner.
        for (const QRectF &part : link()->rects)
            area |= part;
        return QRect(m_view->mapToGlobal(area.topLeft().toPoint()), area.size().toSize());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.linked = true;
        state.invisible = !m_view || !m_view->isVisible();
        state.focusable = true;
        // focusedLink() is -1 unless the view has the focus, so no link claims the focus while it
        // is elsewhere.
        state.focused = m_view && m_view->focusedLink() == m_index;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override {
        if (actionName == pressAction() && isValid())
            m_view->activate(link());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Callers check isValid() first, because at() needs a live view and an index inside the list.
    std::shared_ptr<CustomAttributeAction> link() const { return m_view->links().at(m_index); }

    QPointer<CustomAttributeView> m_view;
    int m_index;
};

// Asked about every object: only its class name is looked at first.
QAccessibleInterface *factory(const QString &className, QObject *object) {
    // Only an object reported with exactly CustomAttributeView's class name gets an interface; the
    // static_cast below depends on that match.
    if (className != QLatin1String(CustomAttributeView::staticMetaObject.className()))
        return nullptr;
    return new CustomAttributeViewAccessible(static_cast<CustomAttributeView *>(object));
}

} // namespace

CustomAttributeViewAccessible::CustomAttributeViewAccessible(CustomAttributeView *view)
    : QAccessibleWidget(view, QAccessible::StaticText) {}

CustomAttributeViewAccessible::~CustomAttributeViewAccessible() {
    // These ids were registered in child(); deleting them here ends every link interface along
    // with its parent.
    for (QAccessible::Id id : std::as_const(m_links))
        QAccessible::deleteAccessibleInterface(id);
}

void CustomAttributeViewAccessible::installFactory() {
    // The comma expression makes the static's initializer run installFactory once, however often
    // this is called.
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed)
}

CustomAttributeView *CustomAttributeViewAccessible::view() const {
    return static_cast<CustomAttributeView *>(widget());
}

int CustomAttributeViewAccessible::childCount() const {
    return int(view()->links().size());
}

QAccessibleInterface *CustomAttributeViewAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // The interface is made and registered on the first request for an index and then reused, so
    // repeated queries give the same object.
    if (!m_links.contains(index))
        m_links.insert(index, QAccessible::registerAccessibleInterface(new LinkAccessible(view(), index)));
    return QAccessible::accessibleInterface(m_links.value(index));
}

int CustomAttributeViewAccessible::indexOfChild(const QAccessibleInterface *child) const {
    // Only links already asked for are in the hash, so an interface that was never handed out is
    // not found and gives -1.
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    return -1;
}

QAccessibleInterface *CustomAttributeViewAccessible::focusChild() const {
    const int link = view()->focusedLink();
    return link >= 0 ? child(link) : nullptr;
}

QAccessibleInterface *CustomAttributeViewAccessible::childAt(int x, int y) const {
    // Each link's rect() is in screen coordinates, which is what x and y are; asking a link here
    // also makes its interface if it was still missing.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface *link = child(i); link->rect().contains(x, y))
            return link;
    return nullptr;
}
