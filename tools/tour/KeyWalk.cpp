#include "KeyWalk.h"

#include "TourDriver.h"

#include "app/view/BaseTextField.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CellScrollView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/PagingStrip.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

bool holds(const QWidget *area, const QWidget *widget) {
    return widget && (widget == area || area->isAncestorOf(widget));
}

QString describe(const QObject *object) {
    if (!object)
        return QStringLiteral("(nothing)");
    QString name;
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QObject *>(object)))
        name = face->text(QAccessible::Name).simplified();
    const QString id = object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                      : object->objectName();
    if (name.size() > 24)
        name = name.left(24) + QStringLiteral("…");
    return name.isEmpty() ? id : QStringLiteral("%1 (%2)").arg(name, id);
}

// A list with its rows and the controls in them, or the tab bar with its tabs, is one stop; any other
// control (a list's header and footer controls included) is its own.
QWidget *stopOf(QWidget *focus) {
    if (!focus)
        return nullptr;
    if (qobject_cast<kit::CellScrollView *>(focus))
        return focus;
    // A row is one of the list's items; a header or footer, even one made as a cell, is not.
    for (QWidget *up = focus; up; up = up->parentWidget()) {
        for (QWidget *list = up->parentWidget(); list; list = list->parentWidget()) {
            auto *table = qobject_cast<kit::TableView *>(list);
            auto *grid = qobject_cast<kit::CollectionView *>(list);
            if ((table && table->visibleCells().contains(qobject_cast<kit::TableViewCell *>(up))) ||
                (grid && grid->visibleCells().contains(qobject_cast<kit::CollectionViewCell *>(up))))
                return list;
        }
    }
    if (qobject_cast<kit::TabBar *>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}

// A control in a list's row, or the row itself, named by the list and the item's place: what a keyboard
// member reaches, whichever widget the list shows it with.
struct ListPlace {
    QWidget *list = nullptr;
    QString place;
    bool row = false; // reached by the arrows inside the list, else by Tab
};
ListPlace rowPlace(QWidget *widget) {
    for (QWidget *up = widget; up && up->parentWidget(); up = up->parentWidget()) {
        kit::CellScrollView *list = nullptr;
        for (QWidget *at = up->parentWidget(); at && !list; at = at->parentWidget())
            list = qobject_cast<kit::CellScrollView *>(at);
        if (!list || up->parentWidget() != list->contentView() || !list->holdsInRows(widget))
            continue;
        const QPointF centre = up->geometry().center();
        std::optional<kit::IndexPath> path;
        if (auto *table = qobject_cast<kit::TableView *>(list))
            path = table->indexPathForRowAt(centre);
        else if (auto *grid = qobject_cast<kit::CollectionView *>(list))
            path = grid->indexPathForItemAt(centre);
        if (path)
            return {list, QStringLiteral("%1/%2 %3").arg(path->section).arg(path->row).arg(describe(widget)),
                    true};
    }
    // A section's header or footer is made again as it scrolls back in, and one that sticks to the top moves
    // in the content: a control in it is known by its list and what it is. A paging strip's pages are the
    // strip's.
    for (QWidget *at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (qobject_cast<kit::PagingStrip *>(at))
            return {};
        auto *list = qobject_cast<kit::CellScrollView *>(at);
        if (list && list->keyboardNavigation() && list->contentView()->isAncestorOf(widget))
            return {list, QStringLiteral("section view %1").arg(describe(widget)), false};
    }
    return {};
}

// Whether the widget lies inside every widget that holds it: a scroll view whose viewport and content cover
// it whole has no visible region of its own.
bool withinItsHolders(const QWidget *widget) {
    const QWidget *window = widget->window();
    QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && !place.isEmpty(); up = up->parentWidget())
        place &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return !place.isEmpty();
}

// The paging strip (a carousel, the card strip) that the focused control is, holds or lies in: it takes the
// keys for its pages as a whole.
kit::PagingStrip *stripAt(QWidget *focus) {
    if (!focus)
        return nullptr;
    for (QWidget *up = focus; up; up = up->parentWidget())
        if (auto *strip = qobject_cast<kit::PagingStrip *>(up))
            return strip;
    const auto inside = focus->findChildren<kit::PagingStrip *>();
    return inside.size() == 1 ? inside.constFirst() : nullptr;
}

// The web page the widget lies in (the engine's own widget that takes the keys for the page), or null.
const QWidget *pageHolding(const QWidget *widget) {
    for (const QWidget *at = widget; at; at = at->parentWidget())
        if (at->inherits("QWebEngineView"))
            return at;
    return nullptr;
}

// A field's input panel (a date or picker wheel): it closes when the focus leaves it.
bool isPanel(const QWidget *scope) {
    return scope->objectName() == QStringLiteral("inputPanel");
}

// The field whose panel holds the focus. Opened by a press, the field hands the focus to its wheel while it
// takes it, and the application's focus change skips the field: the panel's opener is known only this way.
QWidget *fieldOfOpenPanel(QWidget *window) {
    for (BaseTextField *field : window->findChildren<BaseTextField *>())
        if (field->isInputPanelOpen() && field->isFirstResponder())
            return field;
    return nullptr;
}

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

KeyWalk::KeyWalk(kit::Window *window) : m_window(window) {
    // A control focused outside any sheet is what opens the next one, as a tap on it would.
    m_focusTracking = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget *, QWidget *now) {
        if (m_walking || !now || now->window() != m_window)
            return;
        const Scope scope = frontScope();
        if (!scope.presented || !holds(scope.widget, now))
            m_opener = now;
    });
}

KeyWalk::~KeyWalk() {
    QObject::disconnect(m_focusTracking);
}

void KeyWalk::touched(QWidget *control) {
    m_opener = control;
    m_tapped = control;
}

bool KeyWalk::waitUntil(const std::function<bool()> &condition, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

KeyWalk::Scope KeyWalk::frontScope() const {
    QWidget *front = m_window->focusScope();
    if (front != m_window) {
        bool isAlert = false;
        for (kit::AlertController *alert : m_window->findChildren<kit::AlertController *>())
            if (alert->isViewLoaded() && alert->view() == front)
                isAlert = alert->preferredStyle() == kit::AlertController::Style::Alert;
        return {front, true, isAlert};
    }
    // A field's input panel (a date or picker wheel) is a panel over the screen.
    for (QWidget *panel : m_window->findChildren<QWidget *>(QStringLiteral("inputPanel")))
        if (panel->isVisible())
            return {panel, true, false};
    return {m_window, false, false};
}

// Every control a screen reader can press that the member sees in the scope: the app's own, not a web
// page's.
QList<KeyWalk::Target> KeyWalk::pressables(QWidget *scope) const {
    QList<Target> found;
    std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *face) {
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *child = face->child(i);
            if (!child || !child->isValid() || child->state().invisible)
                continue;
            QObject *object = child->object();
            if (object && object->inherits("QWebEngineView"))
                continue;
            auto *widget = qobject_cast<QWidget *>(object);
            const bool shown =
                widget
                    ? widget->isVisible() && !widget->visibleRegion().isEmpty()
                    : child->rect().intersects(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
            QAccessibleActionInterface *actions = child->actionInterface();
            if (shown && !child->state().disabled && actions &&
                actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
                const ListPlace place = rowPlace(widget);
                // A row's control is named with its item's place: the row widget shows whichever item.
                found.append({place.row ? place.place
                              : widget  ? describe(widget)
                                        : child->text(QAccessible::Name),
                              QAccessible::uniqueId(child), widget, place.list, place.place, place.row});
            }
            visit(child);
        }
    };
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(scope))
        visit(root);
    return found;
}

void KeyWalk::markReached(QList<Target> &targets) const {
    QWidget *focus = QApplication::focusWidget();
    // The focused widget, and the part of it that has the focus (a link of a text).
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(focus);
    QAccessibleInterface *part = focused ? focused->focusChild() : nullptr;
    // A paging strip's keys act on the page it shows.
    QWidget *page = nullptr;
    if (kit::PagingStrip *strip = stripAt(focus))
        for (kit::CollectionViewCell *cell : strip->collectionView()->visibleCells())
            if (QRect(cell->mapTo(strip, QPoint(0, 0)), cell->size()).contains(strip->rect().center()))
                page = cell;
    // A control that stands in for another (its focus proxy) is reached with it.
    const auto standsIn = [focus](const QWidget *widget) {
        return widget && focus && widget != focus && widget->focusProxy() == focus;
    };
    const ListPlace at = rowPlace(focus);
    for (Target &target : targets)
        if (target.list
                ? (at.list == target.list && at.place == target.place) ||
                      (standsIn(target.widget) && rowPlace(target.widget).place == target.place)
                : standsIn(target.widget) || (focused && target.id == QAccessible::uniqueId(focused)) ||
                      (part && target.id == QAccessible::uniqueId(part)) || (page && target.widget == page))
            target.reached = true;
}

// The rows of a list (a grid row by row, snaking) or the tabs of the bar, by the arrows, from where Tab
// landed and then from Home, until every one of them that the member sees has had the focus.
void KeyWalk::walkInside(QWidget *stop, QList<Target> &targets) {
    const auto remaining = [&] {
        return std::count_if(targets.cbegin(), targets.cend(), [&](const Target &target) {
            return !target.reached && (target.list ? target.inRow && holds(stop, target.list)
                                                   : target.widget && stop->isAncestorOf(target.widget));
        });
    };
    kit::PagingStrip *strip = stripAt(stop);
    const auto move = [&](Qt::Key key) {
        QWidget *before = QApplication::focusWidget();
        const int pageBefore = strip ? strip->pageAtOffset() : -1;
        press(m_window, key);
        // A strip turns its page with a slide.
        const bool turned = strip && waitUntil([&] { return strip->pageAtOffset() != pageBefore; }, 1500);
        if (turned)
            waitUntil(
                [&] {
                    return strip->collectionView()->contentOffset().x() ==
                           qreal(strip->pageAtOffset()) * strip->width();
                },
                1500);
        // An arrow that leaves the list is no way round it: Tab goes on from the list.
        if (before && !holds(stop, QApplication::focusWidget()))
            before->setFocus(Qt::OtherFocusReason);
        markReached(targets);
        return turned || QApplication::focusWidget() != before;
    };
    // The tabs and a strip's pages lie in one line.
    const bool oneLine = qobject_cast<kit::TabBar *>(stop) || strip;
    const qsizetype inside = remaining();
    for (int pass = 0; pass < 2 && remaining() > 0; ++pass) {
        if (pass == 1 && !move(Qt::Key_Home)) {
            // A text field in a row keeps Home; Up leaves it, row by row, up to the first.
            for (qsizetype up = 0; up < inside + 20 && move(Qt::Key_Up); ++up) {
            }
            if (!holds(stop, QApplication::focusWidget()))
                return;
        }
        bool rightward = true;
        for (qsizetype budget = 4 * inside + 20; remaining() > 0 && budget > 0; --budget) {
            if (move(rightward ? Qt::Key_Right : Qt::Key_Left))
                continue;
            if (oneLine || !move(Qt::Key_Down))
                break;
            rightward = !rightward;
        }
    }
}

// One control of the screen, whichever widget shows it now: a list's by its list and place, any other by its
// screen reader's object.
static bool sameTarget(const KeyWalk::Target &one, const KeyWalk::Target &other) {
    return one.list || other.list ? one.list == other.list && one.place == other.place : one.id == other.id;
}

// Each scroll view of the scope that the keys reach into (a list, a form, a strip of segments), scrolled
// through from its start to its end: every control with a press that shows at some place of it, below the
// fold or across, in a list's rows, headers and footers too. A paging strip's pages are the strip's own. The
// scroll views' places are put back.
QList<KeyWalk::Target> KeyWalk::survey(QWidget *scope) const {
    QList<Target> found;
    for (kit::ScrollView *scroll : scope->findChildren<kit::ScrollView *>()) {
        const auto *list = qobject_cast<kit::CellScrollView *>(scroll);
        if (!scroll->isVisible() || !withinItsHolders(scroll) || (list && !list->keyboardNavigation()) ||
            stripAt(scroll))
            continue;
        const QPointF before = scroll->contentOffset();
        const QPointF from = scroll->minimumContentOffset();
        const QPointF to = scroll->maximumContentOffset();
        if (from == to)
            continue;
        // Steps a little shorter than the view, so that nothing falls between two of them.
        const qreal stepX = std::max<qreal>(1, scroll->viewport()->width() * 0.75);
        const qreal stepY = std::max<qreal>(1, scroll->viewport()->height() * 0.75);
        constexpr int maxSteps = 400;
        for (int i = 0; i <= maxSteps; ++i) {
            const qreal y = std::min(to.y(), from.y() + i * stepY);
            for (int j = 0; j <= maxSteps; ++j) {
                const qreal x = std::min(to.x(), from.x() + j * stepX);
                scroll->setContentOffset(QPointF(x, y));
                for (const Target &target : pressables(scroll))
                    if (std::none_of(found.cbegin(), found.cend(),
                                     [&](const Target &other) { return sameTarget(target, other); }))
                        found.append(target);
                if (x >= to.x())
                    break;
            }
            if (y >= to.y())
                break;
        }
        scroll->setContentOffset(before);
    }
    return found;
}

KeyWalk::Round KeyWalk::round(const QString &screen, const Scope &scope, bool forward,
                              const QList<Target> &surveyed) {
    const QString keys = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
    // A field's panel closes when the focus leaves it: its round starts where the focus is.
    const bool isPanel = ::isPanel(scope.widget);
    if (QWidget *focus = QApplication::focusWidget(); focus && !isPanel)
        focus->clearFocus();
    // What the member sees from an empty focus (a field's clear button shows only while it is typed into).
    QList<Target> targets = pressables(scope.widget);
    for (const Target &target : surveyed)
        if (std::none_of(targets.cbegin(), targets.cend(),
                         [&](const Target &other) { return sameTarget(target, other); }))
            targets.append(target);
    markReached(targets);
    bool enteredPage = false;
    const qsizetype failuresBefore = m_failures.size();
    QWidget *first = nullptr;
    QWidget *previous = nullptr;
    QSet<QWidget *> seen;
    QStringList trail;
    bool closed = false;
    if (isPanel && holds(scope.widget, QApplication::focusWidget())) {
        first = previous = stopOf(QApplication::focusWidget());
        seen.insert(first);
        trail << describe(QApplication::focusWidget());
    }
    const qsizetype limit = 2 * targets.size() + 40;
    for (qsizetype i = 0; i < limit; ++i) {
        press(m_window, forward ? Qt::Key_Tab : Qt::Key_Backtab,
              forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            closed = targets.isEmpty() && !previous;
            if (!closed)
                fail(screen, keys, describe(previous), QStringLiteral("the focus is lost after it"));
            break;
        }
        if (!holds(scope.widget, focus)) {
            fail(screen, keys, describe(focus),
                 scope.presented ? QStringLiteral("the key leaves the sheet or panel for it")
                                 : QStringLiteral("the key leaves the window for it"));
            break;
        }
        // The page's content and its keys are the web engine's: the round ends where the page begins.
        if (pageHolding(focus)) {
            enteredPage = closed = true;
            trail << describe(pageHolding(focus));
            break;
        }
        QWidget *stop = stopOf(focus);
        if (stop == first) {
            closed = true;
            break;
        }
        if (stop == previous) {
            fail(screen, keys, describe(focus), QStringLiteral("the key does not move from it"));
            break;
        }
        if (seen.contains(stop)) {
            fail(screen, keys, describe(stop), QStringLiteral("comes twice before the round closes"));
            break;
        }
        seen.insert(stop);
        trail << describe(focus);
        first = first ? first : stop;
        previous = stop;
        markReached(targets);
        if (qobject_cast<kit::CellScrollView *>(stop) || qobject_cast<kit::TabBar *>(stop) || stripAt(stop))
            walkInside(stop, targets);
    }
    if (!closed && m_failures.size() == failuresBefore)
        fail(screen, keys, describe(previous),
             QStringLiteral("the round does not close in %1 stops").arg(limit));
    // TAVRIX_KEYWALK_TRACE=1: each round's stops, to see where a control fell out of it.
    if (qEnvironmentVariableIsSet("TAVRIX_KEYWALK_TRACE"))
        std::printf("%s %s: %s\n", qPrintable(screen), qPrintable(keys),
                    qPrintable(trail.join(QStringLiteral(" > "))));
    std::fflush(stdout);
    return {targets, enteredPage};
}

// Escape closes the sheet or panel. Opened again from its opener by Space, as a keyboard-only member opens
// it, Escape gives the focus back there; Space opens it once more, so that the road goes on with it open.
void KeyWalk::escapeAndReopen(const QString &screen, const Scope &scope, int pressableCount) {
    QPointer<QWidget> opener = m_opener;
    if (QWidget *field = fieldOfOpenPanel(m_window))
        opener = field;
    const auto closes = [&](QWidget *sheet) {
        QPointer<QWidget> front = sheet;
        // A sheet takes the focus once it has slid in; a panel opened by a tap may leave it on its field, and
        // the member goes into the panel first. A slow machine may take longer to slide it in: the window
        // takes no keys until it has.
        waitUntil([&] { return !m_window->isInputBlocked(); }, 5000);
        waitUntil([&] { return !front || holds(front, QApplication::focusWidget()); }, 1500);
        if (!holds(sheet, QApplication::focusWidget()))
            press(m_window, Qt::Key_Tab);
        if (!holds(sheet, QApplication::focusWidget())) {
            fail(screen, QStringLiteral("Tab"), describe(QApplication::focusWidget()),
                 QStringLiteral("has the focus, outside the open sheet or panel"));
            return false;
        }
        if (qEnvironmentVariableIsSet("TAVRIX_KEYWALK_TRACE"))
            std::printf("%s Escape on %s\n", qPrintable(screen),
                        qPrintable(describe(QApplication::focusWidget())));
        press(m_window, Qt::Key_Escape);
        if (waitUntil([&] { return !front || !front->isVisible() || frontScope().widget != front; }, 3000)) {
            // Escape closes what is in front, never the screen under it with its opener (it would slide
            // away).
            if (!opener || waitUntil([&] { return !opener || !opener->isVisible(); }, 500)) {
                fail(screen, QStringLiteral("Escape"), describe(front),
                     QStringLiteral("closes the screen under the sheet or panel too"));
                // The road cannot go on from a screen that is gone.
                throw TourFailure("Escape closed the screen under a sheet or panel (table above)");
            }
            return true;
        }
        fail(screen, QStringLiteral("Escape"), describe(QApplication::focusWidget()),
             QStringLiteral("the sheet or panel stays open"));
        return false;
    };
    QPointer<QWidget> under; // what the sheet or panel stands on (a presented form under a field's panel)
    const auto reopened = [&] {
        const Scope now = frontScope();
        return now.presented && now.widget != under && pressables(now.widget).size() >= pressableCount;
    };
    const auto opens = [&] {
        opener->setFocus(Qt::TabFocusReason);
        press(m_window, Qt::Key_Space);
        if (waitUntil(reopened, 5000))
            return true;
        fail(screen, QStringLiteral("Space"), describe(opener),
             QStringLiteral("does not open the sheet or panel"));
        // The road goes on with what it opened, as a tap opens it.
        if (frontScope().widget == under && opener && opener->isVisible()) {
            QTest::mouseClick(opener, Qt::LeftButton, Qt::NoModifier, opener->rect().center());
            waitUntil(reopened, 5000);
        }
        return false;
    };
    if (!closes(scope.widget))
        return;
    under = frontScope().widget;
    if (!opener || !opener->isVisible())
        return fail(screen, QStringLiteral("Escape"), describe(opener),
                    QStringLiteral("no opener is left to go back to"));
    if (!opens() || !closes(frontScope().widget))
        return;
    if (QApplication::focusWidget() != opener)
        fail(screen, QStringLiteral("Escape"), describe(QApplication::focusWidget()),
             QStringLiteral("has the focus instead of the opener %1").arg(describe(opener)));
    if (opener && opener->isVisible())
        opens();
}

void KeyWalk::walk(const QString &screen) {
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window, 2000) ||
        !waitUntil([this] { return !m_window->isInputBlocked(); }, 5000))
        return fail(screen, {}, {}, QStringLiteral("the window takes no keys"));
    const Scope scope = frontScope();
    ++m_screens;
    m_walking = true;
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    QHash<kit::ScrollView *, QPointF> offsets;
    for (kit::ScrollView *view : scope.widget->findChildren<kit::ScrollView *>())
        offsets.insert(view, view->contentOffset());

    const int pressableCount = int(pressables(scope.widget).size());
    // What the member finds from an empty focus (a field's clear button shows only while it is typed into);
    // a field's panel closes when the focus leaves it.
    if (QWidget *focus = QApplication::focusWidget(); focus && !isPanel(scope.widget))
        focus->clearFocus();
    const QList<Target> surveyed = survey(scope.widget);
    const Round tab = round(screen, scope, true, surveyed);
    const Round backTab = round(screen, scope, false, surveyed);
    // Beside a web page each round reaches the controls on its side of the page; elsewhere each reaches all.
    const bool besidePage = tab.enteredPage || backTab.enteredPage;
    const auto in = [](const Round &round, const Target &target, bool reached) {
        return std::any_of(round.targets.cbegin(), round.targets.cend(),
                           [&](const Target &t) { return (!reached || t.reached) && sameTarget(t, target); });
    };
    for (const Target &target : tab.targets)
        if (!target.reached && !(besidePage && in(backTab, target, true)))
            fail(screen, besidePage ? QStringLiteral("Tab, Shift+Tab") : QStringLiteral("Tab"), target.name,
                 QStringLiteral("not reached"));
    for (const Target &target : backTab.targets)
        if (!target.reached && !(besidePage && in(tab, target, false)))
            fail(screen, besidePage ? QStringLiteral("Tab, Shift+Tab") : QStringLiteral("Shift+Tab"),
                 target.name, QStringLiteral("not reached"));

    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        if (scope.widget->findChildren<kit::ScrollView *>().contains(it.key()) &&
            it.key()->contentOffset() != it.value())
            it.key()->setContentOffset(it.value());
    if (focusBefore && focusBefore->isVisible() && holds(scope.widget, focusBefore))
        focusBefore->setFocus(Qt::OtherFocusReason);
    else if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    // What a submit brings up (its outcome) is not opened again: that would send it a second time.
    const bool opensAgain = m_opener && !(m_tapped && m_tapped->inherits("UserButton"));
    if (scope.presented && !scope.isAlert && opensAgain)
        escapeAndReopen(screen, scope, pressableCount);
    m_walking = false;
}

void KeyWalk::fail(const QString &screen, const QString &keys, const QString &control, const QString &what) {
    m_failures.append({screen, keys, control, what});
}

QString KeyWalk::report() const {
    if (m_failures.isEmpty())
        return QStringLiteral("keyboard walk: %1 screens, every pressable control reached\n").arg(m_screens);
    QString table =
        QStringLiteral("keyboard walk: %1 screens, %2 failures\n| screen | keys | control | what |\n")
            .arg(m_screens)
            .arg(m_failures.size());
    for (const Failure &failure : m_failures)
        table += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                     .arg(failure.screen, failure.keys, failure.control, failure.what);
    return table;
}
